import QtQuick
import Rapiko

RapikoButtonBase {
    containerColor: Theme.primary
    contentColor: Theme.onPrimary
    disabledContainerColor: Theme.disabledContainerColor
}

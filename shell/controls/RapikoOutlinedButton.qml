import QtQuick
import Rapiko

RapikoButtonBase {
    contentColor: Theme.primary
    borderColor: Theme.outline
    disabledBorderColor: Theme.disabledOutlineColor
}

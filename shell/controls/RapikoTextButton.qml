import QtQuick
import Rapiko

RapikoButtonBase {
    contentColor: Theme.primary
    leftPadding: 12
    rightPadding: iconName !== "" ? 16 : 12
}

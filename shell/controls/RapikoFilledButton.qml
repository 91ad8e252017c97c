import QtQuick
import Rapiko

RapikoButtonBase {
    containerColor: Theme.primary
    contentColor: Theme.onPrimary
    disabledContainerColor: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.12)
}

import QtQuick
import Rapiko

RapikoButtonBase {
    contentColor: Theme.primary
    borderColor: Theme.outline
    disabledBorderColor: Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.12)
}

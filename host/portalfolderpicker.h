#pragma once

#include "folderpicker.h"

#include <QDBusConnection>

class QWindow;

// The desktop's own folder dialog through the XDG desktop portal (GNOME's and KDE's dialogs, and the one
// way out of a sandbox). Where the session offers no portal, or the portal cannot show its dialog, the
// fallback picker asks instead.
class PortalFolderPicker final : public Rapiko::FolderPicker
{
public:
    PortalFolderPicker(
        QWindow &window, Rapiko::FolderPicker &fallback, QDBusConnection bus = QDBusConnection::sessionBus());

    QCoro::Task<std::optional<QString>> chooseFolder(QString title, QString initialFolder) override;

private:
    // Nothing when the portal did not show its dialog; otherwise the person's answer.
    QCoro::Task<std::optional<std::optional<QString>>> askPortal(QString title, QString initialFolder);
    QString parentWindowHandle() const;

    QWindow &m_window;
    Rapiko::FolderPicker &m_fallback;
    QDBusConnection m_bus;
};

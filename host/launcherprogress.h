#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

// The progress bar on the program's launcher or taskbar entry, as KDE's task manager, Dash to Dock and
// other docks read it: the com.canonical.Unity.LauncherEntry Update signal on the session bus. Without a
// bus, or with nobody listening, nothing happens.
class LauncherProgress : public QObject
{
    Q_OBJECT

public:
    explicit LauncherProgress(QString desktopFileId = QStringLiteral("rapiko-file.desktop"),
        QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    // fraction from 0 to 1; shows the bar. Changes below a hundredth are not sent again.
    void setProgress(double fraction);
    // Hides the bar.
    void clearProgress();

private:
    void send(const QVariantMap &properties);

    QString m_appUri;
    QDBusConnection m_bus;
    double m_sent = -1;
};

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <chrono>

class DesktopNotifier;
class LauncherProgress;
class QWindow;

namespace Rapiko {
class SortRunner;
}

// What a run shows outside the window: the launcher entry's progress bar once a run has lasted a while,
// and a desktop notification with the result line when it ends while the window is not in front.
class RunDesktopReport : public QObject
{
    Q_OBJECT

public:
    RunDesktopReport(QWindow &window, LauncherProgress &launcher, DesktopNotifier &notifier,
        std::chrono::milliseconds quietStart = std::chrono::seconds(1), QObject *parent = nullptr);

    // The run of the home on screen now; null when there is none.
    void follow(Rapiko::SortRunner *run);

    void runStarted();
    void runProgressed(double fraction);
    void runEnded(const QString &resultLine);

private:
    QWindow &m_window;
    LauncherProgress &m_launcher;
    DesktopNotifier &m_notifier;
    std::chrono::milliseconds m_quietStart;
    QElapsedTimer m_runTime;
    QPointer<Rapiko::SortRunner> m_run;
    QList<QMetaObject::Connection> m_connections;
};

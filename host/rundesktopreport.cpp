/*
 * Relays the on-screen sort run to the desktop. follow() rewires the run's processing and progress
 * signals to this object. runStarted() starts a timer. runProgressed() moves the launcher bar only
 * once the quiet start has passed. runEnded() clears the bar and sends a notification when the
 * window is not active.
 */
#include "rundesktopreport.h"

#include "desktopnotifier.h"
#include "launcherprogress.h"
#include "sortrunner.h"

#include <QWindow>

RunDesktopReport::RunDesktopReport(QWindow &window, LauncherProgress &launcher, DesktopNotifier &notifier,
    std::chrono::milliseconds quietStart, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_launcher(launcher)
    , m_notifier(notifier)
    , m_quietStart(quietStart)
{ }

void RunDesktopReport::follow(Rapiko::SortRunner *run)
{
    if (run == m_run)
        return;
    // Switching runs drops the old run's connections and clears its bar, so a run that is no
    // longer on screen cannot move the launcher bar.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_launcher.clearProgress();
    m_run = run;
    if (!run)
        return;
    m_connections = {
        connect(run, &Rapiko::SortRunner::isProcessingChanged, this,
            [this] {
                if (m_run->isProcessing())
                    runStarted();
                else
                    runEnded(m_run->statusLine());
            }),
        connect(run, &Rapiko::SortRunner::progressed, this, &RunDesktopReport::runProgressed),
    };
}

void RunDesktopReport::runStarted()
{
    m_runTime.start();
}

void RunDesktopReport::runProgressed(double fraction)
{
    // A short run would only flash the bar.
    if (m_runTime.isValid() && m_runTime.elapsed() >= m_quietStart.count())
        m_launcher.setProgress(fraction);
}

void RunDesktopReport::runEnded(const QString &resultLine)
{
    // Invalidated so that progress arriving after the end, or before the next start, is never
    // shown.
    m_runTime.invalidate();
    m_launcher.clearProgress();
    if (!m_window.isActive() && !resultLine.isEmpty())
        m_notifier.notify(QStringLiteral("Rapiko File"), resultLine);
}

/*
 * Checks the desktop-bus side of the app against a private bus daemon started once per run, so
 * nothing reaches the real session. Fake services stand in for the notification service, and a
 * sink catches launcher entry signals. The tests drive the launcher progress, the notifier and the
 * run report built on both, then read what arrived. Each test opens its own named connections to
 * the private bus and drops them at its end. The last test checks that a bus with no listener, or
 * no bus at all, makes every call a quiet no-op.
 */
#include "desktopnotifier.h"
#include "launcherprogress.h"
#include "privatesessionbus.h"
#include "rundesktopreport.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {

// Stands in for the desktop's notification service.
class FakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // One notification as the service received it; only the fields the tests compare are kept.
    struct Shown
    {
        QString application;
        QString icon;
        QString title;
        QString body;
    };
    // Filled in call order, so index 0 is the first notification sent.
    QList<Shown> shown;

public Q_SLOTS:
    // Mirrors the notification service's Notify call: application name, id to replace, icon,
    // summary, body, actions, hints and timeout. Only the four kept fields are stored.
    uint Notify(const QString &application, uint, const QString &icon, const QString &title,
        const QString &body, const QStringList &, const QVariantMap &, int)
    {
        shown.append({ application, icon, title, body });
        // The reply is the notification's id, counted from 1, so the first call answers 1.
        return uint(shown.size());
    }
};

// Collects the launcher entry updates sent on the bus.
class UpdateSink : public QObject
{
    Q_OBJECT

public:
    // Each update's app URI and property map, in arrival order.
    QList<std::pair<QString, QVariantMap>> updates;

public Q_SLOTS:
    void update(const QString &appUri, const QVariantMap &properties)
    {
        updates.append({ appUri, properties });
    }
};

} // namespace

class TestDesktopBus : public QObject
{
    Q_OBJECT

private:
    PrivateSessionBus m_bus;

    // Named connections let each test disconnect exactly what it opened, leaving the name free for
    // later tests.
    QDBusConnection connect(const QString &name)
    {
        return QDBusConnection::connectToBus(m_bus.address(), name);
    }

private Q_SLOTS:
    // Every test here needs the private daemon, so a missing dbus-daemon fails the whole run at
    // once.
    void initTestCase() { QVERIFY2(m_bus.start(), "dbus-daemon is needed"); }

    void launcherEntryShowsProgressAndHidesIt()
    {
        // An empty service and path listen to Update signals from any sender and any object path.
        QDBusConnection listener = connect(QStringLiteral("listener"));
        UpdateSink sink;
        QVERIFY(listener.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
            QStringLiteral("Update"), &sink, SLOT(update(QString, QVariantMap))));

        LauncherProgress progress(QStringLiteral("rapiko-file.desktop"), connect(QStringLiteral("app")));
        // Sent as progress 0.25 with the bar visible: first update.
        progress.setProgress(0.25);
        // The change from 0.25 is 0.001, under the hundredth the sender needs before it sends
        // again.
        progress.setProgress(0.251); // below a hundredth: not sent again
        // Out of range; it arrives as 1.0: second update.
        progress.setProgress(7); // clamped
        // Hides the bar: third update. The repeated clear sends nothing, so exactly three updates
        // are expected.
        progress.clearProgress();
        progress.clearProgress(); // already hidden

        // Signals cross the daemon asynchronously, so the count is awaited rather than read at
        // once.
        QTRY_COMPARE(sink.updates.size(), 3);
        QCOMPARE(sink.updates.at(0).first, QStringLiteral("application://rapiko-file.desktop"));
        QCOMPARE(sink.updates.at(0).second.value(QStringLiteral("progress")).toDouble(), 0.25);
        QCOMPARE(sink.updates.at(0).second.value(QStringLiteral("progress-visible")).toBool(), true);
        QCOMPARE(sink.updates.at(1).second.value(QStringLiteral("progress")).toDouble(), 1.0);
        QCOMPARE(sink.updates.at(2).second.value(QStringLiteral("progress-visible")).toBool(), false);
        QDBusConnection::disconnectFromBus(QStringLiteral("app"));
        QDBusConnection::disconnectFromBus(QStringLiteral("listener"));
    }

    void notificationReachesTheService()
    {
        QDBusConnection service = connect(QStringLiteral("service"));
        FakeNotifications notifications;
        QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &notifications,
            QDBusConnection::ExportAllSlots));
        // Registering the well-known name lets the notifier's call be routed to the fake object.
        QVERIFY(service.registerService(QStringLiteral("org.freedesktop.Notifications")));

        DesktopNotifier notifier(QStringLiteral("Rapiko File"), QStringLiteral("rapiko-file"),
            connect(QStringLiteral("notifier")));
        notifier.notify(QStringLiteral("Rapiko File"), QStringLiteral("3 files moved."));
        // The notifier sends without waiting, so the test waits for the call to land.
        QTRY_COMPARE(notifications.shown.size(), 1);
        QCOMPARE(notifications.shown.at(0).title, QStringLiteral("Rapiko File"));
        QCOMPARE(notifications.shown.at(0).body, QStringLiteral("3 files moved."));
        // The icon is the notifier's second constructor argument; the first is the application
        // name.
        QCOMPARE(notifications.shown.at(0).icon, QStringLiteral("rapiko-file"));
        service.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("notifier"));
    }

    // A run's report outside the window: progress only once the run has lasted its quiet start, the bar
    // hidden at the end, and the result line as a notification while the window is not in front.
    void runReportShowsProgressAndTellsTheEnd()
    {
        QDBusConnection listener = connect(QStringLiteral("runListener"));
        UpdateSink sink;
        QVERIFY(listener.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
            QStringLiteral("Update"), &sink, SLOT(update(QString, QVariantMap))));
        QDBusConnection service = connect(QStringLiteral("runService"));
        FakeNotifications notifications;
        QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &notifications,
            QDBusConnection::ExportAllSlots));
        QVERIFY(service.registerService(QStringLiteral("org.freedesktop.Notifications")));
        // Launcher and notifier share the connection name runApp, so they go over one connection.
        LauncherProgress launcher(QStringLiteral("rapiko-file.desktop"), connect(QStringLiteral("runApp")));
        DesktopNotifier notifier(
            QStringLiteral("Rapiko File"), QStringLiteral("rapiko-file"), connect(QStringLiteral("runApp")));
        // Never shown, so it is never the active window and the end of a run is announced.
        QWindow behindOthers;

        // A one-hour quiet start: its half-way progress falls inside it and must send nothing.
        RunDesktopReport quick(behindOthers, launcher, notifier, std::chrono::hours(1));
        quick.runStarted();
        quick.runProgressed(0.5); // too soon to show a bar
        // A zero quiet start lets progress show at once.
        RunDesktopReport report(behindOthers, launcher, notifier, std::chrono::milliseconds(0));
        report.runStarted();
        report.runProgressed(0.5);
        report.runEnded(QStringLiteral("2 files moved successfully."));

        // Exactly two updates: report's progress at 0.5 and its hidden bar at the end; any update
        // from quick would make three.
        QTRY_COMPARE(sink.updates.size(), 2);
        QCOMPARE(sink.updates.at(0).second.value(QStringLiteral("progress")).toDouble(), 0.5);
        QCOMPARE(sink.updates.at(1).second.value(QStringLiteral("progress-visible")).toBool(), false);
        QTRY_COMPARE(notifications.shown.size(), 1);
        QCOMPARE(notifications.shown.at(0).body, QStringLiteral("2 files moved successfully."));
        service.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        for (const char *name : { "runListener", "runService", "runApp" })
            QDBusConnection::disconnectFromBus(QString::fromLatin1(name));
    }

    // No assertion follows the calls: the test passes when none of them hangs, waits for a reply
    // or crashes.
    void withoutAListenerOrABusNothingHappens()
    {
        // A bus without a notification service: the call is dropped, nothing is started or awaited.
        DesktopNotifier lonely(
            QStringLiteral("Rapiko File"), QStringLiteral("rapiko-file"), connect(QStringLiteral("lonely")));
        lonely.notify(QStringLiteral("Rapiko File"), QStringLiteral("nobody hears this"));
        LauncherProgress unheard(QStringLiteral("rapiko-file.desktop"), connect(QStringLiteral("lonely")));
        unheard.setProgress(0.5);

        // No bus at all.
        const QDBusConnection none = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/nonexistent/rapiko-bus"), QStringLiteral("none"));
        // A path that cannot exist gives a connection that never connects.
        QVERIFY(!none.isConnected());
        DesktopNotifier silent(QStringLiteral("Rapiko File"), QStringLiteral("rapiko-file"), none);
        silent.notify(QStringLiteral("Rapiko File"), QStringLiteral("no bus"));
        LauncherProgress hidden(QStringLiteral("rapiko-file.desktop"), none);
        hidden.setProgress(0.5);
        hidden.clearProgress();
        QDBusConnection::disconnectFromBus(QStringLiteral("lonely"));
        QDBusConnection::disconnectFromBus(QStringLiteral("none"));
    }
};

// Builds a main that creates the core application and runs every private slot in order.
QTEST_MAIN(TestDesktopBus)
#include "tst_desktopbus.moc"

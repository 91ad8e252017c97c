/*
 * Checks how the portal folder picker picks between the desktop portal's file chooser and the
 * app's own dialog, using a private bus daemon. A fake file chooser, registered under the portal's
 * name only when a row asks for it, records the title and options it is given and answers on the
 * request path the portal rules derive. Each row sets whether the portal exists and which response
 * code it sends; the test then compares the folder returned and whether the fake fallback picker
 * was asked.
 */
#include "fakefolderpicker.h"
#include "portalfolderpicker.h"
#include "privatesessionbus.h"

#include <QCoro/QCoroTask>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// Stands in for the desktop portal's file chooser: answers each request with the code and folder set.
class FakeFileChooser : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")

public:
    // Response code sent back: 0 for a choice, 1 for cancel, 2 for any other end, as the portal
    // defines them.
    uint code = 0;
    QString folder;
    QString title;
    QVariantMap options;

public Q_SLOTS:
    // Replies with the request object path at once, then sends the Response signal on that path
    // later.
    QDBusObjectPath OpenFile(const QString &, const QString &title, const QVariantMap &options)
    {
        this->title = title;
        this->options = options;
        // The request path is built from the caller's unique bus name without its colon and with
        // dots made underscores, plus the caller's handle_token: for example ":1.42" and token
        // "t1" give ".../request/1_42/t1".
        QString sender = message().service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender
            + QLatin1Char('/') + options.value(QStringLiteral("handle_token")).toString();
        // The answer comes later, as the person closes the dialog.
        QTimer::singleShot(0, this, [this, path, bus = connection()] {
            QDBusMessage response = QDBusMessage::createSignal(
                path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            QVariantMap results;
            // An empty folder sends no uris at all, as a cancelled dialog would.
            if (!folder.isEmpty())
                results.insert(
                    QStringLiteral("uris"), QStringList { QUrl::fromLocalFile(folder).toString() });
            // The Response signal carries the code, then the results map.
            response << code << results;
            bus.send(response);
        });
        // The caller gets this path before the signal is sent, so it can watch it first.
        return QDBusObjectPath(path);
    }
};

} // namespace

// The desktop's folder dialog through the portal, and the app's own where the portal shows none.
class PortalFolderPickerTest : public QObject
{
    Q_OBJECT

private:
    PrivateSessionBus m_bus;

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_bus.start(), "dbus-daemon is needed"); }

    // Rows: portal present, response code, whether the app's own dialog is asked, and which answer
    // comes back.
    void asksThePortalElseTheAppsOwnDialog_data()
    {
        QTest::addColumn<bool>("portal");
        QTest::addColumn<uint>("code");
        QTest::addColumn<bool>("fallbackAsked");
        QTest::addColumn<QString>("answer"); // "chosen", "fallback" or "" for nothing
        QTest::newRow("chosen in the desktop's dialog") << true << 0u << false << "chosen";
        QTest::newRow("cancelled in the desktop's dialog") << true << 1u << false << "";
        // Code 2 means the portal could not show a dialog, so the app's own picker takes over.
        QTest::newRow("the portal shows no dialog") << true << 2u << true << "fallback";
        QTest::newRow("no portal on the bus") << false << 0u << true << "fallback";
    }

    void asksThePortalElseTheAppsOwnDialog()
    {
        QFETCH(bool, portal);
        QFETCH(uint, code);
        QFETCH(bool, fallbackAsked);
        QFETCH(QString, answer);
        const QString start = QStringLiteral("/srv/Klien Sari");
        const QString chosen = QStringLiteral("/srv/Klien Sari/Edited");

        QDBusConnection service = QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("portal"));
        FakeFileChooser chooser;
        chooser.code = code;
        // Only a successful response carries a folder.
        chooser.folder = code == 0 ? chosen : QString();
        if (portal) {
            QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &chooser,
                QDBusConnection::ExportAllSlots));
            QVERIFY(service.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        }

        QWindow window;
        // The fallback answers with its own path, so a fallback result cannot be confused with the
        // portal's.
        Rapiko::FakeFolderPicker fallback;
        fallback.answerWith(QStringLiteral("/srv/fallback"));
        PortalFolderPicker picker(
            window, fallback, QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("app")));
        std::optional<QString> result;
        bool answered = false;
        // The coroutine lambda captures nothing and takes everything as parameters: captures would
        // live in the temporary lambda, which is gone once this statement ends, while parameters
        // are kept in the coroutine frame.
        QCoro::Task<> asking = [](PortalFolderPicker &picker, QString start, std::optional<QString> &result,
                                   bool &answered) -> QCoro::Task<> {
            result = co_await picker.chooseFolder(QStringLiteral("Choose a source folder"), start);
            answered = true;
        }(picker, start, result, answered);
        // The answer can take a round trip over the bus, so it is polled for.
        QTRY_VERIFY(answered);

        const std::optional<QString> expected = answer == QLatin1StringView("chosen") ? std::optional(chosen)
            : answer == QLatin1StringView("fallback") ? std::optional(QStringLiteral("/srv/fallback"))
                                                      : std::nullopt;
        QCOMPARE(result, expected);
        // The fallback is asked once where the portal gives no dialog, and never otherwise.
        QCOMPARE(fallback.requests().size(), std::size_t(fallbackAsked ? 1 : 0));
        if (fallbackAsked)
            QCOMPARE(fallback.requests().front().initialFolder, start);
        if (portal) {
            // A folder dialog that opens in the remembered folder, under the app's title.
            QCOMPARE(chooser.title, QStringLiteral("Choose a source folder"));
            QCOMPARE(chooser.options.value(QStringLiteral("directory")).toBool(), true);
            QCOMPARE(
                chooser.options.value(QStringLiteral("current_folder")).toByteArray(), start.toUtf8() + '\0');
        }
        // Done even when no name was registered, so the next row begins on a bus without the
        // portal.
        service.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        QDBusConnection::disconnectFromBus(QStringLiteral("app"));
    }
};

// Builds a main that runs every private slot, each data-driven test once per row.
QTEST_MAIN(PortalFolderPickerTest)
#include "tst_portalfolderpicker.moc"

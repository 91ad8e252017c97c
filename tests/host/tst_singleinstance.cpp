/*
 * Tests how the app takes links and folders from outside. A first instance claims a local socket
 * and listens; later starts hand their link, or a bare raise, to it and never listen themselves.
 * Dead sockets, stalled listeners, foreign bytes and oversized messages are each met. The rest
 * covers the event filter that turns URL open events into links, the drop filter that offers only
 * one local folder, and the link feed that keeps a link until the first listener comes.
 */
#include "folderdrop.h"
#include "linkreception.h"
#include "singleinstance.h"
#include "systemlinkevents.h"

#include <QFileInfo>
#include <QFileOpenEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using Rapiko::LinkReception;

namespace {

// A link of the app's own scheme, as a sign-in page would hand it back.
const QUrl codeLink(QStringLiteral("vuvuzeziro://login-callback/?code=5f0c2a6e-1111-4222-8333-944455556666"));

// Sends raw bytes to the socket as any local program could, and waits until the server hangs up.
void sendRaw(const QString &path, const QByteArray &bytes)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    // Each wait is bounded at two seconds, so a stuck server fails the test instead of hanging it.
    QVERIFY(socket.waitForConnected(2000));
    socket.write(bytes);
    QVERIFY(socket.waitForBytesWritten(2000));
    // The server closing the connection is how the test knows it is done with the bytes.
    QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
}

// The first instance on a thread of its own, as in another process: a later start's claim() blocks while it
// waits for the answer. Its signals are read once the thread has stopped.
class FirstInstance
{
public:
    // Claims and starts listening on the test thread, then moves to its own thread, whose event
    // loop answers while the test thread blocks inside a later claim.
    explicit FirstInstance(const QString &path)
        : instance(path)
    {
        // False when another instance already holds the path or listening fails.
        claimed = instance.claim(std::nullopt) == SingleInstance::Claim::First && instance.listen();
        instance.moveToThread(&thread);
        thread.start();
    }
    ~FirstInstance() { stop(); }
    // Quitting and waiting twice, here and in the destructor, is harmless once the thread has
    // ended.
    void stop()
    {
        thread.quit();
        thread.wait();
    }

    SingleInstance instance;
    QThread thread;
    bool claimed = false;
};

// A socket file nobody listens on.
void placeDeadSocket(const QString &path)
{
    // bind() without listen() leaves a socket file nobody accepts on, as after a killed process.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // qstrncpy keeps sun_path NUL-terminated even when the path is longer than the field.
    qstrncpy(address.sun_path, name.constData(), sizeof(address.sun_path));
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ::close(fd);
    QVERIFY(QFile::exists(path));
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    // Each test gets the same name inside its own temporary folder, so leftovers never carry over.
    QString socketPath() const { return m_folder.filePath(QStringLiteral("instance.socket")); }

private Q_SLOTS:
    void init() { QVERIFY(m_folder.isValid()); }

    void secondStartHandsItsLinkToTheFirst()
    {
        FirstInstance first(socketPath());
        QVERIFY(first.claimed); // nobody there yet
        QSignalSpy links(&first.instance, &SingleInstance::linkReceived);
        QSignalSpy raises(&first.instance, &SingleInstance::raiseRequested);

        SingleInstance second(socketPath());
        // The first instance answered, so this start hands its link over rather than running.
        QCOMPARE(second.claim(codeLink), SingleInstance::Claim::HandedOver);
        // A start without a link only brings the window forward.
        SingleInstance third(socketPath());
        QCOMPARE(third.claim(std::nullopt), SingleInstance::Claim::HandedOver);
        // Listening needs a First claim; a handed-over start must not take the socket.
        QVERIFY(!third.listen()); // never a second listener

        // Signals fire on the other thread; stopping it first makes the counts final before they
        // are read.
        first.stop(); // every answer came after its signals
        QCOMPARE(links.count(), 1);
        QCOMPARE(links.at(0).at(0).toUrl(), codeLink);
        // Two raises: one for the start with a link and one for the start without.
        QCOMPARE(raises.count(), 2);
    }

    void socketOfAKilledInstanceDoesNotBlockTheNextStart()
    {
        // A socket file nobody listens on, as a killed instance leaves it; its lock went with it.
        placeDeadSocket(socketPath());

        FirstInstance next(socketPath());
        QVERIFY(next.claimed);
        QSignalSpy links(&next.instance, &SingleInstance::linkReceived);
        SingleInstance later(socketPath());
        QCOMPARE(later.claim(codeLink), SingleInstance::Claim::HandedOver);
        next.stop();
        QCOMPARE(links.count(), 1);
    }

    void aLiveInstanceThatNeverAnswersKeepsItsPlace()
    {
        // A live process holds the lock (this one, through its own lock object) and its socket file is
        // there, but nobody answers on it.
        QLockFile holder(socketPath() + QStringLiteral(".lock"));
        // A zero timeout takes the lock at once or fails.
        QVERIFY(holder.tryLock(0));
        placeDeadSocket(socketPath());
        const QDateTime placed = QFileInfo(socketPath()).lastModified();

        SingleInstance start(socketPath(), std::chrono::milliseconds(300));
        // The lock is held, so the dead socket is not replaced; within 300 ms nobody answers,
        // which is reported as Unanswered.
        QCOMPARE(start.claim(codeLink), SingleInstance::Claim::Unanswered);
        // The holder is this very test process, since it took the lock itself.
        QCOMPARE(start.lockHolder(), QCoreApplication::applicationPid());
        QVERIFY(!start.listen());
        QVERIFY(QFileInfo::exists(socketPath()));
        // An unchanged modification time shows the socket file was not removed and made again.
        QCOMPARE(QFileInfo(socketPath()).lastModified(), placed);

        // Listening but stalled: the socket takes the bytes, nobody answers. That is no hand-over.
        QLocalServer::removeServer(socketPath());
        QLocalServer stalled;
        QVERIFY(stalled.listen(socketPath()));
        SingleInstance blocked(socketPath(), std::chrono::milliseconds(300));
        QCOMPARE(blocked.claim(codeLink), SingleInstance::Claim::Unanswered);
    }

    void messagesOtherThanALinkOfTheSchemeAreDropped_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("other scheme") << QByteArray("https://example.invalid/?code=1\n");
        QTest::newRow("file url") << QByteArray("file:///etc/passwd\n");
        // The length is given because the bytes hold a NUL, which would end a plain string early.
        QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe\x80vuvuzeziro\x01\n", 17);
        // Ten bytes over the limit and no line end.
        QTest::newRow("oversized, no line end") << QByteArray(SingleInstance::maximumMessageSize + 10, 'a');
        // A link of the scheme whose body alone is as long as the limit.
        QTest::newRow("oversized link") << QByteArray("vuvuzeziro://login-callback/?code="
            + QByteArray(SingleInstance::maximumMessageSize, 'x') + "\n");
    }

    void messagesOtherThanALinkOfTheSchemeAreDropped()
    {
        QFETCH(QByteArray, bytes);
        SingleInstance instance(socketPath());
        QCOMPARE(instance.claim(std::nullopt), SingleInstance::Claim::First);
        QVERIFY(instance.listen());
        QSignalSpy links(&instance, &SingleInstance::linkReceived);
        QSignalSpy raises(&instance, &SingleInstance::raiseRequested);
        sendRaw(socketPath(), bytes);
        QCOMPARE(links.count(), 0);
        // Dropped messages raise nothing either.
        QCOMPARE(raises.count(), 0);

        // Still listening afterwards.
        sendRaw(socketPath(), codeLink.toEncoded() + '\n');
        QTRY_COMPARE(links.count(), 1);
    }

    void urlOpenEventsOfTheSchemeAreLinks()
    {
        SystemLinkEvents filter;
        QCoreApplication::instance()->installEventFilter(&filter);
        QSignalSpy links(&filter, &SystemLinkEvents::linkReceived);
        QFileOpenEvent link(codeLink);
        // A local file open event is no link and is left alone.
        QFileOpenEvent document(QUrl::fromLocalFile(QStringLiteral("/tmp/photo.jpg")));
        QCoreApplication::sendEvent(QCoreApplication::instance(), &link);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &document);
        QCOMPARE(links.count(), 1);
        QCOMPARE(links.at(0).at(0).toUrl(), codeLink);
    }

    void aDroppedFolderIsOffered()
    {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("photo.jpg")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        FolderDrop drop;
        QObject window;
        window.installEventFilter(&drop);
        QSignalSpy dropped(&drop, &FolderDrop::folderDropped);

        const auto dropOn = [&](const QList<QUrl> &urls) {
            QMimeData data;
            data.setUrls(urls);
            // Enter and drop are both sent; a drop counts only when both are accepted.
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(&window, &enter);
            QDropEvent event(QPointF(5, 5), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(&window, &event);
            return enter.isAccepted() && event.isAccepted();
        };
        // A single file, two folders at once and a web URL are each refused.
        QVERIFY(!dropOn({ QUrl::fromLocalFile(file.fileName()) })); // a file is no folder
        QVERIFY(!dropOn({ QUrl::fromLocalFile(folder.path()), QUrl::fromLocalFile(folder.path()) }));
        QVERIFY(!dropOn({ QUrl(QStringLiteral("https://example.org/photos/")) }));
        QCOMPARE(dropped.count(), 0);
        // A trailing slash still names the folder; the signal gives its absolute path without the
        // slash.
        QVERIFY(dropOn({ QUrl::fromLocalFile(folder.path() + QStringLiteral("/")) }));
        QCOMPARE(dropped.count(), 1);
        QCOMPARE(dropped.at(0).at(0).toString(), QFileInfo(folder.path()).absoluteFilePath());
    }

    void linksWaitForTheFirstListener()
    {
        LinkReception feed;
        const QUrl launch(QStringLiteral("vuvuzeziro://login-callback/?code=launch"));
        const QUrl later(QStringLiteral("vuvuzeziro://login-callback/?code=later"));
        // Delivered before anyone listens, so the link is kept.
        feed.deliver(launch);

        QList<QUrl> heard;
        QObject listener;
        feed.listen(&listener, [&](const QUrl &link) { heard.append(link); });
        // Listening replays the kept link at once; later links go straight through.
        QCOMPARE(heard, QList<QUrl>({ launch }));
        feed.deliver(later);
        QCOMPARE(heard, QList<QUrl>({ launch, later }));
    }
};

// Builds a main with a core application and runs every private slot in order.
QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"

#include "singleinstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {

constexpr auto scheme = QLatin1StringView("vuvuzeziro");
constexpr int handOverTimeoutMs = 2000;
constexpr int retryPauseMs = 50;
constexpr QByteArrayView acknowledgement = "taken\n";

} // namespace

SingleInstance::SingleInstance(QString socketPath, std::chrono::milliseconds answerWait, QObject *parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
    , m_answerWait(answerWait)
    , m_instanceLock(m_socketPath + QStringLiteral(".lock"))
    , m_server(this) // moves with it to another thread
{
    // Only a holder that has gone makes the lock stale, however long it has run.
    m_instanceLock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
            readMessage(socket);
        }
    });
}

QString SingleInstance::defaultSocketPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/rapiko-file.socket");
}

std::optional<QUrl> SingleInstance::schemeLink(QStringView text)
{
    if (text.size() > maximumMessageSize)
        return std::nullopt;
    const QUrl link(text.toString(), QUrl::StrictMode);
    if (!link.isValid() || link.scheme().compare(scheme, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return link;
}

SingleInstance::Claim SingleInstance::claim(const std::optional<QUrl> &link)
{
    const QDeadlineTimer deadline(m_answerWait);
    for (;;) {
        if (m_instanceLock.tryLock(0))
            return Claim::First;
        // A live holder: it answers once it listens, which a starting instance does in a moment.
        if (handOver(link))
            return Claim::HandedOver;
        if (deadline.hasExpired())
            return Claim::Unanswered;
        QThread::msleep(retryPauseMs);
    }
}

bool SingleInstance::handOver(const std::optional<QUrl> &link)
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(handOverTimeoutMs))
        return false;
    const QByteArray message = (link ? link->toEncoded() : QByteArray()) + '\n';
    socket.write(message);
    if (!socket.waitForBytesWritten(handOverTimeoutMs))
        return false;
    // Written is not taken: a stalled instance's socket still queues the bytes. Only its answer counts.
    const QDeadlineTimer answer(handOverTimeoutMs);
    while (!socket.canReadLine() && !answer.hasExpired()) {
        if (!socket.waitForReadyRead(int(answer.remainingTime())))
            break;
    }
    const bool taken = socket.canReadLine() && socket.readLine() == acknowledgement;
    socket.disconnectFromServer();
    return taken;
}

qint64 SingleInstance::lockHolder() const
{
    qint64 pid = 0;
    QString host;
    QString application;
    return m_instanceLock.getLockInfo(&pid, &host, &application) ? pid : 0;
}

bool SingleInstance::listen()
{
    if (!m_instanceLock.isLocked())
        return false;
    QLocalServer::removeServer(m_socketPath); // a killed instance's socket file
    return m_server.listen(m_socketPath);
}

void SingleInstance::readMessage(QLocalSocket *socket)
{
    const qsizetype end = socket->peek(maximumMessageSize + 1).indexOf('\n');
    if (end < 0) {
        if (socket->bytesAvailable() > maximumMessageSize)
            socket->abort(); // oversized: dropped unread
        return;
    }
    const QByteArray line = socket->read(end + 1).chopped(1);
    // Answered before anything is done with it: what it leads to may end this process.
    socket->write(acknowledgement.data(), acknowledgement.size());
    socket->flush();
    socket->disconnectFromServer();
    if (line.isEmpty()) {
        Q_EMIT raiseRequested();
        return;
    }
    if (const std::optional<QUrl> link = schemeLink(QString::fromUtf8(line))) {
        Q_EMIT linkReceived(*link);
        Q_EMIT raiseRequested();
    }
}

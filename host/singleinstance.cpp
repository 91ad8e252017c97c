#include "singleinstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

constexpr auto scheme = QLatin1StringView("vuvuzeziro");
constexpr int handOverTimeoutMs = 2000;

} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
    , m_startLock(m_socketPath + QStringLiteral(".lock"))
{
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

bool SingleInstance::handOverToRunningInstance(const std::optional<QUrl> &link)
{
    // Two starts at once must not both decide to be the first.
    m_startLock.setStaleLockTime(0);
    if (!m_startLock.tryLock(handOverTimeoutMs))
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(handOverTimeoutMs))
        return false; // keeps the lock until listen()
    const QByteArray message = (link ? link->toEncoded() : QByteArray()) + '\n';
    socket.write(message);
    const bool written = socket.waitForBytesWritten(handOverTimeoutMs);
    socket.disconnectFromServer();
    m_startLock.unlock();
    return written;
}

bool SingleInstance::listen()
{
    if (!m_startLock.isLocked())
        m_startLock.tryLock(handOverTimeoutMs);
    QLocalServer::removeServer(m_socketPath); // a killed instance's socket file
    const bool listening = m_server.listen(m_socketPath);
    m_startLock.unlock();
    return listening;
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

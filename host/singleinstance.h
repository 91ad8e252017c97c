#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QUrl>

#include <memory>
#include <optional>

// One instance per user session. The first start listens on a local socket; a later start hands its
// link, or a bare request to come forward, to the first and exits.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype maximumMessageSize = 8 * 1024;

    explicit SingleInstance(QString socketPath, QObject *parent = nullptr);

    // Where the socket of this user's session lives.
    static QString defaultSocketPath();
    // A link of the app's scheme within the size limit; anything else is no link.
    static std::optional<QUrl> schemeLink(QStringView text);

    // Hands the link (or, without one, a request to come forward) to a running instance. True when one
    // took it: this process is not needed.
    bool handOverToRunningInstance(const std::optional<QUrl> &link);
    // Becomes the running instance. A socket left by a killed instance is replaced.
    bool listen();

Q_SIGNALS:
    void linkReceived(const QUrl &link);
    void raiseRequested();

private:
    void readMessage(QLocalSocket *socket);

    QString m_socketPath;
    QLockFile m_startLock;
    QLocalServer m_server;
};

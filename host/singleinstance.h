#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <optional>

// One instance per user session. The running instance holds a lock file for its whole life and listens on a
// local socket; a later start hands its link, or a bare request to come forward, to it and exits. A start
// never takes the place of a live instance, even one that does not answer.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype maximumMessageSize = 8 * 1024;

    enum class Claim {
        First, // no live instance: this process becomes it (call listen())
        HandedOver, // a running instance took the link: this process is not needed
        Unanswered, // a live instance holds the lock but took nothing within the wait
    };
    Q_ENUM(Claim)

    explicit SingleInstance(QString socketPath,
        std::chrono::milliseconds answerWait = std::chrono::seconds(5), QObject *parent = nullptr);

    // Where the socket of this user's session lives.
    static QString defaultSocketPath();
    // A link of the app's scheme within the size limit; anything else is no link.
    static std::optional<QUrl> schemeLink(QStringView text);

    // Takes the instance lock, or hands the link (or, without one, a request to come forward) to the
    // instance that holds it. An instance that is still starting gets until answerWait to listen.
    Claim claim(const std::optional<QUrl> &link);
    // Listens as the running instance, after claim() answered First. A socket file left by a killed
    // instance is replaced; the lock says no live instance owns it.
    bool listen();
    // The process that holds the lock, when another does.
    qint64 lockHolder() const;

Q_SIGNALS:
    void linkReceived(const QUrl &link);
    void raiseRequested();

private:
    bool handOver(const std::optional<QUrl> &link);
    void readMessage(QLocalSocket *socket);

    QString m_socketPath;
    std::chrono::milliseconds m_answerWait;
    QLockFile m_instanceLock;
    QLocalServer m_server;
};

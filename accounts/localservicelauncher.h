#pragma once

#include "accounterror.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>
#include <QProcess>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

namespace Rapiko {

// Makes sure the local account service answers at a loopback address. A service of ours that already
// answers there is used as it is (the one scripts/run starts, or another start's); when nothing answers, the
// program is started as this process's child and ends with it. An address held by any other program is
// left alone.
class LocalServiceLauncher : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        QUrl address; // http on a loopback host, with its port
        QString publishableKey;
        QString program; // the service's executable
        QStringList extraArguments;
        std::chrono::milliseconds probeTimeout { 3000 };
        std::chrono::milliseconds startTimeout { 15000 };
    };

    explicit LocalServiceLauncher(Options options, QObject *parent = nullptr);
    // Ends a service it started, cleanly, so the database is closed.
    ~LocalServiceLauncher() override;

    // Nothing once the service answers; otherwise why it does not (NoAnswer, AddressTaken). Callers that
    // come while a start is under way wait for its outcome.
    QCoro::Task<std::optional<AccountError>> ensureRunning();
    // A request found nobody at the address: the next ensureRunning() looks again.
    void forget() { m_ready = false; }
    // A request got no answer in time: a service this process started is stopped, so the next
    // ensureRunning() starts a fresh one. One started by someone else is not ours to stop.
    void replaceStalled();

    bool hasStartedService() const { return m_child && m_child->state() != QProcess::NotRunning; }
    const Options &options() const { return m_options; }

    // The users whose sockets listen on the port, read from a table in the form of /proc/net/tcp. A
    // service of another user on this machine is not ours to use: its data folder is theirs.
    static QList<uint> listenersOf(int port, const QByteArray &socketTable);

Q_SIGNALS:
    // Internal hand-overs: to the callers waiting for a start, and within a start.
    void settled();
    void startSettled();

private:
    enum class Probe {
        Ours, // the local account service, accepting our key
        Nothing, // the connection was refused
        Foreign, // something else answers, or holds the port without answering
        OtherUsers, // a local account service of another user of this machine
    };

    QCoro::Task<Probe> probe();
    QCoro::Task<std::optional<AccountError>> look();
    QCoro::Task<std::optional<AccountError>> start();
    AccountError problem(AccountError::Kind kind, const QString &description) const;
    void stopChild();

    Options m_options;
    QNetworkAccessManager m_network;
    std::unique_ptr<QProcess> m_child;
    bool m_ready = false;
    bool m_looking = false;
    std::optional<AccountError> m_outcome;
};

} // namespace Rapiko

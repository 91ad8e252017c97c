/*
 * Makes sure the local account service answers at the configured loopback address, starting the
 * service program as a child process when nothing is there. ensureRunning shares one lookup among
 * callers that overlap, using m_looking and the settled signal. It keeps success in m_ready until
 * the child ends or replaceStalled resets it. look probes the health route: our own service of the
 * same user is used as it is, and any other answer is reported as the address taken. Only a
 * refused connection leads to start, which waits for the child's listening line, its end or a
 * timeout.
 */
#include "localservicelauncher.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroSignal>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <QFile>

#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace Rapiko {

namespace {

Q_LOGGING_CATEGORY(lcLocalService, "rapiko.localservice")

// What the local account service answers on its health route; a hosted project's gateway or another
// program on the port answers otherwise.
constexpr auto ourVersion = QLatin1StringView("rapiko-local");

QString bindAddress(const QUrl &address)
{
    const QString host = address.host();
    return host == QLatin1StringView("localhost") ? QStringLiteral("127.0.0.1") : host;
}

// Whether every listener on the port belongs to this user; true where the system does not say.
bool listenersAreMine(int port)
{
    QList<uint> users;
    for (const char *table : { "/proc/net/tcp", "/proc/net/tcp6" }) {
        QFile file(QString::fromLatin1(table));
        if (file.open(QIODevice::ReadOnly))
            users += LocalServiceLauncher::listenersOf(port, file.readAll());
    }
    const uint me = ::getuid();
    // With no readable table or no matching rows the list is empty, and all_of returns true.
    return std::all_of(users.cbegin(), users.cend(), [me](uint user) { return user == me; });
}

} // namespace

QList<uint> LocalServiceLauncher::listenersOf(int port, const QByteArray &socketTable)
{
    constexpr auto listening = "0A";
    QList<uint> users;
    const QList<QByteArray> lines = socketTable.split('\n');
    // Starts at 1 to skip the table's header row.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
        // sl local_address rem_address st tx:rx tr:when retrnsmt uid ...
        if (fields.size() < 8 || fields.at(3) != listening)
            continue;
        bool ok = false;
        // The local address ends in ":PORT" written in hex; e.g. "0100007F:1F90" gives 8080.
        const int localPort = fields.at(1).mid(fields.at(1).lastIndexOf(':') + 1).toInt(&ok, 16);
        if (ok && localPort == port) {
            // Field 7 is the owner's uid, written in decimal.
            const uint user = fields.at(7).toUInt(&ok);
            if (ok)
                users.append(user);
        }
    }
    return users;
}

LocalServiceLauncher::LocalServiceLauncher(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
{
    // A proxy from the environment must not carry requests meant for this machine.
    m_network.setProxy(QNetworkProxy::NoProxy);
}

LocalServiceLauncher::~LocalServiceLauncher()
{
    stopChild();
}

void LocalServiceLauncher::stopChild()
{
    // Nothing to stop when no child was started or it has already ended.
    if (!m_child || m_child->state() == QProcess::NotRunning)
        return;
    // Disconnecting first keeps the finished handler from clearing m_ready on a deliberate stop.
    m_child->disconnect(this);
    m_child->terminate();
    // The service gets 3 seconds to end after SIGTERM; then it is killed and given up to 1 more
    // second.
    if (!m_child->waitForFinished(3000)) {
        m_child->kill();
        m_child->waitForFinished(1000);
    }
}

void LocalServiceLauncher::replaceStalled()
{
    if (!hasStartedService())
        return;
    qCWarning(lcLocalService) << "the local account service does not answer; starting it again";
    m_child->disconnect(this);
    m_child->kill(); // it is not answering, so it would not end cleanly either
    m_child->waitForFinished(3000);
    // Cleared so the next ensureRunning probes again instead of relying on the old answer.
    m_ready = false;
}

AccountError LocalServiceLauncher::problem(AccountError::Kind kind, const QString &description) const
{
    return AccountError::at(kind, m_options.address, description);
}

QCoro::Task<std::optional<AccountError>> LocalServiceLauncher::ensureRunning()
{
    if (m_ready)
        co_return std::nullopt;
    QPointer<LocalServiceLauncher> self(this);
    // A caller arriving during a lookup waits for the first caller's settled signal and takes its
    // stored outcome. This way only one probe or start runs at a time.
    if (m_looking) {
        co_await qCoro(this, &LocalServiceLauncher::settled);
        if (!self)
            co_return std::nullopt;
        co_return std::optional<AccountError>(m_outcome); // a copy: QCoro 0.8 moves from an lvalue
    }
    m_looking = true;
    const std::optional<AccountError> outcome = co_await look();
    // With this object gone its members cannot be touched, so the outcome is returned directly.
    if (!self)
        co_return outcome;
    m_looking = false;
    // Only success is kept. A failure is stored in m_outcome for the waiting callers, and the next
    // call tries again.
    m_ready = !outcome;
    m_outcome = outcome;
    Q_EMIT settled();
    co_return outcome;
}

QCoro::Task<std::optional<AccountError>> LocalServiceLauncher::look()
{
    QPointer<LocalServiceLauncher> self(this);
    const Probe found = co_await probe();
    if (!self || found == Probe::Ours)
        co_return std::nullopt;
    // A foreign answer or another user's listener is never replaced: nothing is started.
    if (found == Probe::Foreign || found == Probe::OtherUsers) {
        qCWarning(lcLocalService).noquote()
            << "another program holds" << m_options.address.toDisplayString() << "; nothing started";
        co_return problem(
            AccountError::Kind::AddressTaken, QStringLiteral("another program holds the address"));
    }
    co_return co_await start();
}

QCoro::Task<LocalServiceLauncher::Probe> LocalServiceLauncher::probe()
{
    QUrl health = m_options.address;
    health.setPath(QStringLiteral("/auth/v1/health"));
    QNetworkRequest request(health);
    request.setRawHeader("apikey", m_options.publishableKey.toUtf8());
    // The transfer timeout ends a probe that connects but never answers. It then comes back as an
    // error other than refused and counts as Foreign.
    request.setTransferTimeout(int(m_options.probeTimeout.count()));
    QPointer<QNetworkReply> reply = m_network.get(request);
    QPointer<LocalServiceLauncher> self(this);
    co_await reply.get();
    // A reply deleted during the wait, or this object destroyed, counts as nothing found.
    if (!self || !reply)
        co_return Probe::Nothing;
    reply->deleteLater();
    // Only a refused connection means the port is free; any other failure counts as foreign below.
    if (reply->error() == QNetworkReply::ConnectionRefusedError)
        co_return Probe::Nothing;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // At most 64 KiB of the body is read, and only from a reply without an error.
    const QByteArray body = reply->error() == QNetworkReply::NoError ? reply->read(64 * 1024) : QByteArray();
    const QJsonObject answer = QJsonDocument::fromJson(body).object();
    if (status != 200 || answer.value(QLatin1StringView("version")).toString() != ourVersion)
        co_return Probe::Foreign;
    // port(80) treats an address without a port as port 80, here and for the child's --port
    // argument.
    co_return listenersAreMine(m_options.address.port(80)) ? Probe::Ours : Probe::OtherUsers;
}

QCoro::Task<std::optional<AccountError>> LocalServiceLauncher::start()
{
    const QFileInfo program(m_options.program);
    if (!program.isFile() || !program.isExecutable()) {
        qCWarning(lcLocalService).noquote() << "the local account service is not at" << m_options.program;
        co_return problem(
            AccountError::Kind::NoAnswer, QStringLiteral("the local account service is missing"));
    }
    // Any earlier child is stopped before a new one replaces it.
    stopChild();
    m_child = std::make_unique<QProcess>();
    QProcess *child = m_child.get();
    child->setProgram(program.absoluteFilePath());
    child->setArguments(QStringList { QStringLiteral("--bind"), bindAddress(m_options.address),
                            QStringLiteral("--port"), QString::number(m_options.address.port(80)),
                            QStringLiteral("--publishable-key"), m_options.publishableKey }
        + m_options.extraArguments);
    // The service ends with this process, also when it crashes.
    child->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });

    enum class Start { Waiting, Listening, Ended, TimedOut };
    Start state = Start::Waiting;
    QString errors;
    QTimer deadline;
    deadline.setSingleShot(true);
    // settle keeps only the first outcome and wakes the await. Later events, such as the deadline
    // firing after the listening line, are ignored.
    auto settle = [this, &state](Start outcome) {
        if (state != Start::Waiting)
            return;
        state = outcome;
        Q_EMIT startSettled();
    };
    connect(&deadline, &QTimer::timeout, this, [settle] { settle(Start::TimedOut); });
    const QMetaObject::Connection output
        = connect(child, &QProcess::readyReadStandardOutput, this, [child, settle] {
              while (child->canReadLine()) {
                  const QByteArray line = child->readLine().trimmed();
                  qCDebug(lcLocalService).noquote() << QString::fromUtf8(line);
                  // This line on standard output is the only sign that the service is ready.
                  if (line.startsWith("rapiko_account_server listening on "))
                      settle(Start::Listening);
              }
          });
    const QMetaObject::Connection errorOutput = connect(child, &QProcess::readyReadStandardError, this,
        [child, &errors] { errors += QString::fromUtf8(child->readAllStandardError()); });
    const QMetaObject::Connection ended
        = connect(child, &QProcess::finished, this, [settle] { settle(Start::Ended); });
    const QMetaObject::Connection failed
        = connect(child, &QProcess::errorOccurred, this, [settle](QProcess::ProcessError error) {
              // A program that cannot be launched emits no finished signal, so FailedToStart
              // settles the start here.
              if (error == QProcess::FailedToStart)
                  settle(Start::Ended);
          });

    QPointer<LocalServiceLauncher> self(this);
    qCInfo(lcLocalService).noquote() << "starting" << program.absoluteFilePath() << "for"
                                     << m_options.address.toDisplayString();
    child->start(QIODevice::ReadOnly);
    deadline.start(m_options.startTimeout);
    // The start may already have settled inside start() on FailedToStart; the await is then
    // skipped.
    if (state == Start::Waiting)
        co_await qCoro(this, &LocalServiceLauncher::startSettled);
    if (!self)
        co_return std::nullopt;
    // These handlers capture the local state, settle and errors, which end when this coroutine
    // returns, so they are disconnected first.
    disconnect(output);
    disconnect(errorOutput);
    disconnect(ended);
    disconnect(failed);
    // Another start replaced m_child during the wait, so this child's outcome no longer counts.
    if (m_child.get() != child)
        co_return problem(AccountError::Kind::NoAnswer, QStringLiteral("the start was superseded"));
    errors += QString::fromUtf8(child->readAllStandardError());

    if (state == Start::Listening) {
        // From here on its output is only its request log.
        connect(child, &QProcess::readyReadStandardOutput, this, [child] {
            while (child->canReadLine())
                qCDebug(lcLocalService).noquote() << QString::fromUtf8(child->readLine().trimmed());
        });
        connect(child, &QProcess::readyReadStandardError, this, [child] {
            qCWarning(lcLocalService).noquote() << QString::fromUtf8(child->readAllStandardError()).trimmed();
        });
        // A later end of the service clears m_ready, so the next ensureRunning probes and starts
        // it again.
        connect(child, &QProcess::finished, this, [this](int code) {
            qCWarning(lcLocalService) << "the local account service ended with status" << code;
            m_ready = false;
        });
        co_return std::nullopt;
    }
    if (!errors.trimmed().isEmpty())
        qCWarning(lcLocalService).noquote() << errors.trimmed();
    if (state == Start::TimedOut) {
        // A child that never reported listening is stopped before the failure is returned.
        stopChild();
        co_return problem(
            AccountError::Kind::NoAnswer, QStringLiteral("the local account service did not start"));
    }
    // Another start may have taken the port first; a service of ours there serves as well.
    if (errors.contains(QLatin1StringView("cannot listen"))) {
        // If the probe finds our own service, this start counts as a success after all.
        const Probe found = co_await probe();
        if (!self || found == Probe::Ours)
            co_return std::nullopt;
        co_return problem(
            AccountError::Kind::AddressTaken, QStringLiteral("another program holds the address"));
    }
    // Any other end, including a program that could not be launched, is reported as no answer.
    co_return problem(
        AccountError::Kind::NoAnswer, QStringLiteral("the local account service failed to start"));
}

} // namespace Rapiko

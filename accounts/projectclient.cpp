/*
 * Builds this run's account client from settings loaded against the build's address and key, and
 * logs where the address came from. On a local address the config also gets the mail outbox, and
 * the client gets a launcher for the local service program with email confirmation turned off.
 */
#include "projectclient.h"

#include "accountservicesettings.h"
#include "keychaincredentialstore.h"
#include "localservicelauncher.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>

namespace Rapiko {

namespace {

Q_LOGGING_CATEGORY(lcProject, "rapiko.settings")

// Installed beside the program, or in this build tree.
QString localServiceProgram()
{
    // Both candidate paths are relative to the folder that holds the running executable.
    const QString folder = QCoreApplication::applicationDirPath() + u'/';
    for (const char *relative : { RAPIKO_ACCOUNT_SERVER_INSTALLED, RAPIKO_ACCOUNT_SERVER_BUILT }) {
        const QString candidate = QFileInfo(folder + QLatin1StringView(relative)).absoluteFilePath();
        if (QFileInfo(candidate).isExecutable())
            return candidate;
    }
    // When neither candidate is executable, the installed path is still returned.
    return QFileInfo(folder + QLatin1StringView(RAPIKO_ACCOUNT_SERVER_INSTALLED)).absoluteFilePath();
}

} // namespace

std::unique_ptr<AccountClient> buildProjectClient()
{
    const AccountServiceSettings settings = AccountServiceSettings::load(
        QUrl(QStringLiteral(RAPIKO_SUPABASE_URL)), QStringLiteral(RAPIKO_SUPABASE_KEY));
    qCInfo(lcProject).noquote() << "account service:" << settings.projectUrl.toDisplayString() << "from"
                                << settings.urlSource;

    AccountClientConfig config;
    config.projectUrl = settings.projectUrl;
    config.publishableKey = settings.publishableKey;
    // isLocal is checked twice: once for the config before the client exists, and once for the
    // launcher after it.
    if (settings.isLocal())
        config.mailOutbox = settings.outbox();
    auto client = std::make_unique<AccountClient>(config, systemCredentialStore());
    if (settings.isLocal()) {
        // No mail leaves this machine, so a new account is signed in at once.
        LocalServiceLauncher::Options options { settings.projectUrl, settings.publishableKey,
            localServiceProgram(), { QStringLiteral("--confirm-email"), QStringLiteral("off") } };
        client->setLocalService(new LocalServiceLauncher(std::move(options)));
    }
    return client;
}

} // namespace Rapiko

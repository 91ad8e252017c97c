/*
 * Works out the account service's address and key, taking each from the first source with a usable
 * value: the environment, then the AccountService group of the INI files in the generic config
 * location, then the build. It also tells whether the address is plain http to this machine and
 * where that service's outbox page lies.
 */
#include "accountservicesettings.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>

#include <optional>

namespace Rapiko {

namespace {

Q_LOGGING_CATEGORY(lcSettings, "rapiko.settings")

std::optional<QUrl> usableUrl(const QString &text, const QString &source)
{
    if (text.isEmpty())
        return std::nullopt;
    // Parsing is strict, and only http(s) addresses with a host and no user info are accepted.
    // Anything else is logged with its source and skipped, so a later source can supply the
    // address.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty()
        && (scheme == QLatin1StringView("https") || scheme == QLatin1StringView("http"))) {
        QUrl project = url.adjusted(QUrl::StripTrailingSlash);
        if (project.path() == QLatin1StringView("/"))
            project.setPath(QString());
        return project;
    }
    qCWarning(lcSettings).noquote() << source
                                    << ": the account service's address is not an http(s) address:" << text;
    return std::nullopt;
}

} // namespace

QStringList AccountServiceSettings::configFiles()
{
    return QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation, fileName);
}

AccountServiceSettings AccountServiceSettings::load(const QUrl &buildUrl, const QString &buildKey,
    const QProcessEnvironment &environment, const QStringList &files)
{
    std::optional<QUrl> url;
    QString key;
    QString urlSource;
    if ((url = usableUrl(
             environment.value(QStringLiteral("RAPIKO_SUPABASE_URL")), QStringLiteral("environment"))))
        urlSource = QStringLiteral("environment");
    // Key and address are found independently, so the key may come from the environment while the
    // address comes from a file, or the other way round.
    key = environment.value(QStringLiteral("RAPIKO_SUPABASE_KEY")).trimmed();
    for (const QString &file : files) {
        // Files are read in the order given, stopping once both values are known.
        if (url && !key.isEmpty())
            break;
        QSettings settings(file, QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("AccountService"));
        if (!url && (url = usableUrl(settings.value(QStringLiteral("Url")).toString(), file)))
            urlSource = file;
        if (key.isEmpty())
            key = settings.value(QStringLiteral("Key")).toString().trimmed();
    }

    AccountServiceSettings result;
    result.projectUrl = url.value_or(buildUrl);
    result.publishableKey = key.isEmpty() ? buildKey : key;
    result.urlSource = url ? urlSource : QStringLiteral("build");
    return result;
}

bool AccountServiceSettings::isLocal() const
{
    if (projectUrl.scheme() != QLatin1StringView("http"))
        return false;
    const QString host = projectUrl.host();
    return host == QLatin1StringView("localhost") || QHostAddress(host).isLoopback();
}

QUrl AccountServiceSettings::outbox() const
{
    QUrl page = projectUrl;
    page.setPath(QStringLiteral("/outbox"));
    return page;
}

} // namespace Rapiko

#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace Rapiko {

// Which account service a run talks to. The build names a project; an installed program is pointed
// elsewhere without a rebuild by the environment (RAPIKO_SUPABASE_URL, RAPIKO_SUPABASE_KEY) or by
// account-service.conf in the user's or the system's configuration folder:
//
//   [AccountService]
//   Url=https://PROJECT.supabase.co
//   Key=sb_publishable_...
//
// Each value is taken from the first place that gives a usable one: environment, user file, system files,
// build.
struct AccountServiceSettings
{
    QUrl projectUrl;
    QString publishableKey;
    QString urlSource; // where the address came from: "build", "environment" or a file's path

    static constexpr auto fileName = QLatin1StringView("rapiko-file/account-service.conf");

    // The existing configuration files, the user's first, then the system's (XDG_CONFIG_DIRS, /etc/xdg).
    static QStringList configFiles();
    static AccountServiceSettings load(const QUrl &buildUrl, const QString &buildKey,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
        const QStringList &files = configFiles());

    // http on this machine's loopback: the local account service, which the program may start itself.
    bool isLocal() const;
    // The local service's outbox page, where its mail is read.
    QUrl outbox() const;
};

} // namespace Rapiko

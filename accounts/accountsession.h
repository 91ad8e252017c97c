#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <chrono>
#include <optional>

namespace Rapiko {

struct AccountUser
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString email MEMBER email)

public:
    QString id;
    QString email; // empty when the account has none

    static std::optional<AccountUser> fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const AccountUser &) const = default;
};

struct AccountSession
{
    QString accessToken;
    QString tokenType;
    QString refreshToken;
    qint64 expiresIn = 0; // seconds the access token lived when it was issued
    qint64 expiresAt = 0; // Unix seconds
    AccountUser user;

    // The service's token answer; expires_at is derived from expires_in when the answer lacks it.
    static std::optional<AccountSession> fromTokenResponse(const QJsonObject &json, qint64 nowSeconds);
    // A session this program stored; anything incomplete is not a session.
    static std::optional<AccountSession> fromStoredJson(const QByteArray &text);
    QByteArray toStoredJson() const;

    // How long before expiry the token is renewed: 90 seconds, or half its lifetime when that is shorter.
    std::chrono::seconds refreshMargin() const;
    bool needsRefresh(qint64 nowSeconds) const;
};

} // namespace Rapiko

Q_DECLARE_METATYPE(Rapiko::AccountUser)

#pragma once

#include "accountclientconfig.h"
#include "accountresult.h"

#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrlQuery>

#include <optional>

namespace Rapiko {

class LocalServiceLauncher;

struct ServiceRequest
{
    QByteArray method = "GET";
    QString path; // below the project address, e.g. /auth/v1/token
    QUrlQuery query;
    std::optional<QJsonObject> body;
    QString accessToken; // the user's token; the publishable key stands in when empty
    QList<std::pair<QByteArray, QByteArray>> headers;
};

struct ServiceReply
{
    int status = 0;
    QJsonDocument json; // null for an empty body
};

// HTTP to the account service: the key and token headers, a deadline for every request, a cap on the size
// of an answer, and the sorting of failures into the service's own errors and everything else.
class ServiceConnection : public QObject
{
    Q_OBJECT

public:
    explicit ServiceConnection(const AccountClientConfig &config, QObject *parent = nullptr);

    // A 2xx answer whose body is empty or JSON; every other outcome is an error.
    QCoro::Task<AccountResult<ServiceReply>> send(ServiceRequest request);

    // The local service behind the address: made sure of before a request, and started again when a
    // request finds nobody there.
    void setLocalService(LocalServiceLauncher *launcher);

private:
    QCoro::Task<AccountResult<ServiceReply>> sendOnce(const ServiceRequest &request);
    QNetworkRequest networkRequest(const ServiceRequest &request) const;

    AccountClientConfig m_config;
    QNetworkAccessManager m_network;
    QPointer<LocalServiceLauncher> m_localService;
};

} // namespace Rapiko

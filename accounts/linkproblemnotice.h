#pragma once

#include "accounterror.h"
#include "bilingual.h"

#include <QObject>
#include <QPointer>

namespace Rapiko {

class AccountClient;
class MessageQueue;
class RapikoAppState;

// Tells the user, as a transient message, when a link of the app's scheme cannot be used (an expired
// link, one asked for on another device or replaced by a newer request), instead of nothing happening.
class LinkProblemNotice : public QObject
{
    Q_OBJECT

public:
    LinkProblemNotice(AccountClient *client, RapikoAppState *root, MessageQueue *messages, QObject *parent);

    static QString text(const AccountError &error, const Bilingual &texts);

private:
    QPointer<RapikoAppState> m_root;
    QPointer<MessageQueue> m_messages;
};

} // namespace Rapiko

#pragma once

#include "accounterror.h"
#include "keptext.h"

#include <QObject>
#include <QPointer>

namespace Rapiko {

class AccountClient;
class MessageQueue;

// Tells the user, as a transient message, when a link of the app's scheme cannot be used (an expired
// link, one asked for on another device or replaced by a newer request), or when a language choice did
// not reach the account, instead of nothing happening.
class LinkProblemNotice : public QObject
{
    Q_OBJECT

public:
    LinkProblemNotice(AccountClient *client, MessageQueue *messages, QObject *parent);

    static KeptText text(const AccountError &error);
    // A language choice that did not reach the account.
    static KeptText languageText(const AccountError &error);

private:
    QPointer<MessageQueue> m_messages;
};

} // namespace Rapiko

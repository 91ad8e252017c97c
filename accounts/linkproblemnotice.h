#pragma once

#include "accounterror.h"
#include "bilingual.h"

#include <QObject>
#include <QPointer>

namespace Rapiko {

class AccountClient;
class MessageQueue;
class AppState;

// Tells the user, as a transient message, when a link of the app's scheme cannot be used (an expired
// link, one asked for on another device or replaced by a newer request), or when a language choice did
// not reach the account, instead of nothing happening.
class LinkProblemNotice : public QObject
{
    Q_OBJECT

public:
    LinkProblemNotice(AccountClient *client, AppState *root, MessageQueue *messages, QObject *parent);

    static QString text(const AccountError &error, const Bilingual &texts);
    // A language choice that did not reach the account.
    static QString languageText(const AccountError &error, const Bilingual &texts);

private:
    QPointer<AppState> m_root;
    QPointer<MessageQueue> m_messages;
};

} // namespace Rapiko

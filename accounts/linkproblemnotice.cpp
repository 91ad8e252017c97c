/*
 * Turns two AccountClient signals, a rejected link and a language save that failed, into texts
 * shown on the message queue. The static text and languageText choose the wording from the error's
 * code and kind, falling back to accountFailureText. The QPointer lets the handlers skip a queue
 * that was destroyed first.
 */
#include "linkproblemnotice.h"

#include "accountclient.h"
#include "accountfailuretext.h"
#include "messagequeue.h"

namespace Rapiko {

LinkProblemNotice::LinkProblemNotice(AccountClient *client, MessageQueue *messages, QObject *parent)
    : QObject(parent)
    , m_messages(messages)
{
    connect(client, &AccountClient::linkRejected, this, [this](const AccountError &error) {
        if (m_messages)
            m_messages->show(text(error));
    });
    connect(client, &AccountClient::languageSaveFailed, this, [this](const AccountError &error) {
        if (m_messages)
            m_messages->show(languageText(error));
    });
}

KeptText LinkProblemNotice::languageText(const AccountError &error)
{
    // A failure that will not be retried says so and quotes the service's own message.
    if (!error.isRetryable())
        return KeptText::of<LinkProblemNotice>(QT_TR_NOOP("The language was not saved to your account: %1"))
            .arg(serviceMessageText(error));
    KeptText saving = KeptText::of<LinkProblemNotice>(
        QT_TR_NOOP("The language is not saved to your account yet; it will be tried again."));
    // Two sentences: the reason (a full sentence only where another program holds the address), then this.
    if (error.kind == AccountError::Kind::AddressTaken)
        //: A reason that is a sentence, then that the language will be saved later.
        return KeptText::of<LinkProblemNotice>(QT_TR_NOOP("%1 %2"))
            .arg(accountFailureText(error, {}))
            .arg(saving);
    // These reasons have no full stop, so one is added before the retry sentence. Any other
    // retryable kind gets the retry sentence alone.
    if (error.kind == AccountError::Kind::NoAnswer || error.kind == AccountError::Kind::LocalNotAnswering)
        //: A reason without its full stop, then that the language will be saved later.
        return KeptText::of<LinkProblemNotice>(QT_TR_NOOP("%1. %2"))
            .arg(accountFailureText(error, {}))
            .arg(saving);
    return saving;
}

KeptText LinkProblemNotice::text(const AccountError &error)
{
    // The specific codes are checked before the kind, so they take precedence over Refused and
    // over the general texts.
    if (error.code == QLatin1StringView("verifier_missing"))
        return KeptText::of<LinkProblemNotice>(QT_TR_NOOP(
            "This link cannot be used here: it was asked for on another device, or a newer request "
            "replaced it. Ask for a new link."));
    if (error.code == QLatin1StringView("link_incomplete"))
        return KeptText::of<LinkProblemNotice>(
            QT_TR_NOOP("This link is incomplete. Open the link from the email again."));
    // A refusal quotes the service's message. Everything else goes to the shared failure texts,
    // with a connection hint as the default.
    if (error.kind == AccountError::Kind::Refused)
        return KeptText::of<LinkProblemNotice>(QT_TR_NOOP("The link cannot be used: %1"))
            .arg(serviceMessageText(error));
    return accountFailureText(error,
        KeptText::of<LinkProblemNotice>(
            QT_TR_NOOP("The link could not be used. Check your connection and try again.")));
}

} // namespace Rapiko

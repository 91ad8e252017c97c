#include "linkproblemnotice.h"

#include "accountclient.h"
#include "accountfailuretext.h"
#include "appstate.h"
#include "messagequeue.h"

namespace Rapiko {

LinkProblemNotice::LinkProblemNotice(
    AccountClient *client, AppState *root, MessageQueue *messages, QObject *parent)
    : QObject(parent)
    , m_root(root)
    , m_messages(messages)
{
    connect(client, &AccountClient::linkRejected, this, [this](const AccountError &error) {
        if (m_root && m_messages)
            m_messages->show(text(error, m_root->texts()));
    });
    connect(client, &AccountClient::languageSaveFailed, this, [this](const AccountError &error) {
        if (m_root && m_messages)
            m_messages->show(languageText(error, m_root->texts()));
    });
}

QString LinkProblemNotice::languageText(const AccountError &error, const Bilingual &texts)
{
    if (!error.isRetryable())
        return texts
            .t(QStringLiteral("Bahasa tidak tersimpan di akun: %1"),
                QStringLiteral("The language was not saved to your account: %1"))
            .arg(error.message);
    const QString saving = texts.t(QStringLiteral("Bahasa belum tersimpan di akun; akan dicoba lagi."),
        QStringLiteral("The language is not saved to your account yet; it will be tried again."));
    if (error.kind == AccountError::Kind::NoAnswer || error.kind == AccountError::Kind::LocalNotAnswering
        || error.kind == AccountError::Kind::AddressTaken) {
        QString reason = accountFailureText(error, texts, {}, {});
        if (!reason.endsWith(u'.'))
            reason += u'.';
        return reason + u' ' + saving;
    }
    return saving;
}

QString LinkProblemNotice::text(const AccountError &error, const Bilingual &texts)
{
    if (error.code == QLatin1StringView("verifier_missing"))
        return texts.t(
            QStringLiteral("Tautan ini tidak dapat dipakai di sini: tautan itu diminta di perangkat "
                           "lain atau sudah diganti permintaan yang lebih baru. Minta tautan baru."),
            QStringLiteral("This link cannot be used here: it was asked for on another device, or a newer "
                           "request replaced it. Ask for a new link."));
    if (error.code == QLatin1StringView("link_incomplete"))
        return texts.t(QStringLiteral("Tautan ini tidak lengkap. Buka lagi tautan dari email."),
            QStringLiteral("This link is incomplete. Open the link from the email again."));
    if (error.kind == AccountError::Kind::Refused)
        return texts
            .t(QStringLiteral("Tautan tidak dapat dipakai: %1"),
                QStringLiteral("The link cannot be used: %1"))
            .arg(error.message);
    return accountFailureText(error, texts,
        QStringLiteral("Tautan belum dapat dipakai. Periksa koneksi lalu coba lagi."),
        QStringLiteral("The link could not be used. Check your connection and try again."));
}

} // namespace Rapiko

/*
 * Builds verification links and the outbox mails that carry them. The result of verifyLink is what
 * composeMail takes as link, placing it both in the body and in the link field.
 */
#include "mailtemplates.h"

#include "redirects.h"

namespace accountserver {

namespace {
bool needsEscaping(const std::string &redirect)
{
    for (unsigned char c : redirect) {
        if (c == '&' || c == '=' || c == '#' || c <= 0x20 || c >= 0x7F)
            return true;
    }
    return false;
}

const char *typeName(MailKind kind)
{
    // Any kind but Signup is named "recovery".
    return kind == MailKind::Signup ? "signup" : "recovery";
}
} // namespace

std::string verifyLink(
    const std::string &publicUrl, const std::string &token, MailKind kind, const std::string &redirect)
{
    // The token is always form-encoded; only the redirect may go in raw.
    return publicUrl + "/auth/v1/verify?token=" + formEncode(token) + "&type=" + typeName(kind)
        + "&redirect_to=" + (needsEscaping(redirect) ? formEncode(redirect) : redirect);
}

OutboxMail composeMail(MailKind kind, const std::string &to, const std::string &link, Micros now)
{
    OutboxMail mail;
    mail.createdAt = now;
    mail.to = to;
    mail.kind = typeName(kind);
    mail.link = link;
    if (kind == MailKind::Signup) {
        mail.subject = "Confirm Your Signup";
        mail.body = "Confirm your signup\n\nFollow this link to confirm your user:\n\n" + link + "\n";
    } else {
        mail.subject = "Reset Your Password";
        mail.body
            = "Reset Password\n\nFollow this link to reset the password for your user:\n\n" + link + "\n";
    }
    return mail;
}

} // namespace accountserver

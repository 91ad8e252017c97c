#pragma once

#include "outbox.h"

#include <string>

namespace accountserver {

enum class MailKind { Signup, Recovery };

// "<publicUrl>/auth/v1/verify?token=…&type=…&redirect_to=…". The redirect is appended as is, as the hosted
// service does, unless it holds characters that would change the link, which are then escaped.
std::string verifyLink(
    const std::string &publicUrl, const std::string &token, MailKind kind, const std::string &redirect);

OutboxMail composeMail(MailKind kind, const std::string &to, const std::string &link, Micros now);

} // namespace accountserver

/*
 * Turns an AccountError into text a screen can show. Refusals and local account rules are looked
 * up in a table of the service's known refusals and translated in the AccountService context.
 * Address failures get their own AccountFailure messages, and every other kind falls back to the
 * caller's text. A refusal the table does not know passes through verbatim, so a new service
 * message still reaches the user.
 */
#include "accountfailuretext.h"

#include "accounterror.h"

#include <QCoreApplication>

#include <algorithm>

#include <iterator>

namespace Rapiko {

namespace {

struct ServiceMessage
{
    // Compared with the error's code when it has one, otherwise with its whole message, exactly
    // and case-sensitively.
    const char *key; // the service's error code, or its message where it sends no code
    // The service's English, marked with QT_TRANSLATE_NOOP so the translation tools collect it
    // while the array keeps the plain text for the run-time lookup.
    const char *text;
};

// Every refusal the account service (hosted or local) gives for the operations the app runs, and the
// client's own, in the service's English.
constexpr ServiceMessage serviceMessages[] = {
    { "invalid_credentials", QT_TRANSLATE_NOOP("AccountService", "Invalid login credentials") },
    { "email_not_confirmed", QT_TRANSLATE_NOOP("AccountService", "Email not confirmed") },
    { "user_already_exists", QT_TRANSLATE_NOOP("AccountService", "User already registered") },
    { "email_exists",
        QT_TRANSLATE_NOOP("AccountService", "Email address already registered by another user") },
    { "weak_password", QT_TRANSLATE_NOOP("AccountService", "Password is too weak") },
    { "same_password",
        QT_TRANSLATE_NOOP("AccountService", "New password should be different from the old password.") },
    { "email_address_invalid", QT_TRANSLATE_NOOP("AccountService", "Email address is invalid") },
    { "email_address_not_authorized", QT_TRANSLATE_NOOP("AccountService", "Email address not authorized") },
    { "validation_failed",
        QT_TRANSLATE_NOOP("AccountService", "The service did not accept the details given") },
    { "signup_disabled", QT_TRANSLATE_NOOP("AccountService", "Signups not allowed for this instance") },
    { "email_provider_disabled", QT_TRANSLATE_NOOP("AccountService", "Email logins are disabled") },
    { "over_email_send_rate_limit", QT_TRANSLATE_NOOP("AccountService", "Email rate limit exceeded") },
    { "over_request_rate_limit", QT_TRANSLATE_NOOP("AccountService", "Request rate limit reached") },
    { "user_banned", QT_TRANSLATE_NOOP("AccountService", "User is banned") },
    { "user_not_found", QT_TRANSLATE_NOOP("AccountService", "User not found") },
    { "session_not_found", QT_TRANSLATE_NOOP("AccountService", "Session not found. Sign in again.") },
    { "session_expired", QT_TRANSLATE_NOOP("AccountService", "Session expired. Sign in again.") },
    { "refresh_token_not_found", QT_TRANSLATE_NOOP("AccountService", "Session not found. Sign in again.") },
    { "refresh_token_already_used",
        QT_TRANSLATE_NOOP("AccountService", "Session not found. Sign in again.") },
    { "no_authorization", QT_TRANSLATE_NOOP("AccountService", "Session not found. Sign in again.") },
    { "bad_jwt", QT_TRANSLATE_NOOP("AccountService", "Session not found. Sign in again.") },
    { "otp_expired", QT_TRANSLATE_NOOP("AccountService", "Email link is invalid or has expired") },
    { "flow_state_expired", QT_TRANSLATE_NOOP("AccountService", "Email link is invalid or has expired") },
    { "flow_state_not_found", QT_TRANSLATE_NOOP("AccountService", "Email link is invalid or has expired") },
    { "bad_code_verifier", QT_TRANSLATE_NOOP("AccountService", "Email link is invalid or has expired") },
    { "Auth session missing!", QT_TRANSLATE_NOOP("AccountService", "Auth session missing!") },
    { "Code verifier could not be found on this device",
        QT_TRANSLATE_NOOP("AccountService", "Code verifier could not be found on this device") },
    { "No session defined in URL", QT_TRANSLATE_NOOP("AccountService", "No session defined in URL") },
};

} // namespace

KeptText serviceMessageText(const AccountError &error)
{
    // Several keys share one text (the refresh-token, authorization and JWT codes all read
    // "Session not found. Sign in again."), so the search is by key, never by text.
    const auto found = std::find_if(
        std::begin(serviceMessages), std::end(serviceMessages), [&error](const ServiceMessage &known) {
            const QLatin1StringView key(known.key);
            // With no code the message decides. For example, a SessionMissing error built from
            // "Auth session missing!" carries no code and matches the entry keyed by that text,
            // while a refusal coded "weak_password" matches by code whatever its message says.
            return error.code.isEmpty() ? error.message == key : error.code == key;
        });
    if (found == std::end(serviceMessages))
        return KeptText::verbatim(error.message);
    // The error's own message goes along as the alternative to the catalogue text.
    return KeptText::translatedOr("AccountService", found->text, error.message);
}

KeptText accountFailureText(const AccountError &error, KeptText otherFailure)
{
    // Refused and SessionMissing carry a message meant for the user, so they never reach the
    // switch below.
    if (error.isAccountError())
        return serviceMessageText(error);
    switch (error.kind) {
    case AccountError::Kind::NoAnswer:
        // Only these three kinds get texts of their own. The first two name the address that
        // AccountError::at stored.
        return KeptText(
            "AccountFailure", QT_TRANSLATE_NOOP("AccountFailure", "Cannot reach the account service at %1"))
            .arg(error.address);
    case AccountError::Kind::AddressTaken:
        return KeptText("AccountFailure",
            QT_TRANSLATE_NOOP("AccountFailure",
                "Another program holds %1, so the local account service cannot start. Close that program "
                "and try again."))
            .arg(error.address);
    case AccountError::Kind::LocalNotAnswering:
        return KeptText("AccountFailure",
            QT_TRANSLATE_NOOP("AccountFailure", "The local account service is not answering"));
    // Unreachable, TimedOut, BadResponse and ServerFailure all get the screen's own wording.
    default:
        return otherFailure;
    }
}

} // namespace Rapiko

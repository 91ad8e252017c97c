#include "userjson.h"

#include "cryptoutil.h"

namespace accountserver {

namespace {
void putTime(nlohmann::ordered_json &object, const char *key, const std::optional<Micros> &time)
{
    if (time)
        object[key] = formatRfc3339(*time);
}

nlohmann::ordered_json emailAppMetadata()
{
    return { { "provider", "email" }, { "providers", { "email" } } };
}
} // namespace

nlohmann::ordered_json userJson(const UserRecord &user)
{
    nlohmann::ordered_json json;
    json["id"] = user.id;
    json["aud"] = "authenticated";
    json["role"] = "authenticated";
    json["email"] = user.email;
    putTime(json, "email_confirmed_at", user.emailConfirmedAt);
    json["phone"] = "";
    putTime(json, "confirmation_sent_at", user.confirmationSentAt);
    putTime(json, "confirmed_at", user.emailConfirmedAt);
    putTime(json, "recovery_sent_at", user.recoverySentAt);
    putTime(json, "last_sign_in_at", user.lastSignInAt);
    json["app_metadata"] = emailAppMetadata();
    json["user_metadata"] = user.userMetadata;

    // Keys of identity_data sorted, as the hosted service emits maps.
    const nlohmann::json identityData = { { "email", user.email }, { "email_verified", user.confirmed() },
        { "phone_verified", false }, { "sub", user.id } };
    // The identity itself is ordered JSON, so unlike identityData its keys keep the order written
    // here.
    nlohmann::ordered_json identity;
    identity["identity_id"] = user.identityId;
    identity["id"] = user.id;
    identity["user_id"] = user.id;
    identity["identity_data"] = identityData;
    identity["provider"] = "email";
    // The identity's sign-in time is the account's creation time, not lastSignInAt, and its
    // updated_at falls back to creation when the address was never confirmed.
    identity["last_sign_in_at"] = formatRfc3339(user.createdAt);
    identity["created_at"] = formatRfc3339(user.createdAt);
    identity["updated_at"] = formatRfc3339(user.emailConfirmedAt.value_or(user.createdAt));
    identity["email"] = user.email;
    json["identities"] = nlohmann::ordered_json::array({ identity });

    json["created_at"] = formatRfc3339(user.createdAt);
    json["updated_at"] = formatRfc3339(user.updatedAt);
    json["is_anonymous"] = false;
    return json;
}

nlohmann::ordered_json obfuscatedUserJson(const std::string &email, const nlohmann::json &signupData)
{
    // One timestamp feeds all three time fields, so they match exactly, as on a freshly created
    // account.
    const std::string now = formatRfc3339(nowMicros());
    nlohmann::ordered_json json;
    // A new id is drawn on each call, so two repeated sign-ups answer with different ids.
    json["id"] = newUuid();
    json["aud"] = "authenticated";
    json["role"] = "";
    json["email"] = email;
    json["phone"] = "";
    json["confirmation_sent_at"] = now;
    json["app_metadata"] = emailAppMetadata();
    json["user_metadata"] = signupData;
    json["identities"] = nlohmann::ordered_json::array();
    json["created_at"] = now;
    json["updated_at"] = now;
    json["is_anonymous"] = false;
    return json;
}

} // namespace accountserver

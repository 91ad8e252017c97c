#pragma once

#include "accountrepository.h"

#include <nlohmann/json.hpp>

namespace accountserver {

// The user object of the auth API, fields in the hosted service's order, unset times left out.
nlohmann::ordered_json userJson(const UserRecord &user);

// What a repeated sign-up of a confirmed address gets: a fresh id, no role, no identities, nothing about the
// real account.
nlohmann::ordered_json obfuscatedUserJson(const std::string &email, const nlohmann::json &signupData);

} // namespace accountserver

#pragma once

#include "database.h"
#include "outbox.h"
#include "passwordhasher.h"
#include "redirects.h"
#include "serverconfig.h"

#include <string>

namespace accountserver {

// What every auth and REST handler works with.
struct AuthContext
{
    const ServerConfig &config;
    std::string jwtSecret;
    std::string publicUrl; // e.g. http://127.0.0.1:54321
    Database &database;
    const PasswordHasher &passwords;
    Outbox &outbox;
    RedirectPolicy redirects;

    std::string issuer() const { return publicUrl + "/auth/v1"; }
};

} // namespace accountserver

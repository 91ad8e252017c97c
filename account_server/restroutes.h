#pragma once

#include "authcontext.h"

namespace httplib {
class Server;
}

namespace accountserver {

// /rest/v1/user_preferences: reads and upserts with the row rule of the hosted project (a signed-in user sees
// and writes only the row whose user_id is their own; anonymous callers see none and write none).
void registerRestRoutes(httplib::Server &server, AuthContext &context);

} // namespace accountserver

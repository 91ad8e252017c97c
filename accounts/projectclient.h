#pragma once

#include "accountclient.h"

#include <memory>

namespace Rapiko {

// The account client of this run: the build's project unless a setting outside the program names another
// (AccountServiceSettings), its secrets in the system's credential store. On a loopback address the client
// also gets the local account service, which it starts when nothing answers there.
std::unique_ptr<AccountClient> buildProjectClient();

} // namespace Rapiko

#pragma once

#include "accountclient.h"
#include "platformservices.h"

#include <QCoro/QCoroTask>

#include <memory>

class QQuickView;

namespace Rapiko {

// The library's entry: readies the toolkit, restores the account client's session, builds the app's
// objects on the window's engine, loads the root and shows the window once it has loaded. Without a
// client it builds the one of this build's project. True when the window is shown; a failure is logged.
QCoro::Task<bool> main(
    QQuickView &window, PlatformServices services, std::unique_ptr<AccountClient> client = {});

} // namespace Rapiko

#pragma once

#include "platformservices.h"

#include <QCoro/QCoroTask>

class QQuickView;

namespace Rapiko {

// The library's entry: readies the toolkit, builds the app's objects on the window's engine, loads the
// root and shows the window once it has loaded. True when the window is shown; a failure is logged.
QCoro::Task<bool> main(QQuickView &window, PlatformServices services);

} // namespace Rapiko

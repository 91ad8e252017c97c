#pragma once

#include <QCoro/QCoroTask>

class QQuickView;

namespace Rapiko {

// The library's entry: readies the engine and shows the root in the host's window.
QCoro::Task<> main(QQuickView &window);

} // namespace Rapiko

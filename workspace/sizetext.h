#pragma once

#include <QString>

namespace Rapiko {

// "512 B", "1.3 KB", "5120.0 GB": one digit after ".", an exact half rounding up.
QString formatSize(qint64 bytes);

} // namespace Rapiko

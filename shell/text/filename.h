#pragma once

#include <QStringView>

namespace Rapiko {

constexpr bool isPathSeparator(char16_t c) noexcept
{
    return c == u'/' || c == u'\\';
}

// The last piece of a path split at "/" and "\": pasted Windows paths lose their folders too.
QStringView fileName(QStringView path) noexcept;

} // namespace Rapiko

/*
 * Returns the view after the last slash or backslash, or the whole path when there is none.
 */
#include "filename.h"

namespace Rapiko {

QStringView fileName(QStringView path) noexcept
{
    for (qsizetype i = path.size(); i > 0; --i) {
        if (isPathSeparator(path[i - 1].unicode()))
            return path.sliced(i);
    }
    return path;
}

} // namespace Rapiko

#pragma once

#include <QStringView>

namespace Rapiko {

// Where the code unit last occurs in the text, or -1. QStringView::lastIndexOf(QChar) of Qt 6.4 runs its
// search for a whole text, several times the cost of this loop in a folder's scan.
constexpr qsizetype lastIndexOfUnit(QStringView text, char16_t unit) noexcept
{
    for (qsizetype i = text.size(); i-- > 0;) {
        if (text[i].unicode() == unit)
            return i;
    }
    return -1;
}

} // namespace Rapiko

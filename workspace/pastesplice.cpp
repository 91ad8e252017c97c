/*
 * Splices pasted text over a field's selection, clamped to the text, and places the cursor after
 * the paste.
 */
#include "pastesplice.h"

#include <algorithm>

namespace Rapiko {

PastedText splicePaste(
    const QString &fieldText, qsizetype selectionStart, qsizetype selectionEnd, const QString &pasted)
{
    const qsizetype start
        = std::clamp<qsizetype>(std::min(selectionStart, selectionEnd), 0, fieldText.size());
    const qsizetype end
        = std::clamp<qsizetype>(std::max(selectionStart, selectionEnd), start, fieldText.size());
    if (pasted.isEmpty())
        return { fieldText, end };
    // Example: "abcd", selection 3..1, paste "XY": start 1, end 3, so the text becomes "aXYd" with
    // the cursor at 3.
    return { fieldText.first(start) + pasted + fieldText.sliced(end), start + pasted.size() };
}

} // namespace Rapiko

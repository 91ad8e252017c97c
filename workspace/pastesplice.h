#pragma once

#include <QString>

namespace Rapiko {

// A field's text after a paste: the pasted text in place of the selection, and where the cursor goes.
struct PastedText
{
    QString text;
    qsizetype cursor = 0;

    friend bool operator==(const PastedText &, const PastedText &) = default;
};

// The selection may run either way and reach past the text (a view's stale positions): it is clamped.
// An empty paste leaves the text as it is, the cursor at the selection's end.
PastedText splicePaste(
    const QString &fieldText, qsizetype selectionStart, qsizetype selectionEnd, const QString &pasted);

} // namespace Rapiko

#pragma once

#include "sortrun.h"

#include <QString>

namespace Rapiko {

// A text as a person reads it, in both languages of the interface.
struct TextPair
{
    QString indonesian;
    QString english;

    friend bool operator==(const TextPair &, const TextPair &) = default;
};

// What a failed file's reason reads as, after its count or its name.
TextPair reasonText(FileResult::Reason reason);

// The status line after a run: how many files were copied or moved, and how many failed, by
// reason, the most common first.
TextPair runResultText(SortMode mode, const SortRunOutcome &outcome);

// One line per failed file, in the run's order: its name, a dash, its reason.
TextPair failedFilesText(const SortRunOutcome &outcome);

} // namespace Rapiko

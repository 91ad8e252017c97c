#pragma once

#include "sortrun.h"
#include "textpair.h"

#include <QStringList>

namespace Rapiko {

// Lines of text in both languages, one per item.
struct TextLines
{
    QStringList indonesian;
    QStringList english;

    const QStringList &chosen(bool english) const { return english ? this->english : indonesian; }

    friend bool operator==(const TextLines &, const TextLines &) = default;
};

// What a failed file's reason reads as, after its count or its name.
TextPair reasonText(FileResult::Reason reason);

// The status line after a run: how many files (and companions) were copied or moved, and how many
// failed, by reason, the most common first.
TextPair runResultText(SortMode mode, const SortRunOutcome &outcome);

// How many failed and why, by reason, the most common first: "2 failed: disk full (2)"; empty when
// none failed.
TextPair failuresText(const SortRunOutcome &outcome);

// Where the placed files went: "5 files moved to "Picks""; for none, the run's result.
TextPair placedText(SortMode mode, const SortRunOutcome &outcome, const QString &folderName);

// One line per failed file, in the run's order: its name, a dash, its reason.
TextLines failedFilesText(const SortRunOutcome &outcome);

} // namespace Rapiko

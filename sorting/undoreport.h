#pragma once

#include "runjournal.h"
#include "runrecovery.h"
#include "textpair.h"

namespace Rapiko {

// After an undo: "5 files put back" (or, for copies, "5 copies deleted"), then what it left and why.
TextPair undoResultText(const UndoOutcome &outcome);

// A run that did not end: "The last run into "Picks" stopped after 212 of 400 files".
TextPair interruptedRunText(const RunRecord &record);

} // namespace Rapiko

#pragma once

#include <QSet>
#include <QStringList>

namespace Rapiko {

// True when something is shown and every shown file is selected: the select-all
// control then clears instead.
bool allShownSelected(const QStringList &shown, const QSet<QString> &selected);

// Select all or clear the shown files; selected files that are not shown stay as they are.
QSet<QString> toggledSelection(const QStringList &shown, QSet<QString> selected);

} // namespace Rapiko

/*
 * Decides and applies the select-all toggle over the files currently shown, leaving selected files
 * outside the shown list untouched.
 */
#include "selection.h"

#include <algorithm>

namespace Rapiko {

bool allShownSelected(const QStringList &shown, const QSet<QString> &selected)
{
    // An empty shown list never counts as all selected, so toggling it inserts nothing.
    return !shown.isEmpty() && std::all_of(shown.begin(), shown.end(), [&](const QString &path) {
        return selected.contains(path);
    });
}

QSet<QString> toggledSelection(const QStringList &shown, QSet<QString> selected)
{
    if (allShownSelected(shown, selected)) {
        for (const QString &path : shown)
            selected.remove(path);
    } else {
        for (const QString &path : shown)
            selected.insert(path);
    }
    return selected;
}

} // namespace Rapiko

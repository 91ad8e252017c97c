#pragma once

#include "filefilter.h"

#include <QStringList>
#include <QVariantList>

// The name search's work, apart from any screen: what an edit of the field means, and which files
// and names follow from it. Runs on the interface thread or on a worker alike.
namespace Rapiko {

// What the shown list is worked out from, besides the folder's files.
struct SearchInputs
{
    FileKind kind = FileKind::Photos;
    QString fileType = allFileTypes.toString();
    QString text;
    QStringList names;
};

// What is worked out from them.
struct SearchOutcome
{
    QStringList shown;
    // Names without a match, and apart from them those whose files were moved out of the folder.
    QStringList missing;
    QStringList moved;
    // The first names as chips: {name, matched, moved}.
    QVariantList chips;
};

// The chip row holds this many; the rest are counted after them. A person reads no more, and every
// chip is an item of the window.
inline constexpr qsizetype chipsShown = 500;

// The field's new text read for names: names found take the text's place in the field; otherwise the
// text stays and filters.
SearchInputs withFieldText(SearchInputs inputs, const QString &fieldText);

// A name that only files moved away from the folder match counts as moved, not as missing.
SearchOutcome workOut(
    const FileCatalog &catalog, const SearchInputs &inputs, const FileCatalog &movedAway = {});

// Whether an edit or a list is too large to work out on the interface thread.
bool readsFieldOffThread(const QString &fieldText);
bool matchesOffThread(const SearchInputs &inputs, qsizetype fileCount);

} // namespace Rapiko

#pragma once

#include "filefilter.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

#include <optional>

// The name search's work, apart from any screen: what an edit of the field means, and which files
// and names follow from it. Runs on the interface thread or on a worker alike.
namespace Rapiko {

// What the shown list is worked out from, besides the folder's files: the catalog's own filter.
using SearchInputs = FileFilter;

// What is worked out from them.
struct SearchOutcome
{
    QStringList shown;
    // Names without a match, and apart from them those whose files were moved out of the folder.
    QStringList missing;
    QStringList moved;
    // Files the names find that the chosen format hides.
    qsizetype hiddenByFormat = 0;
    // The first names as chips: {name, matched, moved, suggestion}; a suggestion names what the chip's
    // suggested names would find, or is empty.
    QVariantList chips;
    // Names a text without a separator most likely holds: offered when two or more.
    QStringList textSuggestions;
    // What names without a match most likely meant, by name, worked out after the rest (on a worker).
    QHash<QString, QStringList> suggestions;
    // How many names all the suggestions together give.
    qsizetype suggestedCount = 0;
    // Whether matching every file that holds a name, or only whole names, would show other files (false
    // once one of them is chosen).
    bool otherMatchChangesShown = false;
    // Whether no name finds a file as it stands, some have suggestions, and no number of them names two
    // pictures ("45" of IMG_0045 and of DSC_0045): the suggestions then take the names' place at once.
    bool suggestionsCertain = false;
    // Whether the two above are worked out for this outcome (they follow the rest).
    bool offersWorkedOut = false;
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

// The first names as chips: {name, matched, moved, suggestion}.
QVariantList chipsOf(const QStringList &names, const QStringList &missing, const QStringList &moved,
    const QHash<QString, QStringList> &suggestions);

// What an outcome offers, added to it once it is shown: the suggestions for the names without a match
// (and its chips'), and whether matching names whole would change the list.
void addSuggestions(const FileCatalog &catalog, const SearchInputs &inputs, SearchOutcome &outcome);

// Until its own are worked out, an outcome keeps the earlier one's suggestions for names still without a
// match, for the same kind.
void keepSuggestions(const SearchOutcome &earlier, const SearchInputs &inputs, SearchOutcome &outcome);

// The names with the suggestions of one name (or of every name, when none is given) in its place, no
// two with one key.
QStringList withSuggestions(const QStringList &names, const QHash<QString, QStringList> &suggestions,
    const std::optional<QString> &onlyName = std::nullopt);

// Whether an edit or a list is too large to work out on the interface thread.
bool readsFieldOffThread(const QString &fieldText);
bool matchesOffThread(const SearchInputs &inputs, qsizetype fileCount);

} // namespace Rapiko

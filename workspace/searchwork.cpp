#include "searchwork.h"

#include "digitruns.h"
#include "namesuggestions.h"
#include "searchnames.h"

#include <QFuture>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <unordered_map>

namespace Rapiko {

namespace {

// A paste this long is read on a worker; so is a list worked out for this many names, or for names
// over this many files (matching reads every file's key twice).
constexpr qsizetype pasteReadInPlace = 64 * 1024;
constexpr qsizetype namesMatchedInPlace = 2000;
constexpr qsizetype filesMatchedInPlace = 250'000;
// Suggestions are worked out for a typed text up to this long, and for this many names without a match;
// a chip's suggestion names this many of its names.
constexpr qsizetype textSuggestedUpTo = 256 * 1024;
constexpr qsizetype namesSuggestedFor = 2000;
constexpr qsizetype namesInASuggestion = 5;

bool hasSeparator(const QString &text)
{
    return std::any_of(
        text.cbegin(), text.cend(), [](QChar c) { return Patterns::isSeparator(c.unicode()); });
}

// A spreadsheet's rows copied whole start with their numbers: 1, 2, 3 beside as many names with letters
// are rows, not frames.
QStringList withoutRowNumbers(QStringList names)
{
    std::vector<qsizetype> rows;
    qsizetype worded = 0;
    std::string key;
    for (qsizetype i = 0; i < names.size(); ++i) {
        key.clear();
        appendSearchKey(names[i], key);
        if (!DigitRuns::isNumber(key)) {
            ++worded;
        } else if (DigitRuns::valueOf(key) == quint64(rows.size() + 1)) {
            rows.push_back(i);
        } else {
            return names;
        }
    }
    if (rows.size() < 2 || worded < qsizetype(rows.size()))
        return names;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        names.removeAt(*row);
    return names;
}

} // namespace

SearchInputs withFieldText(SearchInputs inputs, const QString &fieldText)
{
    inputs.names = hasSeparator(fieldText)
        ? withoutRowNumbers(detectFileNames(fieldText, searchExtensions(inputs.kind)))
        : QStringList();
    inputs.text = inputs.names.isEmpty() ? fieldText : QString();
    return inputs;
}

SearchOutcome workOut(const FileCatalog &catalog, const SearchInputs &inputs, const FileCatalog &movedAway)
{
    const quint8 kindBits = FileCatalog::kindBits(inputs.kind);
    SearchOutcome outcome;
    if (inputs.names.isEmpty()) {
        outcome.shown = catalog.filtered(inputs);
        if (inputs.text.size() <= textSuggestedUpTo) {
            QStringList suggested = suggestNames(inputs.text, catalog.folderNames(), kindBits);
            if (suggested.size() >= 2)
                outcome.textSuggestions = std::move(suggested);
        }
        return outcome;
    }
    // Each needs a pass over every file's key: they run side by side.
    QFuture<QStringList> missing = QtConcurrent::run(
        [&] { return catalog.missingSearchNames(inputs.kind, inputs.names, inputs.match); });
    // A format chosen for another list must not hide what the names find without a word.
    outcome.shown = catalog.filtered(inputs, &outcome.hiddenByFormat);
    outcome.missing = missing.takeResult();
    if (!outcome.missing.isEmpty() && movedAway.size() > 0) {
        const QStringList stillMissing
            = movedAway.missingSearchNames(inputs.kind, outcome.missing, inputs.match);
        if (stillMissing.size() < outcome.missing.size()) {
            const QSet<QString> still(stillMissing.cbegin(), stillMissing.cend());
            for (const QString &name : std::as_const(outcome.missing)) {
                if (!still.contains(name))
                    outcome.moved.append(name);
            }
            outcome.missing = stillMissing;
        }
    }

    outcome.chips = chipsOf(inputs.names, outcome.missing, outcome.moved, {});
    return outcome;
}

// The first names as chips: whether each finds a file or found one that a move took away, and what its
// suggestion would find.
QVariantList chipsOf(const QStringList &names, const QStringList &missing, const QStringList &moved,
    const QHash<QString, QStringList> &suggestions)
{
    const QSet<QString> missingSet(missing.cbegin(), missing.cend());
    const QSet<QString> movedSet(moved.cbegin(), moved.cend());
    const qsizetype count = std::min(names.size(), chipsShown);
    QVariantList chips;
    chips.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const QString &name = names[i];
        const QStringList suggested = suggestions.value(name);
        QString suggestion = suggested.mid(0, namesInASuggestion).join(QStringLiteral(", "));
        if (suggested.size() > namesInASuggestion)
            suggestion += QStringLiteral(", \u2026 (") + QString::number(suggested.size()) + u')';
        chips.append(QVariantMap { { QStringLiteral("name"), name },
            { QStringLiteral("matched"), !missingSet.contains(name) },
            { QStringLiteral("moved"), movedSet.contains(name) },
            { QStringLiteral("suggestion"), suggestion } });
    }
    return chips;
}

qsizetype distinctNames(const QHash<QString, QStringList> &suggestions)
{
    QSet<QString> keys;
    for (const QStringList &names : suggestions) {
        for (const QString &name : names)
            keys.insert(normalizeSearchName(name));
    }
    return keys.size();
}

namespace {

// Suggested names of one picture each: no number that ends two of them with different stems.
bool suggestionsCertain(const SearchInputs &inputs, const SearchOutcome &outcome)
{
    if (outcome.suggestions.isEmpty() || outcome.missing.size() != inputs.names.size())
        return false;
    std::unordered_map<quint64, std::string> stemOfNumber;
    std::string key;
    std::vector<KeyRun> runs;
    for (const QStringList &names : outcome.suggestions) {
        for (const QString &name : names) {
            key.clear();
            appendSearchKey(name, key);
            numberRuns(name, key, runs);
            if (runs.empty() || runs.back().start + runs.back().length != key.size())
                continue;
            const std::optional<quint64> value
                = DigitRuns::valueOf(std::string_view(key).substr(runs.back().start));
            if (!value)
                continue;
            const std::string stem = key.substr(0, runs.back().start);
            const auto [known, added] = stemOfNumber.emplace(*value, stem);
            if (!added && known->second != stem)
                return false;
        }
    }
    return true;
}

} // namespace

void addSuggestions(const FileCatalog &catalog, const SearchInputs &inputs, SearchOutcome &outcome)
{
    const quint8 kindBits = FileCatalog::kindBits(inputs.kind);
    outcome.suggestions.clear();
    for (qsizetype i = 0; i < std::min(outcome.missing.size(), namesSuggestedFor); ++i) {
        const QString &name = outcome.missing[i];
        QStringList suggested = suggestNames(name, catalog.folderNames(), kindBits);
        if (!suggested.isEmpty())
            outcome.suggestions.insert(name, std::move(suggested));
    }
    outcome.suggestedCount = distinctNames(outcome.suggestions);
    outcome.chips = chipsOf(inputs.names, outcome.missing, outcome.moved, outcome.suggestions);
    outcome.suggestionsCertain = suggestionsCertain(inputs, outcome);
    outcome.offersWorkedOut = true;
    // Another way of matching is offered while it would change the list; once chosen, it stays offered.
    outcome.otherMatchChangesShown = false;
    for (const NameMatch other : { NameMatch::Contains, NameMatch::Exact }) {
        if (inputs.match != NameMatch::Best || outcome.otherMatchChangesShown)
            break;
        SearchInputs otherInputs = inputs;
        otherInputs.match = other;
        outcome.otherMatchChangesShown = catalog.filtered(otherInputs) != outcome.shown;
    }
}

void keepSuggestions(const SearchOutcome &earlier, const SearchInputs &inputs, SearchOutcome &outcome)
{
    for (const QString &name : outcome.missing) {
        if (const auto kept = earlier.suggestions.constFind(name); kept != earlier.suggestions.cend())
            outcome.suggestions.insert(name, *kept);
    }
    outcome.suggestedCount = distinctNames(outcome.suggestions);
    outcome.chips = chipsOf(inputs.names, outcome.missing, outcome.moved, outcome.suggestions);
}

QStringList withSuggestions(const QStringList &names, const QHash<QString, QStringList> &suggestions,
    const std::optional<QString> &onlyName)
{
    QStringList result;
    QSet<QString> keys;
    auto add = [&](const QString &name) {
        const QString key = normalizeSearchName(name);
        if (!keys.contains(key)) {
            keys.insert(key);
            result.append(name);
        }
    };
    for (const QString &name : names) {
        const auto suggested = suggestions.constFind(name);
        if (suggested == suggestions.cend() || (onlyName && *onlyName != name)) {
            // Read as a whole, ls -l output leaves its first line behind.
            if (!onlyName && isLongListingTotal(name))
                continue;
            add(name);
            continue;
        }
        for (const QString &s : *suggested)
            add(s);
    }
    return result;
}

bool readsFieldOffThread(const QString &fieldText)
{
    return fieldText.size() > pasteReadInPlace;
}

bool matchesOffThread(const SearchInputs &inputs, qsizetype fileCount)
{
    return !inputs.names.isEmpty()
        && (inputs.names.size() > namesMatchedInPlace || fileCount > filesMatchedInPlace);
}

} // namespace Rapiko

#include "searchwork.h"

#include "searchnames.h"

#include <QFuture>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace Rapiko {

namespace {

// A paste this long is read on a worker; so is a list worked out for this many names, or for names
// over this many files (matching reads every file's key twice).
constexpr qsizetype pasteReadInPlace = 64 * 1024;
constexpr qsizetype namesMatchedInPlace = 2000;
constexpr qsizetype filesMatchedInPlace = 250'000;

bool hasSeparator(const QString &text)
{
    return std::any_of(
        text.cbegin(), text.cend(), [](QChar c) { return Patterns::isSeparator(c.unicode()); });
}

} // namespace

SearchInputs withFieldText(SearchInputs inputs, const QString &fieldText)
{
    inputs.names
        = hasSeparator(fieldText) ? detectFileNames(fieldText, searchExtensions(inputs.kind)) : QStringList();
    inputs.text = inputs.names.isEmpty() ? fieldText : QString();
    return inputs;
}

SearchOutcome workOut(const FileCatalog &catalog, const SearchInputs &inputs, const FileCatalog &movedAway)
{
    const FileFilter filter { inputs.kind, inputs.fileType, inputs.text, inputs.names };
    SearchOutcome outcome;
    if (inputs.names.isEmpty()) {
        outcome.shown = catalog.filtered(filter);
        return outcome;
    }
    // Each needs a pass over every file's key: the two run side by side.
    QFuture<QStringList> missing
        = QtConcurrent::run(&FileCatalog::missingSearchNames, &catalog, inputs.kind, inputs.names);
    outcome.shown = catalog.filtered(filter);
    outcome.missing = missing.takeResult();
    if (!outcome.missing.isEmpty() && movedAway.size() > 0) {
        const QStringList stillMissing = movedAway.missingSearchNames(inputs.kind, outcome.missing);
        if (stillMissing.size() < outcome.missing.size()) {
            const QSet<QString> still(stillMissing.cbegin(), stillMissing.cend());
            for (const QString &name : std::as_const(outcome.missing)) {
                if (!still.contains(name))
                    outcome.moved.append(name);
            }
            outcome.missing = stillMissing;
        }
    }

    const QSet<QString> missingSet(outcome.missing.cbegin(), outcome.missing.cend());
    const QSet<QString> movedSet(outcome.moved.cbegin(), outcome.moved.cend());
    const qsizetype count = std::min(inputs.names.size(), chipsShown);
    outcome.chips.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const QString &name = inputs.names[i];
        outcome.chips.append(QVariantMap { { QStringLiteral("name"), name },
            { QStringLiteral("matched"), !missingSet.contains(name) },
            { QStringLiteral("moved"), movedSet.contains(name) } });
    }
    return outcome;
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

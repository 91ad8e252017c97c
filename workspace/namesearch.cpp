/*
 * Holds the search inputs and their outcome and works out the shown files, either at once or on a
 * worker. Each apply takes a new generation number; a result that lands after a newer edit, a
 * reset or the object's end is dropped. commit compares old and new state and emits only the
 * signals whose properties changed. After each list, suggestions for missing names are worked out
 * on a worker, and certain ones replace the names at once, with the pasted names kept for an undo.
 * Most edits are ignored while a search is being worked out.
 */
#include "namesearch.h"

#include "appstate.h"
#include "clipboard.h"
#include "filename.h"
#include "keptext.h"
#include "pastesplice.h"
#include "shownfilesmodel.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace Rapiko {

namespace {

QVariantMap option(const QVariant &value, const QString &text, const QString &iconName = {})
{
    // The map keys are what the view reads from each segment: value, text and iconName.
    return { { QStringLiteral("value"), value }, { QStringLiteral("text"), text },
        { QStringLiteral("iconName"), iconName } };
}

// A segment, named after its value for the view's object names.
template<typename Enum> QVariantMap namedOption(Enum value, const QString &text, const QString &iconName = {})
{
    QVariantMap map = option(value, text, iconName);
    // The enum's key lower-cased, e.g. Photos gives "photos"; this needs the enum registered with
    // Q_ENUM.
    map.insert(
        QStringLiteral("name"), QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(value)).toLower());
    return map;
}

} // namespace

NameSearch::NameSearch(const HomeServices &services, const PathSelection &selection, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_shownFiles(new ShownFilesModel(selection, this))
{
    // Every property with translated text is announced again so the view re-reads it in the new
    // language.
    connect(m_services.language, &AppState::languageChanged, this, [this] {
        Q_EMIT kindOptionsChanged();
        Q_EMIT formatChanged();
        Q_EMIT chipsChanged();
        Q_EMIT summaryChanged();
        Q_EMIT matchOptionsChanged();
        Q_EMIT suggestionsChanged();
        Q_EMIT readAsChanged();
    });
}

NameSearch::~NameSearch() = default;

// ---- edits ----

QCoro::Task<> NameSearch::setFieldText(QString text)
{
    // Made before the wait: g++ 12 mishandles temporaries that live across one.
    QCoro::Task<> applying = apply(m_inputs, std::move(text));
    co_await std::move(applying);
}

int NameSearch::paste(const QString &fieldText, int selectionStart, int selectionEnd)
{
    const QString pasted = m_services.clipboard ? m_services.clipboard->text() : QString();
    PastedText result = splicePaste(fieldText, selectionStart, selectionEnd, pasted);
    // An empty clipboard leaves the field unchanged but still returns splicePaste's cursor.
    if (!pasted.isEmpty())
        QCoro::connect(setFieldText(std::move(result.text)), this, [] {});
    return int(result.cursor);
}

QCoro::Task<> NameSearch::removeName(QString name)
{
    // A name that is not in the list changes nothing.
    if (m_isSearching || !m_inputs.names.contains(name))
        co_return;
    SearchInputs next = m_inputs;
    next.names.removeAll(name);
    QCoro::Task<> applying = apply(std::move(next));
    co_await std::move(applying);
}

QCoro::Task<> NameSearch::setKind(Kind kind)
{
    if (m_isSearching)
        co_return;
    SearchInputs next = m_inputs;
    next.kind = FileKind(kind);
    // A new kind sets the format back to all formats.
    next.fileType = allFileTypes.toString();
    QCoro::Task<> applying = apply(std::move(next));
    co_await std::move(applying);
}

QCoro::Task<> NameSearch::setFileType(QString fileType)
{
    if (m_isSearching)
        co_return;
    SearchInputs next = m_inputs;
    next.fileType = std::move(fileType);
    QCoro::Task<> applying = apply(std::move(next));
    co_await std::move(applying);
}

QCoro::Task<> NameSearch::useTextSuggestions()
{
    if (m_isSearching || m_outcome.textSuggestions.isEmpty())
        co_return;
    // The suggested names go into the field one per line and are read as a paste would be.
    QCoro::Task<> applying = setFieldText(m_outcome.textSuggestions.join(u'\n'));
    co_await std::move(applying);
}

QCoro::Task<> NameSearch::useSuggestions(std::optional<QString> name)
{
    // A named suggestion must be one of the outcome's; without a name, every suggestion is used.
    if (m_isSearching || m_outcome.suggestions.isEmpty() || (name && !m_outcome.suggestions.contains(*name)))
        co_return;
    SearchInputs next = m_inputs;
    next.names = withSuggestions(m_inputs.names, m_outcome.suggestions, name);
    QCoro::Task<> applying = apply(std::move(next));
    co_await std::move(applying);
}

// Kind and Match values are cast straight to NameMatch below, so their numbers must line up.
static_assert(int(NameMatch::Best) == NameSearch::Best && int(NameMatch::Contains) == NameSearch::Contains
    && int(NameMatch::Exact) == NameSearch::Exact);

QCoro::Task<> NameSearch::setMatch(Match match)
{
    if (m_isSearching || NameMatch(match) == m_inputs.match)
        co_return;
    SearchInputs next = m_inputs;
    next.match = NameMatch(match);
    QCoro::Task<> applying = apply(std::move(next));
    co_await std::move(applying);
}

void NameSearch::copyMissingNames()
{
    if (m_services.clipboard && !m_outcome.missing.isEmpty())
        m_services.clipboard->setText(m_outcome.missing.join(u'\n') + u'\n');
}

void NameSearch::copyFoundNames()
{
    if (!m_services.clipboard || m_outcome.shown.isEmpty())
        return;
    QString lines;
    for (const QString &path : m_outcome.shown) {
        // Only the name is copied, not the folder part of the path.
        lines += fileName(path);
        lines += u'\n';
    }
    m_services.clipboard->setText(lines);
}

void NameSearch::reset(std::shared_ptr<const FileCatalog> catalog)
{
    m_catalog = std::move(catalog);
    // Files moved from the previous folder no longer count.
    m_movedAway = std::make_shared<const FileCatalog>();
    Q_EMIT formatChanged(); // the folder's formats and counts
    // The names go with the old folder, and so does any search still being worked out.
    ++m_generation;
    setSearching(false);
    setReadAs({});
    m_keptAsPasted.clear();
    SearchInputs next = m_inputs;
    next.text.clear();
    next.names.clear();
    // A format this folder has none of would only hide what a paste finds.
    if (next.fileType != allFileTypes && !m_catalog->extensionCounts().contains(next.fileType))
        next.fileType = allFileTypes.toString();
    // Worked out at once: the names are empty, so there is nothing to suggest.
    commit(next, workOut(*m_catalog, next));
}

void NameSearch::filesMovedAway(const QStringList &paths)
{
    if (!paths.isEmpty())
        m_movedAway = std::make_shared<const FileCatalog>(m_movedAway->files() + paths);
}

void NameSearch::refresh(std::shared_ptr<const FileCatalog> catalog)
{
    m_catalog = std::move(catalog);
    Q_EMIT formatChanged(); // the folder's formats and counts
    // A search under way compares its catalog with m_catalog when it lands and works itself out
    // again.
    if (!m_isSearching)
        QCoro::connect(apply(m_inputs), this, [] {});
}

QCoro::Task<> NameSearch::undoReadAs()
{
    if (m_isSearching || m_readAs.isEmpty())
        co_return;
    SearchInputs next = m_inputs;
    next.names = m_readAs;
    // Marks these names so suggestForMissing does not read them through suggestions again.
    m_keptAsPasted = m_readAs;
    QCoro::Task<> applying = apply(std::move(next));
    co_await std::move(applying);
}

void NameSearch::setReadAs(QStringList pasted)
{
    if (m_readAs != pasted) {
        m_readAs = std::move(pasted);
        Q_EMIT readAsChanged();
    }
}

QCoro::Task<> NameSearch::apply(SearchInputs next, std::optional<QString> fieldText)
{
    // Results of older applies and suggestions compare unequal to this number and are dropped.
    const quint64 generation = ++m_generation;
    // Any other edit ends the reading.
    if (!m_readingSuggestions)
        setReadAs({});
    // A small text is read for names here; a large one goes to the worker with the search.
    if (fieldText && !readsFieldOffThread(*fieldText)) {
        next = withFieldText(std::move(next), *fieldText);
        fieldText.reset();
    }
    // Small enough: the list is committed now, the busy state cleared, then suggestions start.
    if (!fieldText && !matchesOffThread(next, m_catalog->size())) {
        setSearching(false);
        commit(next, workOut(*m_catalog, next, *m_movedAway));
        QCoro::Task<> suggesting = suggestForMissing(generation);
        co_await std::move(suggesting);
        co_return;
    }

    // Large: the view keeps what it shows, marked busy, until the worker's answer.
    setSearching(true);
    const QPointer<NameSearch> guard(this);
    // Copies of the pointers keep both catalogs alive for the worker even if the folder replaces
    // them meanwhile.
    const std::shared_ptr<const FileCatalog> catalog = m_catalog;
    const std::shared_ptr<const FileCatalog> movedAway = m_movedAway;
    // Built before the wait: g++ 12 mishandles temporaries that live across one.
    QFuture<std::pair<SearchInputs, SearchOutcome>> work = QtConcurrent::run(
        [catalog, movedAway](SearchInputs inputs, const std::optional<QString> &text) {
            if (text)
                inputs = withFieldText(std::move(inputs), *text);
            SearchOutcome outcome = workOut(*catalog, inputs, *movedAway);
            return std::make_pair(std::move(inputs), std::move(outcome));
        },
        std::move(next), std::move(fieldText));
    auto [inputs, outcome] = co_await work;
    // guard is null once this object is destroyed; the generation differs after any newer edit or
    // reset.
    if (!guard || generation != m_generation)
        co_return;
    // Files that left the folder meanwhile (a move) leave the list to be worked out again.
    if (catalog != m_catalog) {
        // The inputs were already read from the field text, so none is passed; this apply takes a
        // new generation.
        QCoro::Task<> again = apply(std::move(inputs));
        co_await std::move(again);
        co_return;
    }
    setSearching(false);
    commit(std::move(inputs), std::move(outcome));
    QCoro::Task<> suggesting = suggestForMissing(generation);
    co_await std::move(suggesting);
}

QCoro::Task<> NameSearch::suggestForMissing(quint64 generation)
{
    // Without names there is nothing to suggest, and the outcome stays as committed.
    if (m_inputs.names.isEmpty())
        co_return;
    const QPointer<NameSearch> guard(this);
    QFuture<SearchOutcome> work = QtConcurrent::run(
        [](const std::shared_ptr<const FileCatalog> &catalog, const SearchInputs &inputs,
            SearchOutcome outcome) {
            addSuggestions(*catalog, inputs, outcome);
            return outcome;
        },
        m_catalog, m_inputs, m_outcome);
    SearchOutcome outcome = co_await work;
    if (!guard || generation != m_generation)
        co_return;
    // Same inputs: only the outcome's offers change, so mostly the suggestion and summary signals
    // fire.
    commit(m_inputs, std::move(outcome));
    // Stops when the suggestions are uncertain, or when the names are the ones whose reading was
    // undone, so an undo is not reversed.
    if (!m_outcome.suggestionsCertain || m_inputs.names == m_keptAsPasted)
        co_return;
    // Certain suggestions read the names at once; the names as pasted stay for an undo.
    const QStringList pasted = m_inputs.names;
    SearchInputs next = m_inputs;
    next.names = withSuggestions(m_inputs.names, m_outcome.suggestions);
    // The flag is up during the call only: apply runs at once up to its first wait, which is where
    // it checks the flag, so the read-as names it just set are not cleared.
    m_readingSuggestions = true;
    setReadAs(pasted);
    QCoro::Task<> applying = apply(std::move(next));
    m_readingSuggestions = false;
    co_await std::move(applying);
}

void NameSearch::setSearching(bool searching)
{
    // Signals only when the state really flips.
    if (std::exchange(m_isSearching, searching) != searching)
        Q_EMIT isSearchingChanged();
}

void NameSearch::commit(SearchInputs inputs, SearchOutcome outcome)
{
    // The same names without a match keep their suggestions, and the same list its offer of whole
    // names, until the worker has them: the offers do not flicker.
    if (!outcome.offersWorkedOut) {
        // An outcome without worked-out offers keeps the previous suggestions when the kind is
        // unchanged, until the worker's arrive.
        if (inputs.kind == m_inputs.kind && !m_outcome.suggestions.isEmpty())
            keepSuggestions(m_outcome, inputs, outcome);
        if (inputs.names == m_inputs.names && inputs.match == m_inputs.match
            && outcome.shown == m_outcome.shown)
            outcome.otherMatchChangesShown = m_outcome.otherMatchChangesShown;
    }
    // Each flag compares with the old state, so all must be computed before m_inputs and m_outcome
    // are replaced.
    const bool kindChanges = inputs.kind != m_inputs.kind;
    const bool formatChanges = kindChanges || inputs.fileType != m_inputs.fileType;
    const bool textChanges = inputs.text != m_inputs.text;
    const bool namesChange = inputs.names != m_inputs.names;
    const bool shownChanges = outcome.shown != m_outcome.shown;
    const bool summaryChanges = shownChanges || outcome.missing != m_outcome.missing
        || outcome.moved != m_outcome.moved || outcome.hiddenByFormat != m_outcome.hiddenByFormat;
    const bool chipsChange = namesChange || outcome.chips != m_outcome.chips;
    const bool matchChanges = inputs.match != m_inputs.match;
    const bool suggestionsChange = outcome.textSuggestions != m_outcome.textSuggestions
        || outcome.suggestedCount != m_outcome.suggestedCount;
    const bool choiceChanges
        = outcome.otherMatchChangesShown != m_outcome.otherMatchChangesShown || namesChange || matchChanges;
    m_inputs = std::move(inputs);
    m_outcome = std::move(outcome);
    // The model gets its rows before shownChanged, so handlers of that signal see the new list.
    if (shownChanges)
        m_shownFiles->setPaths(m_outcome.shown);

    if (kindChanges)
        Q_EMIT kindChanged();
    if (formatChanges)
        Q_EMIT formatChanged();
    if (textChanges)
        Q_EMIT textChanged();
    if (namesChange)
        Q_EMIT namesChanged();
    // readAsCount counts the current names, so a new list changes it while a reading stands.
    if (namesChange && !m_readAs.isEmpty())
        Q_EMIT readAsChanged();
    if (chipsChange)
        Q_EMIT chipsChanged();
    if (shownChanges)
        Q_EMIT shownChanged();
    if (matchChanges)
        Q_EMIT matchChanged();
    // summaryChanged also drives offersMatchChoice, which depends on the names and match.
    if (summaryChanges || choiceChanges)
        Q_EMIT summaryChanged();
    if (suggestionsChange)
        Q_EMIT suggestionsChanged();
}

// ---- what the view shows ----

QVariantList NameSearch::kindOptions() const
{
    return { namedOption(Photos, tr("Photos"), QStringLiteral("image")),
        namedOption(Documents, tr("Documents"), QStringLiteral("description")), namedOption(All, tr("All")) };
}

QVariantList NameSearch::formatOptions() const
{
    QVariantList options { option(allFileTypes.toString(), tr("All formats")) };
    // The folder's own formats first, the most common first, with their counts; the kind's others after.
    const QHash<QString, qsizetype> &counts = m_catalog->extensionCounts();
    QStringList extensions = availableExtensions(m_inputs.kind);
    // Stable, so equal counts keep availableExtensions' order: with jpg 120, png 3 and gif 0 the
    // options read JPG (120), PNG (3), GIF.
    std::stable_sort(extensions.begin(), extensions.end(),
        [&](const QString &a, const QString &b) { return counts.value(a) > counts.value(b); });
    for (const QString &extension : std::as_const(extensions)) {
        const qsizetype count = counts.value(extension);
        options.append(option(extension,
            count > 0 ? extension.toUpper() + QStringLiteral(" (") + interfaceLocale().toString(count) + u')'
                      : extension.toUpper()));
    }
    return options;
}

QString NameSearch::currentFormat() const
{
    // A format outside the current kind's list shows as all formats, while fileType itself is
    // kept.
    return availableExtensions(m_inputs.kind).contains(m_inputs.fileType) ? m_inputs.fileType
                                                                          : allFileTypes.toString();
}

QVariantList NameSearch::matchOptions() const
{
    return { namedOption(Contains, tr("Contains")), namedOption(Exact, tr("Exact")) };
}

bool NameSearch::offersMatchChoice() const
{
    // With names, the choice shows when another match would change the list or when Contains or
    // Exact is already chosen, so it can be set back.
    return hasNames() && (m_outcome.otherMatchChangesShown || m_inputs.match != NameMatch::Best);
}

QString NameSearch::textSuggestionLine() const
{
    const qsizetype count = m_outcome.textSuggestions.size();
    // A single suggested name is not offered as a line.
    if (count < 2)
        return QString();
    return trCount<NameSearch>(QT_TR_N_NOOP("%n file name(s)? Find them"), count);
}

QString NameSearch::useSuggestionsText() const
{
    if (m_outcome.suggestedCount == 0)
        return QString();
    return trCount<NameSearch>(QT_TR_N_NOOP("Use %n suggested name(s)"), m_outcome.suggestedCount);
}

QString NameSearch::moreChipsText() const
{
    // Chips may show fewer than the names: 12 names and 8 chips give "+4 more".
    const qsizetype more = m_inputs.names.size() - m_outcome.chips.size();
    if (more <= 0)
        return QString();
    return trCount<NameSearch>(QT_TR_N_NOOP("+%n more"), more);
}

QString NameSearch::summaryLine() const
{
    QString line = trCount<NameSearch>(QT_TR_N_NOOP("%n file(s) found"), m_outcome.shown.size())
        + QStringLiteral(" \u00B7 ")
        + trCount<NameSearch>(QT_TR_N_NOOP("%n file name(s) not found"), m_outcome.missing.size());
    if (!m_outcome.moved.isEmpty())
        line += QStringLiteral(" \u00B7 ")
            + trCount<NameSearch>(QT_TR_N_NOOP("%n already moved"), m_outcome.moved.size());
    return line;
}

QString NameSearch::readAsText() const
{
    return readAsCount() > 0 ? trCount<NameSearch>(QT_TR_N_NOOP("Read as %n file name(s)"), readAsCount())
                             : QString();
}

QString NameSearch::hiddenByFormatText() const
{
    if (m_outcome.hiddenByFormat <= 0)
        return QString();
    return trCount<NameSearch>(
        QT_TR_N_NOOP("%n file(s) hidden by the format filter"), m_outcome.hiddenByFormat);
}

QString NameSearch::missingNamesLine() const
{
    const QStringList &missing = m_outcome.missing;
    if (missing.isEmpty())
        return QString();
    // Two lines show a few hundred characters: the join stops well past that.
    constexpr qsizetype longerThanShown = 2000;
    QString line = tr("Names not found: ");
    // The loop stops once the line passes the limit, so a huge list is not joined in full.
    for (qsizetype i = 0; i < missing.size() && line.size() <= longerThanShown; ++i) {
        if (i > 0)
            line += QStringLiteral(", ");
        line += missing[i];
    }
    if (line.size() > longerThanShown) {
        // Cut at 2000 characters, or 1999 when character 1999 starts a surrogate pair, so no pair
        // is split before the ellipsis.
        line.truncate(line.at(longerThanShown - 1).isHighSurrogate() ? longerThanShown - 1 : longerThanShown);
        line += u'\u2026';
    }
    return line;
}

} // namespace Rapiko

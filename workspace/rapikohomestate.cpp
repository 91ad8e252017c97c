/*
 * Drives the home screen. A folder is picked and scanned on a worker, and its files go into a
 * catalog. The search field, the kind and format filters and the pasted names are then turned into
 * the shown list, at once for small input or on a worker for large input. Every change ends in
 * commit(), which may rework the shown list and then emits changed() once. A generation counter
 * and QPointer guards let a later edit, a new folder or a destroyed screen void a coroutine's
 * result. Filtering leaves the selection as it is, so chosen files stay chosen when they are
 * hidden.
 */
#include "rapikohomestate.h"

#include "filekinds.h"
#include "folderlister.h"
#include "folderpicker.h"
#include "folderscan.h"
#include "messagequeue.h"
#include "platformerror.h"
#include "preferencesstore.h"
#include "searchnames.h"
#include "shownfilesmodel.h"
#include "sizetext.h"

#include <QClipboard>
#include <QCoro/QCoroFuture>
#include <QFileInfo>
#include <QGuiApplication>
#include <QtConcurrent/QtConcurrentRun>

#include <variant>

namespace Rapiko {

namespace {

QString countText(qsizetype n)
{
    return QString::number(n);
}

// Builds one entry of the option lists that the view's pickers read, with the keys value, text and
// iconName.
QVariantMap option(const QString &value, const QString &text, const QString &iconName)
{
    return { { QStringLiteral("value"), value }, { QStringLiteral("text"), text },
        { QStringLiteral("iconName"), iconName } };
}

// A scan's outcome as it crosses back from the worker: the listing or the failure's description.
using ScanOutcome = std::variant<FolderScan, QString>;

// Runs on a worker thread. A thrown exception is turned into its message, so only a value crosses
// back to the interface thread and is rethrown there.
ScanOutcome scanOffThread(std::shared_ptr<const FolderLister> lister, QString folder)
{
    try {
        FolderScan scan = scanFolder(*lister, folder);
        returnFreedMemory();
        return scan;
    } catch (const std::exception &error) {
        return QString::fromLocal8Bit(error.what());
    }
}

} // namespace

// _selectedPaths is declared before m_shownFiles, so it is already built when the model receives
// it. With no lister given, the real DirectoryLister is used.
RapikoHomeState::RapikoHomeState(QPointer<MessageQueue> messages, const PlatformServices &services,
    QObject *parent, std::shared_ptr<const FolderLister> lister)
    : QObject(parent)
    , m_messages(std::move(messages))
    , m_services(services)
    , m_lister(lister ? std::move(lister) : std::make_shared<DirectoryLister>())
    , m_shownFiles(new ShownFilesModel(_selectedPaths, this))
{ }

RapikoHomeState::~RapikoHomeState() = default;

void RapikoHomeState::setEnglish(bool english)
{
    // An equal value returns without a changed(). Only labels depend on the language, so no list
    // is reworked.
    if (english == m_isEnglish)
        return;
    m_isEnglish = english;
    commit(Derived::Nothing);
}

// ---- the one state-change step ----

void RapikoHomeState::commit(Derived what)
{
    // Only Everything reruns the search over the catalog on this thread. For Selection, the
    // callers have already updated m_allShownSelected themselves, so commit only announces the
    // change.
    if (what == Derived::Everything)
        setShownList(workOut(*m_catalog, searchInputs()));
    Q_EMIT changed();
}

void RapikoHomeState::setShownList(ShownList list)
{
    // A new list can change whether every shown path is selected, so the flag is recounted after
    // the model gets the paths.
    m_shown = std::move(list.shown);
    m_missing = std::move(list.missing);
    m_searchChips = std::move(list.chips);
    m_shownFiles->setPaths(m_shown);
    recountShownSelected();
}

void RapikoHomeState::recountShownSelected()
{
    // An empty list counts as not all selected, which keeps the button on Select all. When fewer
    // paths are selected than are shown, the per-path lookup is skipped.
    m_allShownSelected = !m_shown.isEmpty() && _selectedPaths.size() >= m_shown.size()
        && std::all_of(m_shown.cbegin(), m_shown.cend(),
            [this](const QString &path) { return _selectedPaths.contains(path); });
}

// ---- choosing and scanning the source folder ----

void RapikoHomeState::_chooseFolder()
{
    // The task is not awaited, so the invokable returns to the view while the coroutine runs on
    // with its own guard.
    chooseFolder();
}

QCoro::Task<> RapikoHomeState::chooseFolder()
{
    // The coroutine holds a raw this: after every wait the guard says whether the screen is still there.
    const QPointer<RapikoHomeState> guard(this);
    // With no picker there is nothing to choose. A missing store only means that no folder is
    // remembered or saved.
    FolderPicker *picker = m_services.folderPicker;
    PreferencesStore *store = m_services.preferencesStore;
    if (!picker)
        co_return;
    try {
        std::optional<QString> remembered;
        if (store)
            remembered = co_await store->text(lastSourceFolderKey);
        if (!guard)
            co_return;
        // Worked out on a worker from the remembered path, which is an empty string when nothing
        // was remembered.
        const QString initialFolder
            = co_await QtConcurrent::run(pickerStartFolder, remembered.value_or(QString()));
        if (!guard)
            co_return;

        const std::optional<QString> chosen = co_await picker->chooseFolder(
            t(QStringLiteral("Pilih folder sumber"), QStringLiteral("Choose a source folder")),
            initialFolder);
        // A cancelled picker gives no value and ends the call without a message.
        if (!guard || !chosen)
            co_return;

        // The existence check runs on a worker, so the file system is not touched on the interface
        // thread. An empty choice counts as missing.
        const bool exists = co_await QtConcurrent::run(
            [](const QString &path) { return !path.isEmpty() && QFileInfo(path).isDir(); }, *chosen);
        if (!guard)
            co_return;
        if (!exists) {
            _showMessage(t(QStringLiteral("Folder tidak ditemukan."), QStringLiteral("Folder not found.")));
            co_return;
        }

        // Remembered before the listing, so a folder whose listing fails is still where the picker opens.
        if (store)
            co_await store->setText(lastSourceFolderKey, *chosen);
        if (!guard)
            co_return;

        // The lister's shared pointer and the path go to the worker by value. A failure comes back
        // as text and is rethrown, so the catch below reports it like any other error.
        ScanOutcome outcome = co_await QtConcurrent::run(scanOffThread, m_lister, *chosen);
        if (!guard)
            co_return;
        if (auto *failure = std::get_if<QString>(&outcome))
            throw PlatformError(failure->toStdString());
        auto &scan = std::get<FolderScan>(outcome);
        applyScan(*chosen, std::move(scan.files), std::move(scan.catalog));
    } catch (const std::exception &error) {
        // When the screen went away during a wait, no message is shown.
        if (guard) {
            _showMessage(
                t(QStringLiteral("Tidak dapat membuka folder: "), QStringLiteral("Could not open folder: "))
                + QString::fromUtf8(error.what()));
        }
    }
}

// Replaces everything tied to the old folder: the files, the catalog, the selection, the names and
// both fields. It then reworks the shown list in full. Example: 12 files give the status "12 files
// ready to sort.".
void RapikoHomeState::applyScan(const QString &folder, QStringList files, FileCatalog catalog)
{
    const qsizetype count = files.size();
    _sourceFolder = folder;
    _files = std::move(files);
    m_catalog = std::make_shared<const FileCatalog>(std::move(catalog));
    // The names go with the old folder, and so does any search still being worked out.
    ++m_searchGeneration;
    // Bumping the generation makes a running applySearch drop its answer. That answer will never
    // commit, so isSearching is cleared here.
    m_isSearching = false;
    _selectedPaths.clear();
    _folderNameController.clear();
    _searchNames.clear();
    _statusMessage = t(countText(count) + QStringLiteral(" berkas siap disortir."),
        countText(count) + QStringLiteral(" files ready to sort."));
    // Not a user edit: the echo of the cleared field must not run the name search.
    _suppressSearchUpdate = true;
    _searchController.clear();
    // Everything reruns workOut on the new catalog with the search cleared, while the kind and
    // format stay as they were.
    commit(Derived::Everything);
    // The flag is held only for the span of commit() and the changed() it emits.
    _suppressSearchUpdate = false;
}

void RapikoHomeState::_showMessage(const QString &text)
{
    // Once the queue object is gone, the QPointer is null and the message is dropped.
    if (m_messages)
        m_messages->show(text);
}

// ---- filters and selection ----

const QStringList &RapikoHomeState::_filtered() const
{
    return m_shown;
}

QStringList RapikoHomeState::_availableExtensions() const
{
    return availableExtensions(fileKindFromString(_fileKind));
}

QString RapikoHomeState::_formatSize(qint64 bytes)
{
    return formatSize(bytes);
}

void RapikoHomeState::_toggleSelectAll()
{
    if (m_shown.isEmpty())
        return;
    // Only the shown paths are added or removed, so selected files hidden by the filters keep
    // their state. After insertAll every shown path is selected, and after removeAll none is, so
    // the flag is flipped without a recount.
    if (m_allShownSelected)
        _selectedPaths.removeAll(m_shown);
    else
        _selectedPaths.insertAll(m_shown);
    m_allShownSelected = !m_allShownSelected;
    m_shownFiles->selectionChanged();
    commit(Derived::Selection);
}

void RapikoHomeState::_setSelected(const QString &path, bool selected)
{
    // A path that is not shown is ignored. The row found is the one the model is told has changed.
    const qsizetype row = m_shown.indexOf(path);
    if (row < 0)
        return;
    // insert and remove report no change for a path that is already in or already out, and the
    // call then ends with no signal.
    if (!(selected ? _selectedPaths.insert(path) : _selectedPaths.remove(path)))
        return;
    recountShownSelected();
    m_shownFiles->selectionChanged(row);
    commit(Derived::Selection);
}

QCoro::Task<> RapikoHomeState::setFileKind(const QString &value)
{
    // Filters are locked while a worker search runs, matching filtersEnabled. A new kind resets
    // the format to allFileTypes, because the old format may not belong to the new kind.
    if (m_isSearching)
        co_return;
    SearchInputs next = searchInputs();
    next.fileKind = value;
    next.fileType = allFileTypes.toString();
    QCoro::Task<> applying = applySearch(std::move(next));
    co_await std::move(applying);
}

QCoro::Task<> RapikoHomeState::setFileType(const QString &value)
{
    if (m_isSearching)
        co_return;
    SearchInputs next = searchInputs();
    next.fileType = value;
    QCoro::Task<> applying = applySearch(std::move(next));
    co_await std::move(applying);
}

void RapikoHomeState::_setSortMode(const QString &value)
{
    // The mode cannot change during a sort run. It touches no list, so only changed() follows.
    if (_isProcessing)
        return;
    _sortMode = value;
    commit(Derived::Nothing);
}

void RapikoHomeState::setFolderName(const QString &text)
{
    // Equal text returns early without a changed().
    if (text == _folderNameController)
        return;
    _folderNameController = text;
    commit(Derived::Nothing);
}

// ---- the name search ----

QSet<QString> RapikoHomeState::_searchExtensions() const
{
    return searchExtensions(fileKindFromString(_fileKind));
}

bool RapikoHomeState::_nameHasMatch(const QString &name) const
{
    return m_catalog->nameHasMatch(fileKindFromString(_fileKind), name);
}

const QStringList &RapikoHomeState::_missingSearchNames() const
{
    return m_missing;
}

namespace {

// A paste this long is read on a worker; so is a list worked out for this many names, or for names
// over this many files (matching reads every file's key twice).
constexpr qsizetype pasteReadInPlace = 64 * 1024;
// Example: 3000 names, or 1500 names over 300 000 files, go to a worker, while 1500 names over 200
// 000 files are matched at once.
constexpr qsizetype namesMatchedInPlace = 2000;
constexpr qsizetype filesMatchedInPlace = 250'000;
// The chip row holds this many; the rest are counted after them. A person reads no more, and every chip
// is an item of the window.
constexpr qsizetype chipsShown = 500;

bool hasSeparator(const QString &text)
{
    // Text with no separator is taken as a plain filter, and detectFileNames is not run on it.
    return std::any_of(
        text.cbegin(), text.cend(), [](QChar c) { return Patterns::isSeparator(c.unicode()); });
}

} // namespace

// Static and reading only its arguments, so the worker can call it. The extensions are passed in
// for the same reason.
RapikoHomeState::SearchInputs RapikoHomeState::withFieldText(
    SearchInputs inputs, const QString &text, const QSet<QString> &extensions)
{
    inputs.searchNames = hasSeparator(text) ? detectFileNames(text, extensions) : QStringList();
    // Names found take the text's place in the field; otherwise the text stays and filters.
    inputs.searchText = inputs.searchNames.isEmpty() ? text : QString();
    return inputs;
}

// Static, so it runs on either thread. With no names, the filter alone gives the list, and missing
// and chips stay empty.
RapikoHomeState::ShownList RapikoHomeState::workOut(const FileCatalog &catalog, const SearchInputs &inputs)
{
    const FileKind kind = fileKindFromString(inputs.fileKind);
    const FileFilter filter { kind, inputs.fileType, inputs.searchText, inputs.searchNames };
    ShownList list;
    if (inputs.searchNames.isEmpty()) {
        list.shown = catalog.filtered(filter);
        return list;
    }
    // Each needs a pass over every file's key: the two run side by side.
    QFuture<QStringList> missing
        = QtConcurrent::run(&FileCatalog::missingSearchNames, &catalog, kind, inputs.searchNames);
    list.shown = catalog.filtered(filter);
    // takeResult blocks until the worker is done, so the catalog reference is used only while this
    // call still holds it.
    list.missing = missing.takeResult();

    // A set makes each chip's matched lookup a hash lookup instead of a scan of the missing list.
    const QSet<QString> missingSet(list.missing.cbegin(), list.missing.cend());
    // Example: 1200 names give 500 chips, and moreChipsText then shows "+700 more".
    const qsizetype count = std::min(inputs.searchNames.size(), chipsShown);
    list.chips.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const QString &name = inputs.searchNames[i];
        list.chips.append(QVariantMap {
            { QStringLiteral("name"), name }, { QStringLiteral("matched"), !missingSet.contains(name) } });
    }
    return list;
}

QCoro::Task<> RapikoHomeState::applySearch(SearchInputs next, std::optional<QString> fieldText)
{
    // Each call takes a new generation. An earlier call still on a worker finds a different number
    // when it returns and drops its result.
    const quint64 generation = ++m_searchGeneration;
    // Field text of up to 64 × 1024 characters is read for names here. Longer text stays in
    // fieldText for the worker to read.
    if (fieldText && fieldText->size() <= pasteReadInPlace) {
        next
            = withFieldText(std::move(next), *fieldText, searchExtensions(fileKindFromString(next.fileKind)));
        fieldText.reset();
    }
    // With no names, filtering always runs at once, whatever the catalog size.
    const bool matchesInPlace = next.searchNames.isEmpty()
        || (next.searchNames.size() <= namesMatchedInPlace && m_catalog->size() <= filesMatchedInPlace);
    if (!fieldText && matchesInPlace) {
        // Cleared here too, because this call may replace a worker search whose answer is now
        // void.
        m_isSearching = false;
        commitSearch(next, workOut(*m_catalog, next));
        co_return;
    }

    // Large: the view keeps what it shows, marked busy, until the worker's answer.
    m_isSearching = true;
    // The changed() here lets the view show the busy state and lock the filters before the wait.
    commit(Derived::Nothing);
    const QPointer<RapikoHomeState> guard(this);
    // The worker holds its own shared pointer, so a folder change during the wait cannot free what
    // it reads. The comparison below tells whether the catalog was replaced.
    const std::shared_ptr<const FileCatalog> catalog = m_catalog;
    const QSet<QString> extensions = searchExtensions(fileKindFromString(next.fileKind));
    // Built before the wait: g++ 12 mishandles temporaries that live across one.
    QFuture<std::pair<SearchInputs, ShownList>> work = QtConcurrent::run(
        [catalog, extensions](SearchInputs inputs, const std::optional<QString> &text) {
            if (text)
                inputs = withFieldText(std::move(inputs), *text, extensions);
            ShownList list = workOut(*catalog, inputs);
            return std::make_pair(std::move(inputs), std::move(list));
        },
        std::move(next), std::move(fieldText));
    auto [inputs, list] = co_await work;
    // Stale answers end here: either the screen is gone, or a newer edit or folder has bumped the
    // generation.
    if (!guard || generation != m_searchGeneration)
        co_return;
    // A sort run that moved files meanwhile leaves the list to be worked out again.
    if (catalog != m_catalog) {
        // Reruns with the inputs as returned, the field text already turned into names, so only
        // the matching is repeated.
        QCoro::Task<> again = applySearch(std::move(inputs));
        co_await std::move(again);
        co_return;
    }
    m_isSearching = false;
    commitSearch(std::move(inputs), std::move(list));
}

// Stores the inputs as the new fields and the list as the derived values, then announces both in
// one changed().
void RapikoHomeState::commitSearch(SearchInputs inputs, ShownList list)
{
    _fileKind = std::move(inputs.fileKind);
    _fileType = std::move(inputs.fileType);
    _searchNames = std::move(inputs.searchNames);
    // The program's own change of the field comes back from it as an edit, which must be let pass.
    const bool clearsField = inputs.searchText != _searchController;
    _searchController = std::move(inputs.searchText);
    setShownList(std::move(list));
    // Example: names found in pasted text leave searchText empty, so clearsField is true and the
    // field's echo of its emptied text is not taken as an edit. When the text is unchanged, the
    // flag stays off.
    _suppressSearchUpdate = clearsField;
    commit(Derived::Nothing);
    _suppressSearchUpdate = false;
}

QCoro::Task<> RapikoHomeState::updateSearch(const QString &text)
{
    // Returns here while the program is setting the field itself, so that echo starts no new
    // search.
    if (_suppressSearchUpdate)
        co_return;
    // Made before the wait: g++ 12 mishandles temporaries that live across one.
    QCoro::Task<> applying = applySearch(searchInputs(), text);
    co_await std::move(applying);
}

// The clipboard text replaces the clamped selection, and the result goes to updateSearch as an
// edit. An empty clipboard changes nothing and returns the selection's end. Example: field "ab",
// selection 2..2, clipboard "x.jpg y.jpg": the search gets "abx.jpg y.jpg" and the cursor goes to
// 13.
int RapikoHomeState::_pasteIntoSearch(const QString &fieldText, int selectionStart, int selectionEnd)
{
    const QString pasted = QGuiApplication::clipboard()->text();
    const qsizetype start
        = std::clamp<qsizetype>(std::min(selectionStart, selectionEnd), 0, fieldText.size());
    const qsizetype end
        = std::clamp<qsizetype>(std::max(selectionStart, selectionEnd), start, fieldText.size());
    if (pasted.isEmpty())
        return int(end);
    // The task is not awaited, so the cursor position is returned without waiting for the search.
    updateSearch(fieldText.first(start) + pasted + fieldText.sliced(end));
    return int(start + pasted.size());
}

QCoro::Task<> RapikoHomeState::removeSearchName(const QString &name)
{
    // Ignored during a worker search, and for a name that is not in the list.
    if (m_isSearching || !_searchNames.contains(name))
        co_return;
    SearchInputs next = searchInputs();
    // removeAll drops every copy of the name.
    next.searchNames.removeAll(name);
    QCoro::Task<> applying = applySearch(std::move(next));
    co_await std::move(applying);
}

// ---- what the view shows ----

QString RapikoHomeState::statusLine() const
{
    // A status message set by a scan or a run takes precedence; otherwise the line gives the
    // folder's file count.
    if (_statusMessage)
        return *_statusMessage;
    const QString n = countText(_files.size());
    return t(n + QStringLiteral(" berkas ditemukan"), n + QStringLiteral(" files found"));
}

QString RapikoHomeState::countsLine() const
{
    // Example in English: 40 shown and 3 selected give "40 files · 3 selected". The selected count
    // includes paths hidden by the filters.
    const QString shown = countText(m_shown.size());
    const QString selected = countText(_selectedPaths.size());
    return t(shown + QStringLiteral(" berkas \u00B7 ") + selected + QStringLiteral(" dipilih"),
        shown + QStringLiteral(" files \u00B7 ") + selected + QStringLiteral(" selected"));
}

QString RapikoHomeState::selectAllText() const
{
    return m_allShownSelected ? t(QStringLiteral("Bersihkan pilihan"), QStringLiteral("Clear selection"))
                              : t(QStringLiteral("Pilih semua"), QStringLiteral("Select all"));
}

QString RapikoHomeState::selectAllIcon() const
{
    return m_allShownSelected ? QStringLiteral("deselect") : QStringLiteral("select_all");
}

QVariantList RapikoHomeState::kindOptions() const
{
    return { option(QStringLiteral("photos"), t(QStringLiteral("Foto"), QStringLiteral("Photos")),
                 QStringLiteral("image")),
        option(QStringLiteral("documents"), t(QStringLiteral("Dokumen"), QStringLiteral("Documents")),
            QStringLiteral("description")),
        option(QStringLiteral("all"), t(QStringLiteral("Semua"), QStringLiteral("All")), QString()) };
}

QVariantList RapikoHomeState::formatOptions() const
{
    // The first entry is "all"; the kind's extensions follow, with their upper-cased form as the
    // label.
    QVariantList options { QVariantMap { { QStringLiteral("value"), QStringLiteral("all") },
        { QStringLiteral("text"), t(QStringLiteral("Semua format"), QStringLiteral("All formats")) } } };
    for (const QString &extension : _availableExtensions()) {
        options.append(QVariantMap {
            { QStringLiteral("value"), extension }, { QStringLiteral("text"), extension.toUpper() } });
    }
    return options;
}

QString RapikoHomeState::currentFormat() const
{
    // A format the current kind does not offer is reported as all, so the picker always has a
    // matching entry.
    return _availableExtensions().contains(_fileType) ? _fileType : QStringLiteral("all");
}

QVariantList RapikoHomeState::sortModeOptions() const
{
    return { option(QStringLiteral("move"), t(QStringLiteral("Pindahkan"), QStringLiteral("Move")),
                 QStringLiteral("drive_file_move")),
        option(QStringLiteral("copy"), t(QStringLiteral("Salin"), QStringLiteral("Copy")),
            QStringLiteral("content_copy")) };
}

QString RapikoHomeState::moreChipsText() const
{
    // A result of zero or less means every name has a chip, and the text is then empty.
    const qsizetype more = _searchNames.size() - m_searchChips.size();
    if (more <= 0)
        return QString();
    const QString n = countText(more);
    return t(QStringLiteral("+") + n + QStringLiteral(" nama lagi"),
        QStringLiteral("+") + n + QStringLiteral(" more"));
}

QString RapikoHomeState::summaryLine() const
{
    const QString found = countText(m_shown.size());
    const QString missing = countText(m_missing.size());
    return t(found + QStringLiteral(" file ditemukan \u00B7 ") + missing
            + QStringLiteral(" nama file tidak ditemukan"),
        found + QStringLiteral(" files found \u00B7 ") + missing + QStringLiteral(" file names not found"));
}

QString RapikoHomeState::missingNamesLine() const
{
    if (m_missing.isEmpty())
        return QString();
    // Two lines show a few hundred characters: the join stops well past that.
    constexpr qsizetype longerThanShown = 2000;
    QString line = t(QStringLiteral("Nama tidak ditemukan: "), QStringLiteral("Names not found: "));
    // The loop stops after the first name that takes the line past the limit, so at most one
    // name's length runs over it.
    for (qsizetype i = 0; i < m_missing.size() && line.size() <= longerThanShown; ++i) {
        if (i > 0)
            line += QStringLiteral(", ");
        line += m_missing[i];
    }
    if (line.size() > longerThanShown) {
        // If character 2000 is a high surrogate, keeping it would leave half a pair, so the cut
        // falls at 1999 before the ellipsis is added.
        line.truncate(line.at(longerThanShown - 1).isHighSurrogate() ? longerThanShown - 1 : longerThanShown);
        line += u'\u2026';
    }
    return line;
}

QString RapikoHomeState::runText() const
{
    // Any mode other than copy reads as move.
    const bool copy = _sortMode == u"copy";
    if (_isProcessing) {
        return copy ? t(QStringLiteral("Menyalin\u2026"), QStringLiteral("Copying\u2026"))
                    : t(QStringLiteral("Memindahkan\u2026"), QStringLiteral("Moving\u2026"));
    }
    return copy ? t(QStringLiteral("Salin Pilihan"), QStringLiteral("Copy Selected"))
                : t(QStringLiteral("Pindahkan Pilihan"), QStringLiteral("Move Selected"));
}

QString RapikoHomeState::runIcon() const
{
    return _sortMode == u"copy" ? QStringLiteral("content_copy") : QStringLiteral("drive_file_move");
}

} // namespace Rapiko

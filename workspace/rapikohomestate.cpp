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

#include <QCoro/QCoroFuture>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <variant>

namespace Rapiko {

namespace {

QString countText(qsizetype n)
{
    return QString::number(n);
}

QVariantMap option(const QString &value, const QString &text, const QString &iconName)
{
    return { { QStringLiteral("value"), value }, { QStringLiteral("text"), text },
        { QStringLiteral("iconName"), iconName } };
}

// A scan's outcome as it crosses back from the worker: the listing or the failure's description.
using ScanOutcome = std::variant<FolderScan, QString>;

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
    if (english == m_isEnglish)
        return;
    m_isEnglish = english;
    commit(Derived::Nothing);
}

// ---- the one state-change step ----

FileFilter RapikoHomeState::currentFilter() const
{
    return { fileKindFromString(_fileKind), _fileType, _searchController, _searchNames };
}

void RapikoHomeState::commit(Derived what)
{
    if (what == Derived::Everything) {
        // Each needs a pass over every file's key: with names, the two passes run side by side.
        QFuture<QStringList> missing;
        if (!_searchNames.isEmpty())
            missing = QtConcurrent::run(
                &FileCatalog::missingSearchNames, &m_catalog, fileKindFromString(_fileKind), _searchNames);
        m_shown = m_catalog.filtered(currentFilter());
        m_missing = _searchNames.isEmpty() ? QStringList() : missing.takeResult();
        m_searchChips = chipsOf(_searchNames, m_missing);
        m_shownFiles->setPaths(m_shown);
        recountShownSelected();
    }
    Q_EMIT changed();
}

void RapikoHomeState::recountShownSelected()
{
    m_allShownSelected = !m_shown.isEmpty() && _selectedPaths.size() >= m_shown.size()
        && std::all_of(m_shown.cbegin(), m_shown.cend(),
            [this](const QString &path) { return _selectedPaths.contains(path); });
}

// ---- choosing and scanning the source folder ----

void RapikoHomeState::_chooseFolder()
{
    chooseFolder();
}

QCoro::Task<> RapikoHomeState::chooseFolder()
{
    // The coroutine holds a raw this: after every wait the guard says whether the screen is still there.
    const QPointer<RapikoHomeState> guard(this);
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
        const QString initialFolder
            = co_await QtConcurrent::run(pickerStartFolder, remembered.value_or(QString()));
        if (!guard)
            co_return;

        const std::optional<QString> chosen = co_await picker->chooseFolder(
            t(QStringLiteral("Pilih folder sumber"), QStringLiteral("Choose a source folder")),
            initialFolder);
        if (!guard || !chosen)
            co_return;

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

        ScanOutcome outcome = co_await QtConcurrent::run(scanOffThread, m_lister, *chosen);
        if (!guard)
            co_return;
        if (auto *failure = std::get_if<QString>(&outcome))
            throw PlatformError(failure->toStdString());
        auto &scan = std::get<FolderScan>(outcome);
        applyScan(*chosen, std::move(scan.files), std::move(scan.catalog));
    } catch (const std::exception &error) {
        if (guard) {
            _showMessage(
                t(QStringLiteral("Tidak dapat membuka folder: "), QStringLiteral("Could not open folder: "))
                + QString::fromUtf8(error.what()));
        }
    }
}

void RapikoHomeState::applyScan(const QString &folder, QStringList files, FileCatalog catalog)
{
    const qsizetype count = files.size();
    _sourceFolder = folder;
    _files = std::move(files);
    m_catalog = std::move(catalog);
    _selectedPaths.clear();
    _folderNameController.clear();
    _searchNames.clear();
    _statusMessage = t(countText(count) + QStringLiteral(" berkas siap disortir."),
        countText(count) + QStringLiteral(" files ready to sort."));
    // Not a user edit: the echo of the cleared field must not run the name search.
    _suppressSearchUpdate = true;
    _searchController.clear();
    commit(Derived::Everything);
    _suppressSearchUpdate = false;
}

void RapikoHomeState::_showMessage(const QString &text)
{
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
    const qsizetype row = m_shown.indexOf(path);
    if (row < 0)
        return;
    if (!(selected ? _selectedPaths.insert(path) : _selectedPaths.remove(path)))
        return;
    recountShownSelected();
    m_shownFiles->selectionChanged(row);
    commit(Derived::Selection);
}

void RapikoHomeState::_setFileKind(const QString &value)
{
    _fileKind = value;
    _fileType = QStringLiteral("all");
    commit(Derived::Everything);
}

void RapikoHomeState::_setFileType(const QString &value)
{
    _fileType = value;
    commit(Derived::Everything);
}

void RapikoHomeState::_setSortMode(const QString &value)
{
    if (_isProcessing)
        return;
    _sortMode = value;
    commit(Derived::Nothing);
}

void RapikoHomeState::setFolderName(const QString &text)
{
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
    return m_catalog.nameHasMatch(fileKindFromString(_fileKind), name);
}

const QStringList &RapikoHomeState::_missingSearchNames() const
{
    return m_missing;
}

void RapikoHomeState::_updateSearch(const QString &text)
{
    if (_suppressSearchUpdate)
        return;
    static const auto hasSeparator = [](const QString &value) {
        return std::any_of(
            value.cbegin(), value.cend(), [](QChar c) { return Patterns::isSeparator(c.unicode()); });
    };
    _searchNames = hasSeparator(text) ? detectFileNames(text, _searchExtensions()) : QStringList();
    _searchController = text;
    if (_searchNames.isEmpty()) {
        commit(Derived::Everything);
        return;
    }
    // The names stay as chips and the pasted text leaves the field, in the same step.
    _suppressSearchUpdate = true;
    _searchController.clear();
    commit(Derived::Everything);
    _suppressSearchUpdate = false;
}

void RapikoHomeState::_removeSearchName(const QString &name)
{
    if (_searchNames.removeAll(name) == 0)
        return;
    commit(Derived::Everything);
}

// ---- what the view shows ----

QString RapikoHomeState::statusLine() const
{
    if (_statusMessage)
        return *_statusMessage;
    const QString n = countText(_files.size());
    return t(n + QStringLiteral(" berkas ditemukan"), n + QStringLiteral(" files found"));
}

QString RapikoHomeState::countsLine() const
{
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
    return _availableExtensions().contains(_fileType) ? _fileType : QStringLiteral("all");
}

QVariantList RapikoHomeState::sortModeOptions() const
{
    return { option(QStringLiteral("move"), t(QStringLiteral("Pindahkan"), QStringLiteral("Move")),
                 QStringLiteral("drive_file_move")),
        option(QStringLiteral("copy"), t(QStringLiteral("Salin"), QStringLiteral("Copy")),
            QStringLiteral("content_copy")) };
}

QVariantList RapikoHomeState::chipsOf(const QStringList &names, const QStringList &missingNames)
{
    const QSet<QString> missing(missingNames.cbegin(), missingNames.cend());
    QVariantList chips;
    chips.reserve(names.size());
    for (const QString &name : names) {
        chips.append(QVariantMap {
            { QStringLiteral("name"), name }, { QStringLiteral("matched"), !missing.contains(name) } });
    }
    return chips;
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
    return t(QStringLiteral("Nama tidak ditemukan: "), QStringLiteral("Names not found: "))
        + m_missing.join(QStringLiteral(", "));
}

QString RapikoHomeState::runText() const
{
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

/*
 * Lists a folder off the interface thread and keeps its files, catalog, companion index and
 * companion labels. chooseFolder reads the remembered folder, asks the picker, then hands the
 * choice to openFolder, which checks the folder exists, remembers it, scans it on a worker and
 * adopts the result before emitting opened. relist scans the same path again and drops the result
 * if another folder opened meanwhile, while removeFiles rebuilds the catalog and companions from
 * the trimmed list without scanning. Each coroutine checks a QPointer guard after each wait, and
 * failures become messages instead of escaping.
 */
#include "sourcefolder.h"

#include "appstate.h"
#include "companionlabels.h"
#include "folderlister.h"
#include "folderpicker.h"
#include "folderscan.h"
#include "messagequeue.h"
#include "platformerror.h"
#include "preferencesstore.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <variant>

namespace Rapiko {

namespace {

// A scan's outcome as it crosses back from the worker: the listing or the failure's description.
using ScanOutcome = std::variant<FolderScan, QString>;

// Exceptions are caught on the worker and returned as their description, so a failure crosses back
// as a value; the caller rethrows it on the interface thread.
ScanOutcome scanOffThread(const std::shared_ptr<const FolderLister> &lister, const QString &folder)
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

SourceFolder::SourceFolder(const HomeServices &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
    // A default lister when none was given, so the scans below have one to dereference.
    if (!m_services.lister)
        m_services.lister = std::make_shared<DirectoryLister>();
}

void SourceFolder::showMessage(const KeptText &text)
{
    if (m_services.messages)
        m_services.messages->show(text);
}

QCoro::Task<> SourceFolder::chooseFolder()
{
    // The coroutine holds a raw this: after every wait the guard says whether the screen is still there.
    const QPointer<SourceFolder> guard(this);
    FolderPicker *picker = m_services.folderPicker;
    PreferencesStore *store = m_services.preferences;
    // With no picker, choosing does nothing and shows no message.
    if (!picker)
        co_return;
    std::optional<QString> chosen;
    try {
        std::optional<QString> remembered;
        if (store)
            remembered = co_await store->text(lastSourceFolderKey);
        if (!guard)
            co_return;
        // An empty string is passed when nothing was remembered or there is no preferences store.
        const QString initialFolder
            = co_await QtConcurrent::run(pickerStartFolder, remembered.value_or(QString()));
        if (!guard)
            co_return;

        chosen = co_await picker->chooseFolder(tr("Choose a source folder"), initialFolder);
    } catch (const std::exception &error) {
        if (guard)
            showOpenFailure(error);
        co_return;
    }
    // A cancelled picker leaves chosen empty, and nothing is opened.
    if (guard && chosen)
        co_await openFolder(*chosen);
}

QCoro::Task<> SourceFolder::openFolder(QString folder)
{
    const QPointer<SourceFolder> guard(this);
    PreferencesStore *store = m_services.preferences;
    try {
        const bool exists = co_await QtConcurrent::run(isFolder, folder);
        if (!guard)
            co_return;
        // A missing folder leaves the current folder, its path and its files as they were.
        if (!exists) {
            showMessage(KeptText::of<SourceFolder>(QT_TR_NOOP("Folder not found.")));
            co_return;
        }

        // Remembered before the listing, so a folder whose listing fails is still where the picker opens.
        if (store)
            co_await store->setText(lastSourceFolderKey, folder);
        if (!guard)
            co_return;

        ScanOutcome outcome = co_await QtConcurrent::run(scanOffThread, m_services.lister, folder);
        if (!guard)
            co_return;
        // Rethrown so the catch below shows the same message as any other open failure.
        if (auto *failure = std::get_if<QString>(&outcome))
            throw PlatformError(failure->toStdString());
        // The path changes only after a successful scan, so a failed open keeps the previous
        // folder.
        m_path = folder;
        adopt(std::move(std::get<FolderScan>(outcome)));
        Q_EMIT opened();
    } catch (const std::exception &error) {
        if (guard)
            showOpenFailure(error);
    }
}

QCoro::Task<> SourceFolder::relist()
{
    if (!m_path)
        co_return;
    const QPointer<SourceFolder> guard(this);
    const QString folder = *m_path;
    try {
        ScanOutcome outcome = co_await QtConcurrent::run(scanOffThread, m_services.lister, folder);
        // Another folder opened meanwhile: its files stand.
        if (!guard || m_path != folder)
            co_return;
        if (auto *failure = std::get_if<QString>(&outcome))
            throw PlatformError(failure->toStdString());
        adopt(std::move(std::get<FolderScan>(outcome)));
        Q_EMIT relisted();
    } catch (const std::exception &error) {
        if (guard)
            showOpenFailure(error);
    }
}

void SourceFolder::adopt(FolderScan &&scan)
{
    m_files = std::move(scan.files);
    // Wrapped in shared pointers to const, so whoever holds the old catalog keeps a valid snapshot
    // when a later listing replaces it.
    m_catalog = std::make_shared<const FileCatalog>(std::move(scan.catalog));
    m_companions = std::make_shared<const CompanionIndex>(std::move(scan.companions));
    m_companionLabels = std::move(scan.companionLabels);
}

void SourceFolder::showOpenFailure(const std::exception &error)
{
    showMessage(KeptText::of<SourceFolder>(QT_TR_NOOP("Could not open folder: %1"))
                    .arg(QString::fromUtf8(error.what())));
}

void SourceFolder::removeFiles(const QSet<QString> &paths)
{
    // An empty set returns early and keeps the existing catalog without a rebuild.
    if (paths.isEmpty())
        return;
    // Removing 2 of 10 paths leaves 8 files; the catalog, companion index and labels are then all
    // rebuilt from those 8.
    m_files.removeIf([&paths](const QString &path) { return paths.contains(path); });
    m_catalog = std::make_shared<const FileCatalog>(m_files);
    m_companions = std::make_shared<const CompanionIndex>(companionIndexOf(m_files));
    m_companionLabels = Rapiko::companionLabels(*m_companions);
}

} // namespace Rapiko

// The sort run of the home state: checks, the question, the run off the interface thread, one final step.

#include "destinationnaming.h"
#include "rapikohomestate.h"
#include "runreport.h"

#include <QCoro/QCoroFuture>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace Rapiko {

namespace {

RunQuestion questionFor(const Bilingual &texts, SortMode mode, const QString &folderName)
{
    const QString quoted = u'"' + folderName + QStringLiteral("\".");
    if (mode == SortMode::Copy) {
        return { texts.t(QStringLiteral("Salin berkas?"), QStringLiteral("Copy files?")),
            texts.t(QStringLiteral("Berkas terpilih akan disalin ke folder "),
                QStringLiteral("Selected files will be copied to "))
                + quoted,
            texts.t(QStringLiteral("Batal"), QStringLiteral("Cancel")),
            texts.t(QStringLiteral("Salin"), QStringLiteral("Copy")) };
    }
    return { texts.t(QStringLiteral("Pindahkan berkas?"), QStringLiteral("Move files?")),
        texts.t(QStringLiteral("Berkas terpilih akan dipindahkan ke folder "),
            QStringLiteral("Selected files will be moved to "))
            + quoted,
        texts.t(QStringLiteral("Batal"), QStringLiteral("Cancel")),
        texts.t(QStringLiteral("Pindahkan"), QStringLiteral("Move")) };
}

} // namespace

QCoro::Task<> RapikoHomeState::processSelected()
{
    // The coroutine holds a raw this: after every wait the guard says whether the screen is still there.
    const QPointer<RapikoHomeState> guard(this);
    const SortMode mode = _sortMode == u"copy" ? SortMode::Copy : SortMode::Move;
    const QString typedName = _folderNameController.trimmed();
    if (!_sourceFolder || _selectedPaths.isEmpty() || _isProcessing)
        co_return;
    const QString folderName = sanitizeFolderName(typedName);
    if (folderName.isEmpty()) {
        _showMessage(t(QStringLiteral("Masukkan nama folder yang valid."),
            QStringLiteral("Enter a valid folder name.")));
        co_return;
    }
    // Later ticks, filters or another folder do not change what this run handles.
    QStringList snapshot;
    for (const QString &path : std::as_const(_files)) {
        if (_selectedPaths.contains(path))
            snapshot.append(path);
    }
    const QString destination = *_sourceFolder + u'/' + folderName;
    // Kept for the whole run, even if the state is given other operations meanwhile.
    const std::shared_ptr<FileOperations> operations = m_fileOperations;

    try {
        // Everything a wait needs is made before it: g++ 12 can destroy temporaries of an awaited
        // expression twice.
        QFuture<Existence> existenceTest = QtConcurrent::run(
            [operations, destination] { return operations->directoryExists(destination); });
        const Existence existing = co_await existenceTest;
        if (!guard)
            co_return;
        if (!existing.result.ok()) {
            failRun(mode, existing.result.description());
            co_return;
        }
        if (existing.exists) {
            _showMessage(t(QStringLiteral("Folder tujuan sudah ada."),
                QStringLiteral("Destination folder already exists.")));
            co_return;
        }

        RunQuestion question = questionFor(texts(), mode, folderName);
        const bool confirmed = co_await m_confirmation->confirm(std::move(question));
        if (!guard || !confirmed)
            co_return;

        _isProcessing = true;
        commit(Derived::Nothing);
        QFuture<SortRunOutcome> running
            = startSortRun(operations, SortRunRequest { mode, *_sourceFolder, folderName, snapshot });
        const SortRunOutcome outcome = co_await running;
        if (!guard)
            co_return;
        if (!outcome.destinationFolder.ok()) {
            failRun(mode, outcome.destinationFolder.description());
            co_return;
        }
        finishRun(mode, outcome);
    } catch (const std::exception &error) {
        if (guard)
            failRun(mode, QString::fromLocal8Bit(error.what()));
    }
}

void RapikoHomeState::finishRun(SortMode mode, const SortRunOutcome &outcome)
{
    const QStringList &succeeded = outcome.succeeded;
    const bool filesLeft = mode == SortMode::Move && !succeeded.isEmpty();
    if (filesLeft) {
        const QSet<QString> moved(succeeded.cbegin(), succeeded.cend());
        _files.removeIf([&moved](const QString &path) { return moved.contains(path); });
        m_catalog = std::make_shared<const FileCatalog>(_files);
    }
    _selectedPaths.clear();
    _isProcessing = false;
    const TextPair result = runResultText(mode, outcome);
    _statusMessage = t(result.indonesian, result.english);
    if (!succeeded.isEmpty())
        _folderNameController.clear();
    // The ticks go; a move takes its files out of the list, which is worked out again like any search
    // (a search under way does so itself when it lands).
    recountShownSelected();
    m_shownFiles->selectionChanged();
    if (filesLeft && !m_isSearching) {
        applySearch(searchInputs());
        return;
    }
    commit(Derived::Selection);
}

void RapikoHomeState::failRun(SortMode mode, const QString &description)
{
    if (std::exchange(_isProcessing, false))
        commit(Derived::Nothing);
    _showMessage(
        (mode == SortMode::Copy ? t(QStringLiteral("Penyalinan gagal: "), QStringLiteral("Copy failed: "))
                                : t(QStringLiteral("Pemindahan gagal: "), QStringLiteral("Move failed: ")))
        + description);
}

} // namespace Rapiko

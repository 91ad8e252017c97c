/*
 * Runs a copy or move of the selected files into a new subfolder, and finishes, undoes or leaves
 * runs that a journal shows unfinished. processSelected snapshots the selection, tests the
 * destination and finds companions on worker threads, asks the confirmation service, then starts a
 * journaled run whose worker writes progress into a shared atomic that a 100 ms timer polls.
 * finish stores the result in m_lastRun and the status line, and the run's journal becomes the
 * undo journal until a new run or a folder opening drops it. Each coroutine keeps a QPointer guard
 * and returns if the object died during an await.
 */
#include "sortrunner.h"

#include "appstate.h"
#include "destinationnaming.h"
#include "fileselection.h"
#include "journaledoperations.h"
#include "messagequeue.h"
#include "namesearch.h"
#include "pathselection.h"
#include "runconfirmation.h"
#include "runreport.h"
#include "sourcefolder.h"
#include "undoreport.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

namespace Rapiko {

namespace {

// Builds the confirmation texts; when fewer files are shown than taken it adds a confirm-all label
// and, if any are shown, a shown-only choice. For 10 taken and 3 shown: the detail says 7 are not
// shown, the default answer is ShownOnly and the shown-only text names 3.
RunQuestion questionFor(const Bilingual &texts, SortRunner::Mode mode, const QString &folderName,
    qsizetype taken, qsizetype shown)
{
    const QString quoted = u'"' + folderName + QStringLiteral("\".");
    const bool copy = mode == SortRunner::Copy;
    const TextPair n = countText(taken);
    TextPair detail = n
        + (copy ? TextPair { QStringLiteral(" berkas akan disalin"), QStringLiteral(" files will be copied") }
                : TextPair {
                    QStringLiteral(" berkas akan dipindahkan"), QStringLiteral(" files will be moved") });
    // Only when fewer are shown than taken does the detail count the hidden ones; otherwise it
    // simply ends the sentence.
    if (shown < taken) {
        detail = detail + TextPair { QStringLiteral(", "), QStringLiteral(", ") } + countText(taken - shown)
            + TextPair { QStringLiteral(" di antaranya tidak tampil di daftar."),
                  QStringLiteral(" of them not shown in the list.") };
    } else {
        detail = detail + TextPair { QStringLiteral("."), QStringLiteral(".") };
    }
    RunQuestion question { copy ? texts.t(QStringLiteral("Salin berkas?"), QStringLiteral("Copy files?"))
                                : texts.t(QStringLiteral("Pindahkan berkas?"), QStringLiteral("Move files?")),
        (copy ? texts.t(QStringLiteral("Berkas terpilih akan disalin ke folder "),
             QStringLiteral("Selected files will be copied to "))
              : texts.t(QStringLiteral("Berkas terpilih akan dipindahkan ke folder "),
                  QStringLiteral("Selected files will be moved to ")))
            + quoted,
        detail.chosen(texts.isEnglish()), texts.t(QStringLiteral("Batal"), QStringLiteral("Cancel")),
        copy ? texts.t(QStringLiteral("Salin"), QStringLiteral("Copy"))
             : texts.t(QStringLiteral("Pindahkan"), QStringLiteral("Move")),
        {} };
    if (shown < taken) {
        // Return takes only what the person sees; with nothing shown, it takes nothing. The run of every
        // file says how many it takes.
        question.takesHiddenFiles = true;
        question.defaultAnswer = shown > 0 ? RunAnswer::ShownOnly : RunAnswer::No;
        question.confirmText = copy
            ? texts.t(QStringLiteral("Salin semua ") + n.indonesian, QStringLiteral("Copy all ") + n.english)
            : texts.t(
                QStringLiteral("Pindahkan semua ") + n.indonesian, QStringLiteral("Move all ") + n.english);
    }
    // The shown-only choice needs at least one shown file, so with zero shown its text stays
    // unset.
    if (shown > 0 && shown < taken) {
        const TextPair m = countText(shown);
        question.shownOnlyText
            = texts.t(QStringLiteral("Hanya ") + m.indonesian + QStringLiteral(" yang tampil"),
                QStringLiteral("Only the ") + m.english + QStringLiteral(" shown"));
    }
    return question;
}

using CompanionGroups = QHash<QString, QList<CompanionIndex::Companion>>;

// The companions the run could bring: those of every file taken, and of only the shown ones when the
// question offers that.
struct Offered
{
    // Companions of every file taken.
    CompanionGroups all;
    // Companions of the shown files only; left empty unless some, but fewer than all, taken files
    // are shown.
    CompanionGroups shownOnly;
};

// The groups with only the kinds the person chose.
CompanionGroups chosenCompanions(CompanionGroups groups, const RunAnswer &answer)
{
    // Drops each companion whose kind the answer declined, sidecars by bringSidecars and every
    // other kind by bringTwins, then erases files left with no companion so the run gets only
    // non-empty groups.
    for (auto it = groups.begin(); it != groups.end();) {
        it->removeIf([&answer](const CompanionIndex::Companion &companion) {
            return companion.kind == CompanionIndex::Kind::Sidecar ? !answer.bringSidecars
                                                                   : !answer.bringTwins;
        });
        // erase returns the next iterator, so the loop steps forward itself only when nothing was
        // erased.
        it = it->isEmpty() ? groups.erase(it) : std::next(it);
    }
    return groups;
}

// The choices to bring the companions along, each with its count; none for a kind there is none of.
void offerCompanions(RunQuestion &question, const Bilingual &texts, const CompanionGroups &groups)
{
    // Counts across every file's group; a label is set only for a kind counted above zero, so an
    // unset label means there was none of that kind.
    qsizetype sidecars = 0;
    qsizetype twins = 0;
    for (const QList<CompanionIndex::Companion> &companions : groups) {
        for (const CompanionIndex::Companion &companion : companions)
            ++(companion.kind == CompanionIndex::Kind::Sidecar ? sidecars : twins);
    }
    if (sidecars > 0) {
        const TextPair n = countText(sidecars);
        question.sidecarsText = texts.t(
            QStringLiteral("Bawa hasil editnya (") + n.indonesian + QStringLiteral(" berkas sidecar)"),
            QStringLiteral("Bring their edits (") + n.english + QStringLiteral(" sidecar files)"));
    }
    if (twins > 0) {
        const TextPair n = countText(twins);
        question.twinsText
            = texts.t(QStringLiteral("Bawa format lainnya (") + n.indonesian + QStringLiteral(" berkas)"),
                QStringLiteral("Bring their other formats (") + n.english + QStringLiteral(" files)"));
    }
}

// Packs one mode choice for QML; name is the enum key in lower case, so Copy gives "copy".
QVariantMap option(SortRunner::Mode value, const QString &text, const QString &iconName)
{
    return { { QStringLiteral("value"), value }, { QStringLiteral("text"), text },
        { QStringLiteral("iconName"), iconName },
        { QStringLiteral("name"),
            QString::fromLatin1(QMetaEnum::fromType<SortRunner::Mode>().valueToKey(value)).toLower() } };
}

} // namespace

SortRunner::SortRunner(const HomeServices &services, const SourceFolder &folder,
    const FileSelection &selection, const NameSearch &search, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_folder(folder)
    , m_selection(selection)
    , m_search(search)
{
    // Falls back to a default FileOperations so every later use can dereference it.
    if (!m_services.fileOperations)
        m_services.fileOperations = std::make_shared<FileOperations>();
    // Every shown text is chosen from a language pair when read, so a language switch only
    // re-emits change signals; outcome and interrupted texts only when they exist.
    connect(m_services.language, &AppState::isEnglishChanged, this, [this] {
        Q_EMIT modeOptionsChanged();
        Q_EMIT runLabelChanged();
        Q_EMIT statusLineChanged();
        if (m_lastRun)
            Q_EMIT outcomeChanged();
        if (m_interrupted)
            Q_EMIT interruptedChanged();
    });
    connect(&selection, &FileSelection::countsChanged, this, &SortRunner::runEnabledChanged);
    // The worker never signals progress; this poll reads the shared counter every 100 ms and emits
    // progressed only when the value moved, as a fraction from 0 to 1.
    m_progressPoll.setInterval(100);
    connect(&m_progressPoll, &QTimer::timeout, this, [this] {
        const int hundredths = m_runHundredths->load(std::memory_order_relaxed);
        if (std::exchange(m_progressTold, hundredths) != hundredths)
            Q_EMIT progressed(hundredths / 100.0);
    });
    connect(&search, &NameSearch::isSearchingChanged, this, &SortRunner::runEnabledChanged);
}

QString SortRunner::t(const QString &indonesian, const QString &english) const
{
    return m_services.language->t(indonesian, english);
}

void SortRunner::showMessage(const QString &text)
{
    if (m_services.messages)
        m_services.messages->show(text);
}

bool SortRunner::runEnabled() const
{
    // A run waits for the name search to end and needs at least one selected file.
    return !m_isProcessing && !m_search.isSearching() && m_selection.selectedCount() > 0;
}

void SortRunner::setMode(Mode mode)
{
    // The mode cannot change during a run, so runText keeps naming the mode that is running.
    if (m_isProcessing || mode == m_mode)
        return;
    m_mode = mode;
    Q_EMIT modeChanged();
    Q_EMIT runLabelChanged();
}

void SortRunner::setFolderName(const QString &name)
{
    if (name == m_folderName)
        return;
    m_folderName = name;
    Q_EMIT folderNameChanged();
}

// Clears the typed name and sets the ready line; the last outcome and undo journal are dropped
// unless that outcome was recorded while no folder was open, which spares it this one opening.
// Then a journal scan starts without being awaited.
void SortRunner::folderOpened(qsizetype fileCount)
{
    setFolderName(QString());
    setStatusLine(countText(fileCount)
        + TextPair { QStringLiteral(" berkas siap disortir."), QStringLiteral(" files ready to sort.") });
    if (!std::exchange(m_outcomeOutlivesOpening, false)) {
        if (std::exchange(m_lastRun, std::nullopt))
            Q_EMIT outcomeChanged();
        // setUndoJournal deletes the old journal file, so the previous run can no longer be undone
        // after a reopening.
        setUndoJournal({});
    }
    // The empty callback only lets the scan task run to its end without anyone awaiting it.
    QCoro::connect(checkInterrupted(), this, [] {});
}

void SortRunner::setProcessing(bool processing, bool undoing)
{
    // undoing holds only while processing, so runText shows the putting-back label only during an
    // undo.
    m_undoing = processing && undoing;
    // A repeat call with the same state returns here after updating m_undoing, emitting nothing.
    if (std::exchange(m_isProcessing, processing) == processing)
        return;
    if (processing) {
        // Reset before the poll starts so a previous run's 100 is not reported as the new run's
        // progress.
        m_runHundredths->store(0);
        m_progressTold = 0;
        m_progressPoll.start();
    } else {
        m_progressPoll.stop();
    }
    // A new run takes the place of the last one's outcome.
    if (processing && outcomeShown()) {
        m_outcomeShown = false;
        Q_EMIT outcomeChanged();
    }
    Q_EMIT isProcessingChanged();
    Q_EMIT runEnabledChanged();
    Q_EMIT runLabelChanged();
    Q_EMIT undoChanged();
}

void SortRunner::setStatusLine(TextPair line)
{
    if (line == m_statusLine)
        return;
    m_statusLine = std::move(line);
    Q_EMIT statusLineChanged();
}

const QString &SortRunner::statusLine() const
{
    return m_statusLine.chosen(m_services.language->isEnglish());
}

QString SortRunner::outcomeText() const
{
    return m_lastRun ? m_lastRun->placed.chosen(m_services.language->isEnglish()) : QString();
}

QString SortRunner::outcomeFailuresText() const
{
    return m_lastRun ? m_lastRun->failures.chosen(m_services.language->isEnglish()) : QString();
}

QStringList SortRunner::failedFiles() const
{
    return m_lastRun ? m_lastRun->failedFiles.chosen(m_services.language->isEnglish()) : QStringList();
}

void SortRunner::openDestination()
{
    if (!canOpenDestination())
        return;
    const QUrl folder = QUrl::fromLocalFile(m_lastRun->destination);
    // A missing opener counts as a failure and shows the same message.
    if (!m_services.openUrl || !m_services.openUrl(folder)) {
        showMessage(t(
            QStringLiteral("Folder tidak bisa dibuka."), QStringLiteral("The folder could not be opened.")));
    }
}

void SortRunner::dismissOutcome()
{
    if (!outcomeShown())
        return;
    m_outcomeShown = false;
    Q_EMIT outcomeChanged();
}

QCoro::Task<> SortRunner::processSelected()
{
    // The coroutine holds a raw this: after every wait the guard says whether the screen is still there.
    const QPointer<SortRunner> guard(this);
    // Mode and typed name are read before any await, so changes during the confirmation do not
    // affect this run.
    const Mode mode = m_mode;
    const QString typedName = m_folderName.trimmed();
    const PathSelection &selected = m_selection.paths();
    // Needs an open folder and a selection; a run already in progress ends the call.
    if (!m_folder.isOpen() || selected.isEmpty() || m_isProcessing)
        co_return;
    // sanitizeFolderName may reduce the trimmed name to empty, which stops the run with a message.
    const QString folderName = sanitizeFolderName(typedName);
    if (folderName.isEmpty()) {
        showMessage(t(QStringLiteral("Masukkan nama folder yang valid."),
            QStringLiteral("Enter a valid folder name.")));
        co_return;
    }
    QStringList snapshot;
    // Filtering the folder's listing rather than walking the selection keeps the snapshot in
    // folder order and leaves out selected paths that are not this folder's files.
    for (const QString &path : m_folder.files()) {
        if (selected.contains(path))
            snapshot.append(path);
    }
    // The shown list keeps the folder's order, so the shown part of the snapshot is in order too.
    QStringList shownSnapshot;
    for (const QString &path : m_search.shown()) {
        if (selected.contains(path))
            shownSnapshot.append(path);
    }
    const QString destination = m_folder.path() + u'/' + folderName;
    // Kept for the whole run, even if the services are replaced meanwhile.
    const std::shared_ptr<FileOperations> operations = m_services.fileOperations;
    const SortMode sortMode = mode == Copy ? SortMode::Copy : SortMode::Move;

    try {
        // Everything a wait needs is made before it: g++ 12 can destroy temporaries of an awaited
        // expression twice.
        QFuture<Existence> existenceTest = QtConcurrent::run(
            [operations, destination] { return operations->directoryExists(destination); });
        // Found meanwhile, off the interface thread: a whole folder may be ticked.
        QFuture<Offered> companionSearch
            = QtConcurrent::run([index = m_folder.companions(), snapshot, shownSnapshot] {
                  Offered offered { index->groups(snapshot, true, true), {} };
                  // The shown-only groups are worked out only when the question will offer that
                  // choice, the same test as in questionFor.
                  if (!shownSnapshot.isEmpty() && shownSnapshot.size() < snapshot.size())
                      offered.shownOnly = index->groups(shownSnapshot, true, true);
                  return offered;
              });
        // Both tasks are already running side by side, so awaiting one then the other waits only
        // as long as the slower one.
        const Existence existing = co_await existenceTest;
        Offered offered = co_await companionSearch;
        // Checked once after both awaits, before any member is touched.
        if (!guard)
            co_return;
        if (!existing.result.ok()) {
            fail(mode, existing.result.description());
            co_return;
        }
        if (existing.exists) {
            showMessage(t(QStringLiteral("Folder tujuan sudah ada."),
                QStringLiteral("Destination folder already exists.")));
            co_return;
        }

        if (!m_services.confirmation)
            co_return;
        RunQuestion question = questionFor(
            m_services.language->texts(), mode, folderName, snapshot.size(), shownSnapshot.size());
        // The counts offered are those of every taken file, even if the person then picks shown
        // only.
        offerCompanions(question, m_services.language->texts(), offered.all);
        const RunAnswer answer = co_await m_services.confirmation->confirm(std::move(question));
        if (!guard || answer.files == RunAnswer::No)
            co_return;
        // A ShownOnly answer with an empty shown snapshot falls back to every taken file.
        const bool shownOnly = answer.files == RunAnswer::ShownOnly && !shownSnapshot.isEmpty();
        if (shownOnly)
            snapshot = std::move(shownSnapshot);

        // The last run can no longer be taken back once another has begun.
        setUndoJournal({});
        // setProcessing hides the previous outcome and starts the progress poll.
        setProcessing(true);
        SortRunRequest request { sortMode, m_folder.path(), folderName, snapshot };
        request.companions = chosenCompanions(std::move(shownOnly ? offered.shownOnly : offered.all), answer);
        // The worker only writes a number; the interface thread reads it on its own time.
        request.progress = [hundredths = m_runHundredths](qsizetype done, qsizetype total) {
            // max with 1 avoids dividing by zero; 3 of 8 done stores 37.
            hundredths->store(int(done * 100 / std::max<qsizetype>(total, 1)), std::memory_order_relaxed);
        };
        QFuture<JournaledOutcome> running
            = startJournaledSortRun(operations, std::move(request), m_services.runJournalFolder);
        const JournaledOutcome result = co_await running;
        if (!guard) {
            // Nobody is left to offer the undo.
            if (!result.journalPath.isEmpty())
                QFile::remove(result.journalPath);
            co_return;
        }
        // A journal failure is only logged; the run's outcome is still shown.
        if (!result.journalError.isEmpty())
            qWarning("The run keeps no journal, so it cannot be undone: %s", qPrintable(result.journalError));
        if (!result.outcome.destinationFolder.ok()) {
            fail(mode, result.outcome.destinationFolder.description());
            co_return;
        }
        finish(mode, m_folder.path(), folderName, result.outcome);
        // Deletes any earlier journal file and makes this run's journal the one undoLastRun uses.
        setUndoJournal(result.journalPath);
    } catch (const std::exception &error) {
        // Exceptions from any awaited task end up here; once the object is gone they are dropped.
        if (guard)
            fail(mode, QString::fromLocal8Bit(error.what()));
    }
}

void SortRunner::finish(
    Mode mode, const QString &sourceFolder, const QString &folderName, const SortRunOutcome &outcome)
{
    const QString destination = sourceFolder + u'/' + folderName;
    // Companions count among the placed files, both for the total and for the finished signal.
    const QStringList placed = outcome.succeeded + outcome.companionsPlaced;
    const SortMode sortMode = mode == Copy ? SortMode::Copy : SortMode::Move;
    m_lastRun = LastRun { destination, placed.size(), placedText(sortMode, outcome, folderName),
        failuresText(outcome), failedFilesText(outcome) };
    m_outcomeShown = true;
    // An outcome reached with no folder open survives the next folderOpened once.
    m_outcomeOutlivesOpening = !m_folder.isOpen();
    setStatusLine(runResultText(sortMode, outcome));
    if (!placed.isEmpty())
        setFolderName(QString());
    setProcessing(false);
    Q_EMIT outcomeChanged();
    // Names placed from another folder are not this folder's files.
    if (m_folder.isOpen() && m_folder.path() == sourceFolder)
        Q_EMIT finished(mode, placed);
}

void SortRunner::setUndoJournal(const QString &path)
{
    // The same path twice changes nothing, so setting the current journal again never deletes it.
    if (path == m_undoJournal)
        return;
    // A journal that can no longer be used goes, so that journals do not pile up.
    if (!m_undoJournal.isEmpty())
        QFile::remove(m_undoJournal);
    m_undoJournal = path;
    Q_EMIT undoChanged();
}

QString SortRunner::interruptedText() const
{
    return m_interrupted ? interruptedRunText(*m_interrupted).chosen(m_services.language->isEnglish())
                         : QString();
}

// Every call counts as an answer, even one that changes nothing, so a scan begun before it throws
// its result away.
void SortRunner::setInterrupted(std::optional<RunRecord> record)
{
    // A look begun before this answer saw the journals as they were.
    ++m_interruptedAnswers;
    if (!record && !m_interrupted)
        return;
    m_interrupted = std::move(record);
    Q_EMIT interruptedChanged();
}

// Scans the journal folder on a worker for unfinished runs, passing the current undo journal as
// one to keep, then deletes the journals reported as ended and offers the first unfinished run.
QCoro::Task<> SortRunner::checkInterrupted()
{
    const QString folder = m_services.runJournalFolder;
    // Does nothing without a journal folder, during a run, or while an interrupted run is already
    // offered.
    if (folder.isEmpty() || m_isProcessing || m_interrupted)
        co_return;
    const QPointer<SortRunner> guard(this);
    const QStringList keep { m_undoJournal };
    // Remembered so that an answer given during the scan, such as leaving or undoing a run, voids
    // this result.
    const int answers = m_interruptedAnswers;
    // Shared with the worker, which fills it with ended journals; the shared pointer keeps it
    // alive on both sides.
    auto ended = std::make_shared<QStringList>();
    QFuture<QList<RunRecord>> scan
        = QtConcurrent::run([operations = m_services.fileOperations, folder, keep, ended] {
              return unfinishedRuns(*operations, folder, keep, ended.get());
          });
    QList<RunRecord> runs = co_await scan;
    if (!guard)
        co_return;
    // Ended journals go, but not one that a run which ended during the scan keeps for its undo (nor any
    // while a run is still to say which is its own).
    for (const QString &path : std::as_const(*ended)) {
        if (!m_isProcessing && path != m_undoJournal)
            QFile::remove(path);
    }
    // A run begun meanwhile has a journal that has not ended yet: it is no interrupted one.
    if (!guard || runs.isEmpty() || m_isProcessing || m_interrupted || answers != m_interruptedAnswers)
        co_return;
    // Only the first unfinished run is offered; after it is left, leaveJournal scans again for the
    // next.
    setInterrupted(std::move(runs.front()));
}

void SortRunner::leaveInterrupted()
{
    if (!m_interrupted || m_isProcessing)
        return;
    // The path is copied before setInterrupted clears the record it lives in.
    const QString path = m_interrupted->path;
    setInterrupted(std::nullopt);
    QCoro::connect(leaveJournal(path), this, [] {});
}

QCoro::Task<> SortRunner::leaveJournal(QString path)
{
    const QPointer<SortRunner> guard(this);
    QFuture<void> leaving
        = QtConcurrent::run([operations = m_services.fileOperations, path] { leaveRun(*operations, path); });
    co_await leaving;
    // An older one may wait behind it.
    if (guard)
        co_await checkInterrupted();
}

QCoro::Task<> SortRunner::undoLastRun()
{
    if (!canUndo())
        co_return;
    // Emptied before the await, so a later setUndoJournal cannot delete the journal the undo is
    // reading.
    const QString path = std::exchange(m_undoJournal, QString());
    Q_EMIT undoChanged();
    co_await undoJournal(path);
}

QCoro::Task<> SortRunner::undoInterrupted()
{
    if (!m_interrupted || m_isProcessing)
        co_return;
    const QString path = m_interrupted->path;
    setInterrupted(std::nullopt);
    co_await undoJournal(path);
}

QCoro::Task<> SortRunner::undoJournal(QString path)
{
    const QPointer<SortRunner> guard(this);
    const std::shared_ptr<FileOperations> operations = m_services.fileOperations;
    // Marked as an undo so runText shows the putting-back label.
    setProcessing(true, true);
    try {
        QFuture<UndoOutcome> undoing
            = QtConcurrent::run([operations, path] { return undoRun(*operations, path); });
        const UndoOutcome outcome = co_await undoing;
        if (!guard)
            co_return;
        // Processing ends before the result is checked, so success and failure both make the run
        // button usable again.
        setProcessing(false);
        if (!outcome.opened.ok()) {
            showUndoFailure(outcome.opened.description());
            co_return;
        }
        showUndo(outcome.sourceFolder, outcome.folderName, outcome);
    } catch (const std::exception &error) {
        if (guard) {
            setProcessing(false);
            showUndoFailure(QString::fromLocal8Bit(error.what()));
        }
    }
}

void SortRunner::showUndoFailure(const QString &description)
{
    showMessage(
        t(QStringLiteral("Gagal mengembalikan: "), QStringLiteral("Putting back failed: ")) + description);
}

// Records the undo as the last outcome with 0 placed and only its failures, and emits
// folderChanged with the source folder.
void SortRunner::showUndo(const QString &sourceFolder, const QString &folderName, const UndoOutcome &outcome)
{
    const TextPair text = undoResultText(outcome);
    SortRunOutcome failures;
    failures.failed = outcome.failed;
    m_lastRun = LastRun { sourceFolder + u'/' + folderName, 0, text, failuresText(failures),
        failedFilesText(failures) };
    m_outcomeShown = true;
    m_outcomeOutlivesOpening = !m_folder.isOpen();
    setStatusLine(text);
    Q_EMIT outcomeChanged();
    Q_EMIT folderChanged(sourceFolder);
}

QCoro::Task<> SortRunner::finishInterrupted()
{
    if (!m_interrupted || m_isProcessing)
        co_return;
    const QPointer<SortRunner> guard(this);
    const RunRecord record = *m_interrupted;
    setInterrupted(std::nullopt);
    // An interrupted undo is completed by undoing again, not by finishing the run.
    if (record.undoing) {
        co_await undoJournal(record.path);
        co_return;
    }
    const std::shared_ptr<FileOperations> operations = m_services.fileOperations;
    const Mode mode = record.mode == SortMode::Copy ? Copy : Move;
    // Clears the previous undo journal, since this run's journal takes its place once finished.
    setUndoJournal({});
    setProcessing(true);
    try {
        QFuture<SortRunOutcome> finishing
            = QtConcurrent::run([operations, path = record.path] { return finishRun(*operations, path); });
        const SortRunOutcome outcome = co_await finishing;
        if (!guard)
            co_return;
        if (!outcome.destinationFolder.ok()) {
            fail(mode, outcome.destinationFolder.description());
            co_return;
        }
        // finish gets the record's source folder, so finished fires only if that folder is still
        // the open one.
        finish(mode, record.sourceFolder, record.folderName, outcome);
        // A finished run can be taken back like any other.
        setUndoJournal(record.path);
        Q_EMIT folderChanged(record.sourceFolder);
    } catch (const std::exception &error) {
        if (guard)
            fail(mode, QString::fromLocal8Bit(error.what()));
    }
}

void SortRunner::fail(Mode mode, const QString &description)
{
    // Only ends processing and shows a message; the last outcome stays as it was.
    setProcessing(false);
    showMessage((mode == Copy ? t(QStringLiteral("Penyalinan gagal: "), QStringLiteral("Copy failed: "))
                              : t(QStringLiteral("Pemindahan gagal: "), QStringLiteral("Move failed: ")))
        + description);
}

QVariantList SortRunner::modeOptions() const
{
    return { option(Move, t(QStringLiteral("Pindahkan"), QStringLiteral("Move")),
                 QStringLiteral("drive_file_move")),
        option(Copy, t(QStringLiteral("Salin"), QStringLiteral("Copy")), QStringLiteral("content_copy")) };
}

// The label depends on mode and phase; the undo label is picked in runText.
QString SortRunner::runLabel(Mode mode, bool processing) const
{
    const bool copy = mode == Copy;
    if (processing) {
        return copy ? t(QStringLiteral("Menyalin\u2026"), QStringLiteral("Copying\u2026"))
                    : t(QStringLiteral("Memindahkan\u2026"), QStringLiteral("Moving\u2026"));
    }
    return copy ? t(QStringLiteral("Salin Pilihan"), QStringLiteral("Copy Selected"))
                : t(QStringLiteral("Pindahkan Pilihan"), QStringLiteral("Move Selected"));
}

QString SortRunner::runText() const
{
    if (m_isProcessing && m_undoing)
        return t(QStringLiteral("Mengembalikan\u2026"), QStringLiteral("Putting back\u2026"));
    return runLabel(m_mode, m_isProcessing);
}

// Lists every label runText can return, in the current language.
QStringList SortRunner::runTextChoices() const
{
    return { runLabel(Move, false), runLabel(Move, true), runLabel(Copy, false), runLabel(Copy, true),
        t(QStringLiteral("Mengembalikan\u2026"), QStringLiteral("Putting back\u2026")) };
}

QString SortRunner::runIcon() const
{
    return m_mode == Copy ? QStringLiteral("content_copy") : QStringLiteral("drive_file_move");
}

} // namespace Rapiko

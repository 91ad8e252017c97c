#pragma once

#include "homeservices.h"
#include "runjournal.h"
#include "runrecovery.h"
#include "runreport.h"
#include "sortrun.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QTimer>

#include <atomic>
#include <memory>

#include <optional>

namespace Rapiko {

class FileSelection;
class NameSearch;
class SourceFolder;

// The run: move or copy, the new folder's name, the question, the run off the interface thread, and
// what tells how it went: the status line, the outcome over the list and the files that failed. Each
// text is kept in both languages and chosen when read.
class SortRunner : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The home builds its run.")

    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions NOTIFY modeOptionsChanged)
    Q_PROPERTY(bool modeEnabled READ modeEnabled NOTIFY isProcessingChanged)
    Q_PROPERTY(QString folderName READ folderName NOTIFY folderNameChanged)
    Q_PROPERTY(bool isProcessing READ isProcessing NOTIFY isProcessingChanged)
    Q_PROPERTY(bool runEnabled READ runEnabled NOTIFY runEnabledChanged)
    Q_PROPERTY(QString runText READ runText NOTIFY runLabelChanged)
    Q_PROPERTY(QString runIcon READ runIcon NOTIFY runLabelChanged)
    // Every label the run button can show in this language, so the view can keep one width for all.
    Q_PROPERTY(QStringList runTextChoices READ runTextChoices NOTIFY runLabelChanged)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY statusLineChanged)
    Q_PROPERTY(bool outcomeShown READ outcomeShown NOTIFY outcomeChanged)
    Q_PROPERTY(QString outcomeText READ outcomeText NOTIFY outcomeChanged)
    Q_PROPERTY(QString outcomeFailuresText READ outcomeFailuresText NOTIFY outcomeChanged)
    Q_PROPERTY(QString destinationPath READ destinationPath NOTIFY outcomeChanged)
    Q_PROPERTY(bool canOpenDestination READ canOpenDestination NOTIFY outcomeChanged)
    Q_PROPERTY(int failedCount READ failedCount NOTIFY outcomeChanged)
    Q_PROPERTY(QStringList failedFiles READ failedFiles NOTIFY outcomeChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY undoChanged)
    Q_PROPERTY(bool interruptedShown READ interruptedShown NOTIFY interruptedChanged)
    Q_PROPERTY(QString interruptedText READ interruptedText NOTIFY interruptedChanged)
    // The run that did not end is an undo cut short: finishing it goes on putting back.
    Q_PROPERTY(bool interruptedIsUndo READ interruptedIsUndo NOTIFY interruptedChanged)

public:
    enum Mode { Move, Copy };
    Q_ENUM(Mode)

    SortRunner(const HomeServices &services, const SourceFolder &folder, const FileSelection &selection,
        const NameSearch &search, QObject *parent);

    Mode mode() const { return m_mode; }
    QVariantList modeOptions() const;
    bool modeEnabled() const { return !m_isProcessing; }
    const QString &folderName() const { return m_folderName; }
    bool isProcessing() const { return m_isProcessing; }
    bool runEnabled() const;
    QString runText() const;
    QStringList runTextChoices() const;
    QString runIcon() const;
    const QString &statusLine() const;
    // The last run's outcome, over the list until dismissed, another run or another folder.
    bool outcomeShown() const { return m_lastRun && m_outcomeShown; }
    QString outcomeText() const;
    QString outcomeFailuresText() const;
    QString destinationPath() const { return m_lastRun ? m_lastRun->destination : QString(); }
    bool canOpenDestination() const { return m_lastRun && m_lastRun->placedCount > 0; }
    // The files that failed in the run the status line tells of, with their reasons.
    int failedCount() const { return m_lastRun ? int(m_lastRun->failedFiles.english.size()) : 0; }
    QStringList failedFiles() const;
    // The last run can be taken back, until the next run or another folder.
    bool canUndo() const { return !m_undoJournal.isEmpty() && !m_isProcessing; }
    // A run that did not end (the program was killed or the machine went down) waits for an answer.
    bool interruptedShown() const { return m_interrupted.has_value(); }
    QString interruptedText() const;
    bool interruptedIsUndo() const { return m_interrupted && m_interrupted->undoing; }

    Q_INVOKABLE void setMode(Rapiko::SortRunner::Mode mode);
    Q_INVOKABLE void setFolderName(const QString &name);
    // Checks the name and the folder, asks, then places the ticked files one by one off the interface
    // thread. Later ticks, filters or another folder do not change what a run handles.
    QCoro::Task<> processSelected();
    Q_INVOKABLE QCoro::QmlTask run() { return processSelected(); }
    // The last run's folder in the desktop's file manager.
    Q_INVOKABLE void openDestination();
    Q_INVOKABLE void dismissOutcome();

    QCoro::Task<> undoLastRun();
    Q_INVOKABLE QCoro::QmlTask undo() { return undoLastRun(); }
    // Looks for a run that did not end, in the journals of runs; old journals go.
    QCoro::Task<> checkInterrupted();
    QCoro::Task<> finishInterrupted();
    Q_INVOKABLE QCoro::QmlTask finishInterruptedRun() { return finishInterrupted(); }
    QCoro::Task<> undoInterrupted();
    Q_INVOKABLE QCoro::QmlTask undoInterruptedRun() { return undoInterrupted(); }
    // Leaves the interrupted run as it is, and forgets it.
    Q_INVOKABLE void leaveInterrupted();

    // A folder was opened: its count in the status line, no folder name.
    void folderOpened(qsizetype fileCount);

Q_SIGNALS:
    void modeChanged();
    void modeOptionsChanged();
    void folderNameChanged();
    void isProcessingChanged();
    void runEnabledChanged();
    void runLabelChanged();
    void statusLineChanged();
    void outcomeChanged();
    // How far a run is, for the desktop outside the window (the window itself shows no progress); told
    // at most ten times a second while it changes.
    void progressed(double fraction);
    // A run ended having placed these files (their source paths).
    void finished(Rapiko::SortRunner::Mode mode, const QStringList &placed);
    // An undo or a finished run changed the files of this folder.
    void folderChanged(const QString &folder);
    void undoChanged();
    void interruptedChanged();

private:
    struct LastRun
    {
        QString destination;
        qsizetype placedCount = 0;
        TextPair placed;
        TextPair failures;
        TextLines failedFiles;
    };

    void setProcessing(bool processing, bool undoing = false);
    void setStatusLine(TextPair line);
    void finish(
        Mode mode, const QString &sourceFolder, const QString &folderName, const SortRunOutcome &outcome);
    void fail(Mode mode, const QString &description);
    void setUndoJournal(const QString &path);
    void setInterrupted(std::optional<RunRecord> record);
    void showUndoFailure(const QString &description);
    void showUndo(const QString &sourceFolder, const QString &folderName, const UndoOutcome &outcome);
    QCoro::Task<> undoJournal(QString path);
    QCoro::Task<> leaveJournal(QString path);
    void showMessage(const QString &text);
    QString t(const QString &indonesian, const QString &english) const;
    QString runLabel(Mode mode, bool processing) const;

    HomeServices m_services;
    const SourceFolder &m_folder;
    const FileSelection &m_selection;
    const NameSearch &m_search;
    Mode m_mode = Move;
    QString m_folderName;
    bool m_isProcessing = false;
    // The work under way puts a run back.
    bool m_undoing = false;
    // Written by the run's worker, read here.
    std::shared_ptr<std::atomic<int>> m_runHundredths = std::make_shared<std::atomic<int>>(0);
    int m_progressTold = 0;
    QTimer m_progressPoll;
    TextPair m_statusLine;
    std::optional<LastRun> m_lastRun;
    bool m_outcomeShown = false;
    // The last run was finished or undone before any folder was open: its outcome, and its undo, stay
    // when the first folder opens.
    bool m_outcomeOutlivesOpening = false;
    QString m_undoJournal;
    std::optional<RunRecord> m_interrupted;
    int m_interruptedAnswers = 0;
};

} // namespace Rapiko

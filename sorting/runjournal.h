#pragma once

#include "sortrun.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

struct stat;

namespace Rapiko {

// One file of a run as its journal tells it.
struct JournalEntry
{
    QString sourceName;
    // The source before the run began.
    FileIdentity planned;
    // The last name the run tried for it in the new folder.
    QString target;
    // What the run left at `target`.
    std::optional<FileIdentity> placed;
    bool failed = false;
    // The name an undo last began to put it back under, in the source folder.
    QString returnedAs;
    // The planned file it goes with as a companion (taking that file's number), or -1; and how much of
    // its name stands for that file's stem.
    qsizetype companionOf = -1;
    qsizetype stemLength = 0;
    // An undo that was cut short took it back already (a move back at its name, a copy deleted).
    bool returned = false;
};

// The files a run may place, in the journal's order: each source, then its companions.
QList<JournalEntry> plannedFiles(const SortRunRequest &request);

// A run read back from its journal: outside input, so every line is checked and a torn or
// unknown line read as if it were not there.
struct RunRecord
{
    QString path;
    SortMode mode = SortMode::Move;
    QString sourceFolder;
    QString folderName;
    // The run made the folder (as opposed to going on in one that was there).
    bool createsFolder = true;
    QList<JournalEntry> files;
    // Every planned file is listed: the run may have touched the disk.
    bool planned = false;
    // The run reached its end and reported.
    bool ended = false;
    // An undo of it began (after the run's end too) and did not end.
    bool undoing = false;

    QString destinationPath() const { return sourceFolder + u'/' + folderName; }
    qsizetype placedCount() const;

    static std::optional<RunRecord> parse(QByteArrayView text);
    static std::optional<RunRecord> read(const QString &path);
};

// The journal of one run, written as it goes: append-only lines, each written whole before the
// step it announces, so a run killed at any moment leaves a journal that says exactly what it
// did. The plan is on the drive before the first file is touched; later lines are flushed to it
// about once a second and at the end, so a power cut loses at most the last second of lines (the
// plan's identities let a later undo find those files again).
class RunJournal
{
public:
    ~RunJournal();
    RunJournal(const RunJournal &) = delete;
    RunJournal &operator=(const RunJournal &) = delete;

    // $XDG_STATE_HOME/rapiko-file/runs, or ~/.local/state/rapiko-file/runs.
    static QString defaultFolder();

    // Writes the plan (each source and companion with its identity now, see plannedFiles) into a new
    // journal in `folder`; null, with the reason in `error`, when it cannot.
    static std::unique_ptr<RunJournal> create(
        const QString &folder, const SortRunRequest &request, QString *error = nullptr);
    // The same with the request's plannedFiles worked out already.
    static std::unique_ptr<RunJournal> create(const QString &folder, const SortRunRequest &request,
        const QList<JournalEntry> &files, QString *error = nullptr);
    // Goes on writing the journal of a run read back.
    static std::unique_ptr<RunJournal> reopen(const QString &path);

    const QString &path() const { return m_path; }
    // A line could not be written: the journal no longer tells the whole run.
    bool broken() const { return m_broken; }

    void tried(qsizetype index, const QString &target);
    void placed(qsizetype index, const FileIdentity &identity);
    void failed(qsizetype index);
    void undoStarted();
    void returning(qsizetype index, const QString &name);
    void ended();
    // Puts everything written so far on the drive.
    void sync();

private:
    RunJournal(int fd, QString path);
    void write(const QByteArray &line);

    int m_fd;
    QString m_path;
    bool m_broken = false;
    qint64 m_lastSync = 0;
};

// A path's bytes as one field of a line: nothing but letters, digits and a few marks.
QByteArray encodeField(const QString &text);
std::optional<QString> decodeField(QByteArrayView field);

} // namespace Rapiko

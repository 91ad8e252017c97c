#pragma once

#include <QByteArray>
#include <QString>

namespace Rapiko {

// The two folders of one run, opened once (never through a symbolic link), and what the
// destination's file system turned out to offer. Every file step is relative to these
// handles, so a folder renamed or swapped for a link during the run is never written through.
class RunFolders
{
public:
    RunFolders() = default;
    ~RunFolders();
    RunFolders(const RunFolders &) = delete;
    RunFolders &operator=(const RunFolders &) = delete;

    int source() const { return m_source; }
    int destination() const { return m_destination; }
    const QString &sourcePath() const { return m_sourcePath; }
    const QString &destinationPath() const { return m_destinationPath; }
    const QByteArray &destinationName() const { return m_destinationName; }
    // The run made the destination, so it may take it away again when nothing was placed.
    bool createdDestination() const { return m_createdDestination; }

    // Each starts true and turns false on the first answer that says the file system lacks it,
    // so that every later file goes straight to the way that works there.
    bool unnamedFiles = true;
    bool renamesWithoutReplacing = true;
    bool hardLinks = true;
    bool copyRanges = true;
    bool clones = true;
    bool modes = true;
    // Cards, sticks and FUSE mounts: each copy reaches the medium before it takes its name.
    bool flushEachFile = false;

private:
    friend class FileOperations;

    int m_source = -1;
    int m_destination = -1;
    QString m_sourcePath;
    QString m_destinationPath;
    QByteArray m_destinationName;
    bool m_createdDestination = false;
};

} // namespace Rapiko

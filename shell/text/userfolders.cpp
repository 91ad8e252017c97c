/*
 * Works out the program's config, data and state folders from the XDG base variables, falling back
 * to the usual folders under home, and moves what earlier layouts kept there into them.
 * moveEarlierUserData renames each old entry through moveEntry, which never overwrites an entry
 * already at the new place, and moveContents does the same for every entry of an old folder before
 * trying to remove that folder.
 */
#include "userfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace Rapiko {

namespace {

Q_LOGGING_CATEGORY(lcUserFolders, "rapiko.folders")

constexpr auto folderName = QLatin1StringView("rapiko-file");

// An absolute value is cleaned, so "/home/u/.config/" gives "/home/u/.config"; an unset, empty or
// relative value such as "cfg" gives home plus the fallback.
QString base(const char *variable, const char *fallback)
{
    const QString given = qEnvironmentVariable(variable);
    if (given.startsWith(u'/'))
        return QDir::cleanPath(given);
    return QDir::homePath() + u'/' + QLatin1StringView(fallback);
}

QString configBase()
{
    return base("XDG_CONFIG_HOME", ".config");
}
QString dataBase()
{
    return base("XDG_DATA_HOME", ".local/share");
}
QString stateBase()
{
    return base("XDG_STATE_HOME", ".local/state");
}

// One rename per entry, so a start killed in the middle leaves each entry whole in one place or the other.
bool moveEntry(const QString &from, const QString &to)
{
    const QFileInfo source(from);
    // Nothing to move counts as success; a dangling symlink is not reported by exists() but is
    // still moved as an entry.
    if (!source.exists() && !source.isSymLink())
        return true;
    if (QFileInfo(to).exists() || QFileInfo(to).isSymLink()) {
        qCInfo(lcUserFolders).noquote() << "left" << from << "where it is:" << to << "exists";
        return true;
    }
    if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !QDir().rename(from, to)) {
        qCWarning(lcUserFolders).noquote() << "cannot move" << from << "to" << to;
        return false;
    }
    qCInfo(lcUserFolders).noquote() << "moved" << from << "to" << to;
    return true;
}

bool moveContents(const QString &from, const QString &to)
{
    QDir earlier(from);
    if (!earlier.exists())
        return true;
    bool moved = true;
    const QStringList entries
        = earlier.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        moved = moveEntry(earlier.filePath(entry), to + u'/' + entry) && moved;
    earlier.rmdir(from); // only when empty
    return moved;
}

} // namespace

QString userConfigFolder()
{
    return configBase() + u'/' + folderName;
}

QString userDataFolder()
{
    return dataBase() + u'/' + folderName;
}

QString userStateFolder()
{
    return stateBase() + u'/' + folderName;
}

bool moveEarlierUserData()
{
    const QString earlierConfig = configBase() + QStringLiteral("/Rapiko");
    bool moved = moveEntry(earlierConfig + QStringLiteral("/Rapiko File.conf"),
        userConfigFolder() + QStringLiteral("/settings.conf"));
    // Removes the old config folder only if the move left it empty; a failure here is not
    // reported.
    QDir().rmdir(earlierConfig);
    moved = moveContents(dataBase() + QStringLiteral("/rapiko"), userDataFolder()) && moved;
    moved = moveContents(stateBase() + QStringLiteral("/rapiko"), userStateFolder()) && moved;
    return moved;
}

} // namespace Rapiko

/*
 * Lists one folder's sub-folders for a folder dialog, reading the disk on a worker thread. open
 * cleans the path (an empty path means the home folder) and stores it. It clears the old list,
 * marks loading and emits folderChanged and listed at once, so the view empties before the read
 * starts. enter, goUp and goHome all end in open. list runs readSubfolders through QtConcurrent
 * and, on resuming, stores the names and the unreadable flag unless a newer call has taken over.
 */
#include "folderbrowser.h"

#include <QCollator>
#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QtConcurrent>

#include <algorithm>
#include <optional>

namespace Rapiko {

namespace {

// Visible sub-folders in the order a file manager shows them; nothing when the folder cannot be read.
std::optional<QStringList> readSubfolders(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.isReadable())
        return std::nullopt;
    QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    // Under the C locale a collator only compares code points; numbers in names still count as numbers.
    QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), collator);
    return names;
}

} // namespace

FolderBrowser::FolderBrowser(QObject *parent)
    : QObject(parent)
{ }

QString FolderBrowser::folderName() const
{
    const QString name = QFileInfo(m_folder).fileName();
    // A root such as "/" has an empty file name, so the whole path stands in for it.
    return name.isEmpty() ? m_folder : name;
}

bool FolderBrowser::canGoUp() const
{
    return !m_folder.isEmpty() && !QDir(m_folder).isRoot();
}

void FolderBrowser::open(const QString &path)
{
    const QString folder = QDir::cleanPath(path.isEmpty() ? QDir::homePath() : path);
    m_folder = folder;
    m_subfolders.clear();
    m_loading = true;
    m_unreadable = false;
    Q_EMIT folderChanged();
    Q_EMIT listed();
    list(folder);
}

void FolderBrowser::enter(const QString &name)
{
    // Only a name in the current listing is entered, so a stale or unknown name does nothing.
    if (!name.isEmpty() && m_subfolders.contains(name))
        open(QDir(m_folder).filePath(name));
}

void FolderBrowser::goUp()
{
    if (!canGoUp())
        return;
    QDir parent(m_folder);
    parent.cdUp();
    open(parent.path());
}

void FolderBrowser::goHome()
{
    open(QDir::homePath());
}

QCoro::Task<> FolderBrowser::list(QString folder)
{
    // Every open bumps the counter, so an earlier listing still on its thread becomes stale.
    const quint64 generation = ++m_generation;
    const QPointer<FolderBrowser> guard(this);
    std::optional<QStringList> names = co_await QtConcurrent::run(readSubfolders, folder);
    // The guard catches a browser destroyed while the thread ran; the generation check drops a
    // listing that a later open superseded.
    if (!guard || generation != m_generation)
        co_return;
    m_loading = false;
    m_unreadable = !names;
    m_subfolders = names ? std::move(*names) : QStringList();
    Q_EMIT listed();
}

} // namespace Rapiko

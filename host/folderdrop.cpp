/*
 * Accepts a drag only when it carries exactly one local URL that names an existing directory, and
 * emits that directory's cleaned absolute path when it is dropped.
 */
#include "folderdrop.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

QString FolderDrop::folderOf(const QMimeData *data)
{
    // Several URLs, a remote URL or no data all give empty, so a drag of many items is refused
    // rather than cut down to its first.
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return {};
    const QFileInfo folder(data->urls().first().toLocalFile());
    return folder.isDir() ? QDir::cleanPath(folder.absoluteFilePath()) : QString();
}

bool FolderDrop::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (folderOf(drag->mimeData()).isEmpty()) {
            drag->ignore();
            return true;
        }
        // The link action marks the folder as only referred to, neither moved nor copied.
        drag->setDropAction(Qt::LinkAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString folder = folderOf(drop->mimeData());
        if (folder.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::LinkAction);
        drop->accept();
        Q_EMIT folderDropped(folder);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

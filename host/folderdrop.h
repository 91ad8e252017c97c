#pragma once

#include <QObject>
#include <QString>

// A folder dragged from a file manager onto the window: offered as a source folder, as "Choose Folder" would
// give it. Watches the window's drag events; anything but one local folder is refused at the door.
class FolderDrop : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The one local folder the drag carries, or empty.
    static QString folderOf(const class QMimeData *data);

Q_SIGNALS:
    void folderDropped(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

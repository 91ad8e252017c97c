#pragma once

#include <QPoint>
#include <QQuickItem>
#include <QSet>
#include <QString>

// Finding and aiming at items of a scene loaded in a test.
namespace QuickItems {

inline QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// By objectName through the visual tree too: items that a Repeater, Loader or ListView builds are not
// QObject children of the scene's root.
inline void collect(QObject *root, const QString &name, QList<QQuickItem *> &found)
{
    for (QQuickItem *item : root->findChildren<QQuickItem *>(name))
        if (!found.contains(item))
            found.append(item);
    if (auto *item = qobject_cast<QQuickItem *>(root)) {
        for (QQuickItem *child : item->childItems()) {
            if (child->objectName() == name && !found.contains(child))
                found.append(child);
            collect(child, name, found);
        }
    }
}

// The item of that name that a person sees; a hidden one (a screen not shown now) only when none is shown.
inline QQuickItem *find(QObject *root, const QString &name)
{
    QList<QQuickItem *> found;
    collect(root, name, found);
    for (QQuickItem *item : std::as_const(found))
        if (item->isVisible())
            return item;
    return found.value(0);
}

// Through QObject children and the visual tree: a Repeater's items are not QObject children.
inline void collectObjects(
    QObject *object, const QString &name, QSet<QObject *> &seen, QList<QObject *> &found)
{
    if (seen.contains(object))
        return;
    seen.insert(object);
    if (object->objectName() == name)
        found.append(object);
    for (QObject *child : object->children())
        collectObjects(child, name, seen, found);
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        for (QQuickItem *child : item->childItems())
            collectObjects(child, name, seen, found);
    }
}

// The open popups of that name (dialogs and panels are QObject children of the item that made them).
inline QList<QObject *> openPopups(QObject *root, const QString &name)
{
    QSet<QObject *> seen;
    QList<QObject *> found;
    collectObjects(root, name, seen, found);
    QList<QObject *> open;
    for (QObject *popup : std::as_const(found)) {
        if (popup->property("opened").toBool())
            open.append(popup);
    }
    return open;
}

} // namespace QuickItems

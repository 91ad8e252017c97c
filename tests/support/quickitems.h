#pragma once

#include <QPoint>
#include <QQuickItem>
#include <QString>

// Finding and aiming at items of a scene loaded in a test.
namespace QuickItems {

inline QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// By objectName through the visual tree too: items that a Repeater, Loader or ListView builds are not
// QObject children of the scene's root.
inline QQuickItem *find(QObject *root, const QString &name)
{
    if (auto *found = root->findChild<QQuickItem *>(name))
        return found;
    if (auto *item = qobject_cast<QQuickItem *>(root)) {
        for (QQuickItem *child : item->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = find(child, name))
                return found;
        }
    }
    return nullptr;
}

} // namespace QuickItems

/*
 * Turns file-open events whose URL passes schemeLink into linkReceived and consumes them. Other
 * file-open events stay unhandled, and all other events go to the base filter.
 */
#include "systemlinkevents.h"

#include "singleinstance.h"

#include <QFileOpenEvent>

bool SystemLinkEvents::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FileOpen)
        return QObject::eventFilter(watched, event);
    const QUrl url = static_cast<QFileOpenEvent *>(event)->url();
    if (const std::optional<QUrl> link = SingleInstance::schemeLink(url.toString(QUrl::FullyEncoded))) {
        Q_EMIT linkReceived(*link);
        return true;
    }
    return false;
}

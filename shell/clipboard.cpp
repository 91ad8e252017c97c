/*
 * Reads the system clipboard's text through the application's clipboard.
 */
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace Rapiko {

QString SystemClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

} // namespace Rapiko

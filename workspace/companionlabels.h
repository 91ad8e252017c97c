#pragma once

#include "companions.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace Rapiko {

// The folder's files as each other's companions, photos being each other's twins.
CompanionIndex companionIndexOf(const QStringList &files);

// For each listed file of the index (a photo or a document) that has companions, what a row says of them:
// their formats, other formats first, then edits ("+JPG +XMP").
QHash<QString, QString> companionLabels(const CompanionIndex &index);

} // namespace Rapiko

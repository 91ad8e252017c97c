#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// What kind of file a path is, judged by its extension, and which formats a kind offers.
namespace Rapiko {

enum class FileKind { Photos, Documents, All };

// "photos", "documents"; any other value means both kinds.
FileKind fileKindFromString(QStringView value);

const QSet<QString> &photoExtensions();
const QSet<QString> &documentExtensions();

// The extensions a name search recognises for a kind (both sets for All).
QSet<QString> searchExtensions(FileKind kind);

// The last piece of the path, split at "/" and "\".
QStringView fileName(QStringView path);

// Lower case, without the dot; empty when the name has no dot, starts with its only dot, or ends in one.
QString fileExtension(QStringView path);

bool extensionMatchesKind(const QString &extension, FileKind kind);
bool matchesFileKind(QStringView path, FileKind kind);
// The kind test, then "all" or the one extension.
bool matchesFileType(QStringView path, FileKind kind, const QString &fileType);

// The kind's extensions, sorted by code units.
QStringList availableExtensions(FileKind kind);

} // namespace Rapiko

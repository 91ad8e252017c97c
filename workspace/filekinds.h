#pragma once

#include "filename.h"

#include <QSet>
#include <QString>
#include <QStringList>

// What kind of file a path is, judged by its extension, and which formats a kind offers.
namespace Rapiko {

enum class FileKind { Photos, Documents, All };

// The format value that lets every extension of the kind through.
inline constexpr QStringView allFileTypes = u"all";

const QSet<QString> &photoExtensions();
const QSet<QString> &documentExtensions();

// The extensions a name search recognises for a kind (both sets for All).
QSet<QString> searchExtensions(FileKind kind);

// Lower case, without the dot; empty when the name has no dot, starts with its only dot, or ends in one.
QString fileExtension(QStringView path);

// The kind's extensions, sorted by code units.
QStringList availableExtensions(FileKind kind);

} // namespace Rapiko

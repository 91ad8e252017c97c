#pragma once

#include "foldernames.h"

#include <QStringList>

namespace Rapiko {

// What a text that finds nothing most likely meant, worked out against a folder's files: the names
// inside prose, remarks and joined names, paths as a file manager or a terminal copies them (quoted,
// escaped, file URIs, ls and ls -l output), ranges ("0042-0050", "IMG_0042 - IMG_0050", "42 to 50")
// and bare frame numbers. Gives names of files of the groups, no two with one key, in order of the text;
// a range gives at most rangeLimit files.
inline constexpr qsizetype rangeLimit = 1000;
QStringList suggestNames(QStringView text, const FolderNames &folder, quint8 groups = FolderNames::allGroups);
QStringList suggestNames(QStringView text, const QStringList &fileNames);

// The first line of ls -l output ("total 1234", "total 1.2M"): no name, and no file's.
bool isLongListingTotal(QStringView line);

} // namespace Rapiko

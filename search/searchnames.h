#pragma once

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

// Turns pasted text into file names, and names into the keys under which
// searched names and file names are compared.
namespace Rapiko {

// Splits pasted text into names: list markers, quotes and directories removed,
// the first name of each key kept, in order of first occurrence. The extensions
// (lower case, no dot) only decide how a piece holding white space is split.
QStringList detectFileNames(const QString &text, const QSet<QString> &extensions);

// Lower case, last path segment, no extension, only a-z and 0-9. May be empty.
QString normalizeSearchName(QStringView name);

// The module's patterns, compiled once. The scanning code above follows them by
// hand (ECMAScript's \s is not PCRE's), and the tests hold the two together.
namespace Patterns {
const QRegularExpression &separators();
bool isSeparator(char16_t c) noexcept;
bool isListMarkerWord(QStringView token) noexcept;
// Length of the list marker (with white space around it) at the start, or 0.
qsizetype listItemPrefixLength(QStringView text) noexcept;
bool isQuote(char16_t c) noexcept;
bool isPathSeparator(char16_t c) noexcept;
} // namespace Patterns

} // namespace Rapiko

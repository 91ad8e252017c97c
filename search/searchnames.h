#pragma once

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <string>

// Turns pasted text into file names, and names into the keys under which
// searched names and file names are compared.
namespace Rapiko {

// Splits pasted text into names: list markers, quotes and directories removed,
// the first name of each key kept, in order of first occurrence. The extensions
// (lower case, no dot) only decide how a piece holding white space is split.
QStringList detectFileNames(const QString &text, const QSet<QString> &extensions);

// Lower case, last path segment, no extension, only a-z and 0-9. May be empty.
QString normalizeSearchName(QStringView name);
// The same key appended to a byte string, for code that keeps many keys.
void appendSearchKey(QStringView name, std::string &key);

// The module's patterns, compiled once. The scanning code above follows them by
// hand (ECMAScript's \s is not PCRE's), and the tests hold the two together.
namespace Patterns {
const QRegularExpression &separators();

constexpr bool isSeparator(char16_t c) noexcept
{
    return c == u'\r' || c == u'\n' || c == u',' || c == u';' || c == u'\t';
}

bool isListMarkerWord(QStringView token) noexcept;
// Length of the list marker (with white space around it) at the start, or 0.
qsizetype listItemPrefixLength(QStringView text) noexcept;

constexpr bool isQuote(char16_t c) noexcept
{
    switch (c) {
    case u'"':
    case u'\'':
    case u'`':
    case u'\u201C':
    case u'\u201D':
    case u'\u2018':
    case u'\u2019':
        return true;
    default:
        return false;
    }
}

constexpr bool isPathSeparator(char16_t c) noexcept
{
    return c == u'/' || c == u'\\';
}
} // namespace Patterns

} // namespace Rapiko

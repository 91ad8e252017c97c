#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

// Turns pasted text into file names, and names into the keys under which
// searched names and file names are compared.
namespace Rapiko {

// Splits pasted text into names: list markers, quotes and directories removed,
// the first name of each key kept, in order of first occurrence. The extensions
// (lower case, no dot) only decide how a piece holding white space is split.
QStringList detectFileNames(const QString &text, const QSet<QString> &extensions);

// The last segment of a path. A slash with white space on both sides joins names ("a.jpg / b.jpg")
// and separates nothing.
QStringView lastSegment(QStringView text) noexcept;

// The name in a "file://" URI, as file managers copy files: its last segment, percent-decoded.
std::optional<QString> fileUriName(QStringView text);

// Lower case, last path segment, no extension, only the letters and digits of every script, fullwidth
// forms and ligatures decomposed, accents removed; names in ASCII keep only a-z and 0-9. May be empty.
QString normalizeSearchName(QStringView name);
// The same key appended to a byte string, for code that keeps many keys.
void appendSearchKey(QStringView name, std::string &key);

// The module's patterns, written as scanning code: ECMAScript's \s is not PCRE's, and
// a paste can be megabytes long. The tests hold them to the regular expressions.
namespace Patterns {
constexpr bool isSeparator(char16_t c) noexcept
{
    return c == u'\r' || c == u'\n' || c == u',' || c == u';' || c == u'\t';
}

bool isListMarkerWord(QStringView token) noexcept;
// Length of the list marker (with white space around it) at the start, or 0. A number
// and a full stop count only when nothing or white space follows, or a non-digit follows
// and a full stop comes later: "1." and "1.holiday.jpg" are item 1, but "12.jpg" and
// "2024.05.01.jpg" are names.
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
} // namespace Patterns

} // namespace Rapiko

#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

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

// What follows the last full stop of a name's last segment (not a leading one), or nothing.
QStringView nameExtension(QStringView name) noexcept;

// The name in a "file://" URI, as file managers copy files: its last segment, percent-decoded.
std::optional<QString> fileUriName(QStringView text);

// Lower case, last path segment, no extension, only the letters and digits of every script, fullwidth
// forms and ligatures decomposed, accents removed; names in ASCII keep only a-z and 0-9. May be empty.
QString normalizeSearchName(QStringView name);
// The same key appended to a byte string, for code that keeps many keys.
void appendSearchKey(QStringView name, std::string &key);

// Characters that draw nothing (variation selectors, zero-width joiners and spaces, the soft hyphen, the
// byte-order mark): emoji bullets and text copied from chats carry them. No key holds them, and pasted
// text is read as if they were not there.
constexpr bool isInvisible(char32_t c) noexcept
{
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x180B && c <= 0x180F)
        || (c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF || c == 0x00AD;
}

// A run of digits of a name as it is written, placed in its key: "_", "-", ".", spaces and letters end a
// run, so "240512_00123" holds 240512 and 00123, not one number.
struct KeyRun
{
    quint32 start;
    quint32 length;
};
// Replaces runs by those of the name, whose key is given.
void numberRuns(QStringView name, std::string_view key, std::vector<KeyRun> &runs);

// The module's patterns, written as scanning code: ECMAScript's \s is not PCRE's, and
// a paste can be megabytes long. The tests hold them to the regular expressions.
namespace Patterns {
constexpr bool isSeparator(char16_t c) noexcept
{
    return c == u'\r' || c == u'\n' || c == u',' || c == u';' || c == u'\t';
}

// A list marker: hyphens, asterisks, bullets, and the emoji and symbols that chats use as bullets
// (keycaps such as 1️⃣ too); or a number with a full stop or a closing parenthesis.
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

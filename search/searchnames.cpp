#include "searchnames.h"

#include "ecmatext.h"

#include <algorithm>

namespace Rapiko {

using Text::isEcmaWhitespace;
using Text::trimmed;

namespace Patterns {

const QRegularExpression &separators()
{
    static const QRegularExpression pattern(QStringLiteral("[\\r\\n,;\\t]+"));
    return pattern;
}

bool isSeparator(char16_t c) noexcept
{
    return c == u'\r' || c == u'\n' || c == u',' || c == u';' || c == u'\t';
}

namespace {
constexpr bool isBulletCharacter(char16_t c) noexcept
{
    return c == u'-' || c == u'*' || c == u'\u2022';
}
constexpr bool isAsciiDigit(char16_t c) noexcept
{
    return c >= u'0' && c <= u'9';
}

// Length of "[-*•]+|\d+[.)]" at the start of text, or 0.
qsizetype markerLength(QStringView text) noexcept
{
    qsizetype i = 0;
    while (i < text.size() && isBulletCharacter(text[i].unicode()))
        ++i;
    if (i > 0)
        return i;
    while (i < text.size() && isAsciiDigit(text[i].unicode()))
        ++i;
    if (i > 0 && i < text.size() && (text[i] == u'.' || text[i] == u')'))
        return i + 1;
    return 0;
}
} // namespace

bool isListMarkerWord(QStringView token) noexcept
{
    return !token.isEmpty() && markerLength(token) == token.size();
}

qsizetype listItemPrefixLength(QStringView text) noexcept
{
    qsizetype i = 0;
    while (i < text.size() && isEcmaWhitespace(text[i].unicode()))
        ++i;
    const qsizetype marker = markerLength(text.sliced(i));
    if (marker == 0)
        return 0;
    i += marker;
    while (i < text.size() && isEcmaWhitespace(text[i].unicode()))
        ++i;
    return i;
}

bool isQuote(char16_t c) noexcept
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

bool isPathSeparator(char16_t c) noexcept
{
    return c == u'/' || c == u'\\';
}

} // namespace Patterns

namespace {

using namespace Patterns;

QStringView withoutQuotes(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isQuote(text[begin].unicode()))
        ++begin;
    while (end > begin && isQuote(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin);
}

QStringView lastPathSegment(QStringView text)
{
    for (qsizetype i = text.size(); i > 0; --i) {
        if (isPathSeparator(text[i - 1].unicode()))
            return text.sliced(i);
    }
    return text;
}

// ECMAScript's case-insensitive match compares simple upper-case mappings and
// never lets a non-ASCII character match an ASCII one.
char16_t canonicalized(char16_t c)
{
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? char16_t(c - 0x20) : c;
    if (QChar::isSurrogate(c))
        return c;
    const char32_t upper = QChar::toUpper(char32_t(c));
    return upper < 0x80 || upper > 0xFFFF ? c : char16_t(upper);
}

QString canonicalized(QStringView text)
{
    QString result(text.size(), Qt::Uninitialized);
    std::transform(
        text.begin(), text.end(), result.begin(), [](QChar c) { return QChar(canonicalized(c.unicode())); });
    return result;
}

// The test "\.(?:ext1|ext2|...)$", case-insensitive.
class FileNameTest
{
public:
    explicit FileNameTest(const QSet<QString> &extensions)
    {
        for (const QString &extension : extensions) {
            m_extensions.insert(canonicalized(extension));
            m_longest = std::max(m_longest, extension.size());
        }
    }

    bool looksLikeFileName(QStringView token) const
    {
        const qsizetype earliestDot = std::max<qsizetype>(0, token.size() - m_longest - 1);
        for (qsizetype dot = token.size() - 1; dot >= earliestDot; --dot) {
            if (token[dot] == u'.' && m_extensions.contains(canonicalized(token.sliced(dot + 1))))
                return true;
        }
        return false;
    }

private:
    QSet<QString> m_extensions;
    qsizetype m_longest = 0;
};

class NameCollector
{
public:
    void add(QStringView candidate)
    {
        QStringView name = trimmed(withoutQuotes(trimmed(candidate)));
        name = trimmed(name.sliced(listItemPrefixLength(name)));
        name = trimmed(withoutQuotes(trimmed(lastPathSegment(name))));
        if (name.isEmpty())
            return;
        QString key = normalizeSearchName(name);
        if (key.isEmpty() || m_seenKeys.contains(key))
            return;
        m_seenKeys.insert(std::move(key));
        m_names.append(name.toString());
    }

    QStringList takeNames() { return std::move(m_names); }

private:
    QSet<QString> m_seenKeys;
    QStringList m_names;
};

template<typename Visit> void forEachToken(QStringView piece, Visit visit)
{
    qsizetype i = 0;
    while (i < piece.size()) {
        while (i < piece.size() && isEcmaWhitespace(piece[i].unicode()))
            ++i;
        const qsizetype begin = i;
        while (i < piece.size() && !isEcmaWhitespace(piece[i].unicode()))
            ++i;
        if (i > begin)
            visit(piece.sliced(begin, i - begin));
    }
}

void collectPiece(QStringView piece, const FileNameTest &test, NameCollector &collector)
{
    int fileLikeCount = 0;
    bool onlyNamesAndMarkers = true;
    forEachToken(piece, [&](QStringView token) {
        if (test.looksLikeFileName(token))
            ++fileLikeCount;
        else if (!isListMarkerWord(token))
            onlyNamesAndMarkers = false;
    });
    if (fileLikeCount < 2 || !onlyNamesAndMarkers) {
        collector.add(piece);
        return;
    }
    forEachToken(piece, [&](QStringView token) {
        if (test.looksLikeFileName(token))
            collector.add(token);
    });
}

} // namespace

QStringList detectFileNames(const QString &text, const QSet<QString> &extensions)
{
    if (extensions.isEmpty())
        return {};
    const FileNameTest test(extensions);
    NameCollector collector;
    const QStringView all(text);
    qsizetype i = 0;
    while (i <= all.size()) {
        qsizetype end = i;
        while (end < all.size() && !isSeparator(all[end].unicode()))
            ++end;
        const QStringView piece = trimmed(all.sliced(i, end - i));
        if (!piece.isEmpty())
            collectPiece(piece, test, collector);
        i = end + 1;
    }
    return collector.takeNames();
}

QString normalizeSearchName(QStringView name)
{
    const QStringView trimmedName = trimmed(name);
    // Lower-casing never yields a slash or a full stop, so the segment and the
    // cut can be found before it.
    QStringView segment = lastPathSegment(trimmedName);
    const qsizetype lastDot = segment.lastIndexOf(u'.');
    if (lastDot > 0)
        segment = segment.first(lastDot);

    QString key;
    key.reserve(segment.size());
    const bool ascii
        = std::all_of(segment.begin(), segment.end(), [](QChar c) { return c.unicode() < 0x80; });
    const QString lowered = ascii ? QString() : Text::toLowerFull(segment);
    for (const QChar c : ascii ? segment : QStringView(lowered)) {
        char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            u += 0x20;
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
            key += QChar(u);
    }
    return key;
}

} // namespace Rapiko

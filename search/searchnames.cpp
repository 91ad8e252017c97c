/*
 * Turns pasted text and file names into the forms search compares. detectFileNames strips
 * invisible characters and splits the text at separators into pieces. Each piece is kept as one
 * name, or, when it holds two or more tokens ending in a known extension and nothing but those and
 * list markers, split into those tokens. NameCollector cleans each candidate of quotes, list
 * markers, dates, folders and file URIs, and drops any whose key was seen. appendSearchKey keys
 * the stem of a name's last segment, and numberRuns gives where that key's numbers lie.
 */
#include "searchnames.h"

#include "digitruns.h"
#include "ecmatext.h"
#include "filename.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string_view>
#include <vector>

namespace Rapiko {

using Text::isEcmaWhitespace;
using Text::trimmed;

namespace Patterns {

namespace {
constexpr bool isBulletCharacter(char16_t c) noexcept
{
    return c == u'-' || c == u'*' || c == u'\u2022';
}
constexpr bool isAsciiDigit(char16_t c) noexcept
{
    return c >= u'0' && c <= u'9';
}

// Length of the bullet at text[i], or 0: a hyphen, an asterisk, a bullet, a keycap (1️⃣ without its
// selector), or a symbol such as an emoji, which chats use as bullets.
qsizetype bulletLength(QStringView text, qsizetype i) noexcept
{
    constexpr char16_t keycap = u'\u20E3';
    const char16_t c = text[i].unicode();
    if (isBulletCharacter(c) || c == keycap)
        return 1;
    const bool nextIsKeycap = i + 1 < text.size() && text[i + 1] == keycap;
    // An ASCII character is a bullet only as a keycap: a digit or "#" followed by U+20E3 gives
    // length 2.
    if (c < 0x80)
        return (isAsciiDigit(c) || c == u'#') && nextIsKeycap ? 2 : 0;
    char32_t code = c;
    qsizetype length = 1;
    // A surrogate pair is classified as one code point and counts 2; a lone surrogate is
    // classified by itself.
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        code = QChar::surrogateToUcs4(c, text[i + 1].unicode());
        length = 2;
    }
    // Skin-tone modifiers are not Symbol_Other, so they are listed here so that the tone after an
    // emoji joins the bullet run.
    const bool skinTone = code >= 0x1F3FB && code <= 0x1F3FF;
    return QChar::category(code) == QChar::Symbol_Other || skinTone ? length : 0;
}

// Length of "[-*•]+|\d+[.)]" (bullets as above) at the start of text, or 0.
qsizetype markerLength(QStringView text) noexcept
{
    // Bullets win over numbers: "•👉" is one marker. Digits are tried only when no bullet starts
    // the text, so "12)" gives 3 and "12" alone gives 0.
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype bullet = bulletLength(text, i);
        if (bullet == 0)
            break;
        i += bullet;
    }
    if (i > 0)
        return i;
    while (i < text.size() && isAsciiDigit(text[i].unicode()))
        ++i;
    if (i > 0 && i < text.size() && (text[i] == u'.' || text[i] == u')'))
        return i + 1;
    return 0;
}

// A number and a full stop alone are an item's number: word processors paste "1.", a
// tab, then the item.
bool numberStartsItem(QStringView afterFullStop) noexcept
{
    // Empty text or whitespace after "1." makes it a marker, and a digit does not, so "1.5" stays
    // a number. Other text counts only when it holds a full stop: "1.IMG.jpg" loses its "1." but
    // "1.jpg" stays a name.
    if (afterFullStop.isEmpty())
        return true;
    const char16_t next = afterFullStop.front().unicode();
    return isEcmaWhitespace(next) || (!isAsciiDigit(next) && afterFullStop.contains(u'.'));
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
    const QStringView rest = text.sliced(i);
    const qsizetype marker = markerLength(rest);
    // Only a marker ending in a full stop is checked; bullets and "3)" count even when the name
    // follows without a space. For "  2. IMG_1.jpg" the result is 5.
    if (marker == 0 || (rest[marker - 1] == u'.' && !numberStartsItem(rest.sliced(marker))))
        return 0;
    i += marker;
    while (i < text.size() && isEcmaWhitespace(text[i].unicode()))
        ++i;
    return i;
}

} // namespace Patterns

QStringView lastSegment(QStringView text) noexcept
{
    // The nearest separator from the end wins, except one with whitespace on both sides, as in "a
    // / b", which is not treated as one.
    for (qsizetype i = text.size(); i-- > 0;) {
        if (isPathSeparator(text[i].unicode())
            && !(i > 0 && i + 1 < text.size() && isEcmaWhitespace(text[i - 1].unicode())
                && isEcmaWhitespace(text[i + 1].unicode())))
            return text.sliced(i + 1);
    }
    return text;
}

QStringView nameExtension(QStringView name) noexcept
{
    const QStringView segment = lastSegment(trimmed(name));
    const qsizetype dot = segment.lastIndexOf(u'.');
    // dot > 0 leaves ".profile" without an extension; a trailing full stop gives an empty one.
    return dot > 0 ? segment.sliced(dot + 1) : QStringView();
}

std::optional<QString> fileUriName(QStringView text)
{
    constexpr QStringView scheme = u"file://";
    if (!text.startsWith(scheme, Qt::CaseInsensitive))
        return std::nullopt;
    QStringView path = text.sliced(scheme.size());
    for (const char16_t end : { u'?', u'#' }) {
        if (const qsizetype at = path.indexOf(end); at >= 0)
            path = path.first(at);
    }
    const QStringView segment = path.sliced(path.lastIndexOf(u'/') + 1);
    return QString::fromUtf8(QByteArray::fromPercentEncoding(segment.toUtf8()));
}

namespace {

using namespace Patterns;

QStringView withoutQuotes(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Quotes need not pair: every quote at either end goes.
    while (begin < end && isQuote(text[begin].unicode()))
        ++begin;
    while (end > begin && isQuote(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin);
}

// ECMAScript's case-insensitive match compares simple upper-case mappings and
// never lets a non-ASCII character match an ASCII one.
char16_t canonicalized(char16_t c)
{
    // ASCII is upper-cased by offset. A character whose upper case is ASCII or outside the BMP
    // stays itself, so the long s U+017F, whose upper case is "S", does not match "s".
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
            const auto length = std::size_t(extension.size());
            // Extensions are bucketed by length, so each length needs one position check for its
            // dot.
            if (m_byLength.size() <= length)
                m_byLength.resize(length + 1);
            m_byLength[length].push_back(canonicalized(extension));
        }
    }

    bool looksLikeFileName(QStringView token) const
    {
        for (std::size_t length = 0; length < m_byLength.size(); ++length) {
            const auto dot = token.size() - qsizetype(length) - 1;
            // Each longer length puts the dot further left, so once it would fall before the
            // token, none can match.
            if (dot < 0)
                break;
            // A token that is only the dot and an extension, such as ".jpg", passes.
            if (token[dot] != u'.')
                continue;
            const QStringView suffix = token.sliced(dot + 1);
            for (const QString &extension : m_byLength[length]) {
                if (std::equal(suffix.begin(), suffix.end(), extension.begin(),
                        [](QChar a, QChar b) { return canonicalized(a.unicode()) == b.unicode(); }))
                    return true;
            }
        }
        return false;
    }

private:
    std::vector<std::vector<QString>> m_byLength; // canonicalized, indexed by length
};

// A set of keys in one flat table: pastes can hold hundreds of thousands of names, and a
// node per key makes every look-up a cache miss.
class KeySet
{
public:
    // The slot count is a power of two, at least 16 and twice the expected count, so masking the
    // hash picks a slot.
    explicit KeySet(std::size_t expected)
        : m_slots(std::bit_ceil(std::max<std::size_t>(16, expected * 2)), 0)
    { }

    // False when the key was there already.
    bool insert(std::string_view key)
    {
        // Grows before the table passes half full, so a free slot always ends each probe: from 16
        // slots, the ninth insert doubles to 32.
        if ((m_entries.size() + 1) * 2 > m_slots.size())
            grow();
        const std::size_t hash = std::hash<std::string_view> {}(key);
        std::size_t slot = hash & (m_slots.size() - 1);
        // Linear probing: the next slot, wrapping by the mask, until a free one.
        for (; m_slots[slot] != 0; slot = (slot + 1) & (m_slots.size() - 1)) {
            const Entry &entry = m_entries[m_slots[slot] - 1];
            if (entry.hash == hash && text(entry) == key)
                return false;
        }
        // Entries hold offsets into the arena, not views, because appending to it may move its
        // bytes.
        m_entries.push_back({ hash, m_arena.size(), key.size() });
        m_arena += key;
        m_slots[slot] = m_entries.size();
        return true;
    }

private:
    struct Entry
    {
        std::size_t hash;
        std::size_t offset;
        std::size_t length;
    };

    std::string_view text(const Entry &entry) const
    {
        return std::string_view(m_arena).substr(entry.offset, entry.length);
    }

    void grow()
    {
        // Entries are replayed with their stored hashes, so no key is hashed again.
        m_slots.assign(m_slots.size() * 2, 0);
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            std::size_t slot = m_entries[i].hash & (m_slots.size() - 1);
            while (m_slots[slot] != 0)
                slot = (slot + 1) & (m_slots.size() - 1);
            m_slots[slot] = i + 1;
        }
    }

    std::vector<std::size_t> m_slots; // entry index + 1; 0 is free
    std::vector<Entry> m_entries;
    std::string m_arena;
};

// "26/10/23", as chat exports begin their lines: no path, and no name.
bool isDate(QStringView text)
{
    // Exactly three parts of one to four digits: "26/10/23" and "2023/10/26" pass, while "26/10"
    // and "1/2/3/4" do not.
    int parts = 0;
    qsizetype digits = 0;
    for (const QChar c : text) {
        if (c == u'/' && digits > 0 && parts < 2) {
            ++parts;
            digits = 0;
        } else if (c >= u'0' && c <= u'9' && digits < 4) {
            ++digits;
        } else {
            return false;
        }
    }
    return parts == 2 && digits > 0;
}

class NameCollector
{
public:
    // About one name in twenty characters of a typical paste.
    explicit NameCollector(qsizetype textSize)
        : m_seenKeys(std::size_t(textSize / 20))
    { }

    void add(QStringView candidate)
    {
        // Order matters: markers are cut before the date test, and the date test runs before
        // lastSegment could cut a date down to its last part.
        QStringView name = trimmed(withoutQuotes(trimmed(candidate)));
        name = trimmed(name.sliced(listItemPrefixLength(name)));
        if (isDate(name))
            return;
        const std::optional<QString> fromUri = fileUriName(name);
        name = trimmed(withoutQuotes(trimmed(fromUri ? QStringView(*fromUri) : lastSegment(name))));
        if (name.isEmpty())
            return;
        m_key.clear();
        appendSearchKey(name, m_key);
        // Keys decide duplicates: "IMG_1.jpg" and then "img-1.JPG" keep only the first, since both
        // key to "img1".
        if (m_key.empty() || !m_seenKeys.insert(m_key))
            return;
        m_names.append(name.toString());
    }

    QStringList takeNames() { return std::move(m_names); }

private:
    KeySet m_seenKeys;
    std::string m_key;
    QStringList m_names;
};

// Length of the invisible character at text[i], or 0.
qsizetype invisibleLength(QStringView text, qsizetype i) noexcept
{
    const char16_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return isInvisible(QChar::surrogateToUcs4(c, text[i + 1].unicode())) ? 2 : 0;
    return isInvisible(c) ? 1 : 0;
}

QString withoutInvisible(const QString &text)
{
    qsizetype i = 0;
    // A text with no invisible character is returned as it is, without a copy.
    while (i < text.size() && invisibleLength(text, i) == 0)
        ++i;
    if (i == text.size())
        return text;
    QString visible = text.first(i);
    while (i < text.size()) {
        const qsizetype invisible = invisibleLength(text, i);
        if (invisible == 0)
            visible += text[i++];
        else
            i += invisible;
    }
    return visible;
}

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
    // Two or more file-like tokens with nothing but list markers between them are split, so "1.
    // a.jpg 2. b.jpg" adds a.jpg and b.jpg. One other word keeps the piece whole, so "My
    // Photo.jpg" stays one name.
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

QStringList detectFileNames(const QString &pasted, const QSet<QString> &extensions)
{
    // With no extensions, no token could look like a file, so nothing is returned.
    if (extensions.isEmpty())
        return {};
    const QString text = withoutInvisible(pasted);
    const FileNameTest test(extensions);
    NameCollector collector(text.size());
    const QStringView all(text);
    qsizetype i = 0;
    // i runs up to size inclusive so that the text after the last separator is a piece too; it
    // ends past the end.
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

namespace {

QStringView withoutExtension(QStringView segment)
{
    const qsizetype lastDot = segment.lastIndexOf(u'.');
    // lastDot > 0 leaves ".profile" whole.
    return lastDot > 0 ? segment.first(lastDot) : segment;
}

// The accents that compatibility decomposition splits off Latin, Greek and Cyrillic letters. Marks of
// other scripts are part of how a word is spelt and stay.
constexpr bool isAccent(char32_t c) noexcept
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF)
        || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

void appendAsciiKey(QStringView segment, std::string &key)
{
    for (const QChar c : segment) {
        char16_t u = c.unicode();
        // "IMG_0042" gives "img0042": letters are lower-cased, digits kept and all else dropped.
        if (u >= u'A' && u <= u'Z')
            u += 0x20;
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
            key += char(u);
    }
}

// Fullwidth forms, ligatures and accented letters decompose to what a person types; the letters and
// digits of every script stay, composed again where a script composes (Hangul, kana with marks).
void appendAnyScriptKey(QStringView stem, std::string &key)
{
    // NFKD comes first, so fullwidth forms and ligatures split into plain letters and accents come
    // apart as marks.
    const QString lower = Text::toLowerForMatching(stem.toString().normalized(QString::NormalizationForm_KD));
    QString kept;
    kept.reserve(lower.size());
    bool composes = false;
    for (auto it = lower.cbegin(); it != lower.cend(); ++it) {
        char32_t c = it->unicode();
        if (QChar::isHighSurrogate(c) && it + 1 != lower.cend() && (it + 1)->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        }
        if (c < 0x80) {
            if ((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9'))
                kept += QChar(char16_t(c));
            continue;
        }
        if (isInvisible(c))
            continue;
        const bool mark = QChar::isMark(c);
        // Kept are letters, numbers and marks that are not accents, so "Café" keys as "cafe".
        if ((!mark && !QChar::isLetterOrNumber(c)) || (mark && isAccent(c)))
            continue;
        // NFKD splits Hangul syllables into jamo and kana such as ガ into a base and a voiced mark.
        // Either case sets composes, so NFC puts them back, while plain Latin skips that step.
        composes = composes || mark || (c >= 0x1100 && c <= 0x11FF);
        c = QChar::toLower(c);
        // Characters beyond the BMP are written back as surrogate pairs.
        if (QChar::requiresSurrogates(c)) {
            kept += QChar(QChar::highSurrogate(c));
            kept += QChar(QChar::lowSurrogate(c));
        } else {
            kept += QChar(char16_t(c));
        }
    }
    key += (composes ? kept.normalized(QString::NormalizationForm_C) : kept).toStdString();
}

} // namespace

void appendSearchKey(QStringView name, std::string &key)
{
    // Lower-casing never yields a slash or a full stop, so the segment and the cut come first.
    const QStringView stem = withoutExtension(lastSegment(trimmed(name)));
    // One non-ASCII character sends the whole stem down the slower path.
    if (std::all_of(stem.begin(), stem.end(), [](QChar c) { return c.unicode() < 0x80; }))
        appendAsciiKey(stem, key);
    else
        appendAnyScriptKey(stem, key);
}

void numberRuns(QStringView name, std::string_view key, std::vector<KeyRun> &runs)
{
    // The ASCII path never reads key, so key must be the key of this same name.
    runs.clear();
    const QStringView stem = withoutExtension(lastSegment(trimmed(name)));
    // at counts only letters and digits, so starts are offsets into appendAsciiKey's key. Any
    // other character ends a run, so "1_23" gives runs at 0 and 1 of "123".
    if (std::all_of(stem.begin(), stem.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        quint32 at = 0;
        bool inRun = false;
        for (const QChar c : stem) {
            const char16_t u = c.unicode();
            const bool digit = u >= u'0' && u <= u'9';
            if (digit && !inRun)
                runs.push_back({ at, 0 });
            if (digit)
                ++runs.back().length;
            inRun = digit;
            // u | 0x20 folds upper-case ASCII onto lower case for the letter test.
            if (digit || (char16_t(u | 0x20) >= u'a' && char16_t(u | 0x20) <= u'z'))
                ++at;
        }
        return;
    }
    // Other scripts: each stretch between separators keys alone, and its runs are the name's.
    std::string part;
    std::size_t at = 0;
    auto addStretch = [&](QStringView stretch) {
        part.clear();
        appendAnyScriptKey(stretch, part);
        // Offsets are bytes of the UTF-8 key, shifted by the length of the stretches before.
        DigitRuns::forEach(part, [&](std::size_t start, std::string_view digits) {
            runs.push_back({ quint32(at + start), quint32(digits.size()) });
        });
        at += part.size();
    };
    qsizetype begin = 0;
    for (qsizetype i = 0; i < stem.size(); ++i) {
        char32_t c = stem[i].unicode();
        qsizetype length = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < stem.size() && stem[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(stem[i], stem[i + 1]);
            length = 2;
        }
        // Letters, numbers, marks and invisible characters stay inside a stretch; anything else
        // ends one and is skipped.
        if (!QChar::isLetterOrNumber(c) && !QChar::isMark(c) && !isInvisible(c)) {
            addStretch(stem.sliced(begin, i - begin));
            begin = i + length;
        }
        i += length - 1;
    }
    addStretch(stem.sliced(begin));
    // A script that composes across a separator keys otherwise: the key's own runs then.
    if (at != key.size()) {
        runs.clear();
        DigitRuns::forEach(key, [&](std::size_t start, std::string_view digits) {
            runs.push_back({ quint32(start), quint32(digits.size()) });
        });
    }
}

QString normalizeSearchName(QStringView name)
{
    std::string key;
    appendSearchKey(name, key);
    // The key is UTF-8, so it is decoded as such.
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

} // namespace Rapiko

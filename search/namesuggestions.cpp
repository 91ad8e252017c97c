#include "namesuggestions.h"

#include "digitruns.h"
#include "ecmatext.h"
#include "searchnames.h"

#include <array>
#include <unordered_set>

namespace Rapiko {

namespace {

using Text::isEcmaWhitespace;

// Spans of up to this many words are tried as one name: "My Photo 2.jpg" inside a sentence.
constexpr qsizetype wordsPerName = 4;
// A bare number this long is taken for a frame number even inside prose.
constexpr std::size_t frameNumberDigits = 3;
// A quote closes within this many characters, or is a character of its word: junk full of quotes
// scans each stretch a bounded number of times.
constexpr qsizetype longestQuoted = 1024;

constexpr bool isDash(char16_t c)
{
    return c == u'-' || c == u'\u2013' || c == u'\u2014';
}

constexpr bool isOpeningQuote(char16_t c)
{
    return c == u'\'' || c == u'"' || c == u'\u201C' || c == u'\u2018';
}

constexpr char16_t closingQuote(char16_t c)
{
    return c == u'\u201C' ? u'\u201D' : c == u'\u2018' ? u'\u2019' : c;
}

constexpr bool endsAWord(char16_t c)
{
    return isEcmaWhitespace(c) || c == u',' || c == u'.' || c == u';' || c == u':' || c == u'!' || c == u'?'
        || c == u')';
}

// Characters a shell has escaped with a backslash in a copied path.
constexpr bool isShellEscaped(char16_t c)
{
    return isEcmaWhitespace(c) || QStringView(u"'\"()[]{}&;!$#*?<>|`\\").contains(QChar(c));
}

struct Word
{
    QString text;
    // Quoted, escaped or a path: never joined with the next.
    bool whole = false;
};
using Words = QList<Word>;

// Words as a shell splits them: quotes hold spaces when they open a word and close one, a backslash
// escapes a space or a shell character; an apostrophe inside a word stays.
Words shellWords(QStringView line)
{
    Words words;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && isEcmaWhitespace(line[i].unicode()))
            ++i;
        if (i == line.size())
            break;
        const char16_t open = line[i].unicode();
        if (isOpeningQuote(open)) {
            const char16_t close = closingQuote(open);
            qsizetype end = i + 1;
            const qsizetype last = std::min(line.size(), i + longestQuoted);
            while (end < last
                && !(line[end] == close && (end + 1 == line.size() || endsAWord(line[end + 1].unicode()))))
                ++end;
            if (end < last) {
                words.append({ line.sliced(i + 1, end - i - 1).toString(), true });
                i = end + 1;
                continue;
            }
        }
        Word word;
        while (i < line.size() && !isEcmaWhitespace(line[i].unicode())) {
            if (line[i] == u'\\' && i + 1 < line.size() && isShellEscaped(line[i + 1].unicode())) {
                word.whole = true;
                ++i;
            }
            word.whole = word.whole || line[i] == u'/';
            word.text += line[i++];
        }
        words.append(word);
    }
    return words;
}

std::string keyOf(QStringView name)
{
    std::string key;
    appendSearchKey(name, key);
    return key;
}

// "-rw-r--r-- 1 ana ana 48213 May  1 12:00 IMG_0012.jpg": the name after the eighth field. The
// type may be gone with a list marker.
std::optional<QStringView> longListingName(QStringView line)
{
    static constexpr QStringView kinds = u"-bcdlpsD";
    static constexpr QStringView permissions = u"-rwxsStTl";
    auto endsModes = [&](qsizetype at) {
        return at < line.size()
            && (isEcmaWhitespace(line[at].unicode()) || QStringView(u".+@").contains(line[at]));
    };
    const qsizetype first = !line.isEmpty() && kinds.contains(line[0]) && endsModes(10) ? 1 : 0;
    if (!endsModes(first + 9))
        return std::nullopt;
    for (qsizetype i = first; i < first + 9; ++i) {
        if (!permissions.contains(line[i]))
            return std::nullopt;
    }
    qsizetype i = 0;
    for (int field = 0; field < 8; ++field) {
        while (i < line.size() && !isEcmaWhitespace(line[i].unicode()))
            ++i;
        while (i < line.size() && isEcmaWhitespace(line[i].unicode()))
            ++i;
    }
    QStringView name = Text::trimmed(line.sliced(i));
    if (const qsizetype arrow = name.indexOf(u" -> "); arrow > 0)
        name = name.first(arrow);
    return name.isEmpty() ? std::nullopt : std::optional(name);
}

struct Range
{
    std::string prefix;
    quint64 first = 0;
    quint64 last = 0;
};

// A name's last number, as written, apart from what its key holds before it; none unless the key ends
// with it.
std::optional<std::pair<std::string_view, quint64>> numberedKey(QStringView name, std::string_view key)
{
    std::vector<KeyRun> runs;
    numberRuns(name, key, runs);
    if (runs.empty() || runs.back().start + runs.back().length != key.size())
        return std::nullopt;
    const std::optional<quint64> value = DigitRuns::valueOf(key.substr(runs.back().start));
    if (!value)
        return std::nullopt;
    return std::make_pair(key.substr(0, runs.back().start), *value);
}

// The value of a word that is one number as written.
std::optional<quint64> bareNumber(QStringView word)
{
    const std::string key = keyOf(word);
    const auto numbered = numberedKey(word, key);
    return numbered && numbered->first.empty() ? std::optional(numbered->second) : std::nullopt;
}

std::optional<Range> rangeOf(QStringView from, QStringView to)
{
    const std::string fromKey = keyOf(from);
    const std::string toKey = keyOf(to);
    const auto a = numberedKey(from, fromKey);
    const auto b = numberedKey(to, toKey);
    if (!a || !b || (!b->first.empty() && b->first != a->first) || a->second > b->second)
        return std::nullopt;
    return Range { std::string(a->first), a->second, b->second };
}

bool isRangeWord(QStringView word)
{
    static const std::array<QStringView, 10> words { u"to", u"until", u"till", u"through", u"thru", u"sampai",
        u"hingga", u"s/d", u"s.d.", u"sd" };
    if (word.size() == 1 && isDash(word[0].unicode()))
        return true;
    return std::any_of(words.begin(), words.end(),
        [&](QStringView range) { return word.compare(range, Qt::CaseInsensitive) == 0; });
}

// "0042-0050" or "IMG_0042–IMG_0050" as one word. Each dash is tried, so only in words as long as
// two names.
std::optional<Range> rangeInWord(QStringView word)
{
    constexpr qsizetype longestRange = 2 * 255 + 1;
    if (word.size() > longestRange)
        return std::nullopt;
    for (qsizetype i = 1; i + 1 < word.size(); ++i) {
        if (isDash(word[i].unicode()) && word[i - 1].isDigit()) {
            if (std::optional<Range> range = rangeOf(word.first(i), word.sliced(i + 1)))
                return range;
        }
    }
    return std::nullopt;
}

class Suggestions
{
public:
    Suggestions(const FolderNames &folder, quint8 groups)
        : m_folder(folder)
        , m_groups(groups)
    { }

    void addLine(QStringView line)
    {
        line = Text::trimmed(line);
        if (line.isEmpty())
            return;
        if (const std::optional<QStringView> name = longListingName(line)) {
            if (!addExact(*name))
                addWords(shellWords(*name), true);
            return;
        }
        addWords(shellWords(line), false);
    }

    QStringList takeNames() { return std::move(m_names); }

private:
    void addWords(const Words &words, bool numbersAllowed)
    {
        // A line of numbers and ranges is a list of frames; inside prose only long numbers are.
        numbersAllowed = numbersAllowed || std::all_of(words.begin(), words.end(), [](const Word &word) {
            return DigitRuns::isNumber(keyOf(word.text)) || isRangeWord(word.text) || rangeInWord(word.text);
        });
        for (qsizetype i = 0; i < words.size();) {
            if (i + 2 < words.size() && isRangeWord(words[i + 1].text)) {
                if (const std::optional<Range> range = rangeOf(words[i].text, words[i + 2].text)) {
                    addRange(*range);
                    i += 3;
                    continue;
                }
            }
            if (const std::optional<Range> range = rangeInWord(words[i].text)) {
                addRange(*range);
                ++i;
                continue;
            }
            i += addSpanAt(words, i, numbersAllowed);
        }
    }

    // The longest run of words from i that names a file; returns how many words it used.
    qsizetype addSpanAt(const Words &words, qsizetype i, bool numbersAllowed)
    {
        QString span;
        std::array<QString, wordsPerName> spans;
        qsizetype most = 0;
        for (; most < std::min(wordsPerName, words.size() - i); ++most) {
            const Word &word = words[i + most];
            if (most > 0 && (word.whole || words[i].whole))
                break;
            if (most > 0)
                span += u' ';
            span += word.text;
            spans[std::size_t(most)] = span;
        }
        for (qsizetype n = most; n > 0; --n) {
            if (addExact(spans[std::size_t(n - 1)]))
                return n;
        }
        const std::optional<quint64> number = bareNumber(words[i].text);
        if (number && (numbersAllowed || keyOf(words[i].text).size() >= frameNumberDigits))
            addRange({ std::string(), *number, *number });
        else if (number)
            addFrame(*number);
        return 1;
    }

    // A name with an extension suggests the file of that format when there is one; a name without
    // suggests the file's name without it, which finds each of its formats.
    bool addExact(QStringView name)
    {
        const std::optional<QString> fromUri = fileUriName(name);
        const QStringView segment = fromUri ? QStringView(*fromUri) : lastSegment(Text::trimmed(name));
        const std::string key = keyOf(segment);
        if (key.empty())
            return false;
        // A span of words keys as its name when its extension is followed by words.
        QStringView extension = nameExtension(segment);
        for (qsizetype i = 0; i < extension.size(); ++i) {
            if (Text::isEcmaWhitespace(extension[i].unicode())) {
                extension = extension.first(i);
                break;
            }
        }
        qsizetype found = -1;
        bool sameFormat = false;
        m_folder.forEachWithKey(key, m_groups, [&](qsizetype file) {
            if (found < 0)
                found = file;
            sameFormat = !extension.isEmpty()
                && nameExtension(m_folder.name(file)).compare(extension, Qt::CaseInsensitive) == 0;
            if (sameFormat)
                found = file;
            return !sameFormat;
        });
        if (found < 0)
            return false;
        add(found, sameFormat);
        return true;
    }

    // A short number inside prose ("foto nomor 12") is a frame only of a numbered sequence.
    void addFrame(quint64 number)
    {
        m_folder.forEachFrame(number, m_groups, [&](qsizetype file) {
            add(file, false);
            return true;
        });
    }

    void addRange(const Range &range)
    {
        qsizetype added = 0;
        m_folder.forEachNumberIn(range.first, range.last, m_groups, [&](qsizetype file, qsizetype start) {
            if (m_folder.key(file).substr(0, std::size_t(start)).ends_with(range.prefix)) {
                add(file, false);
                ++added;
            }
            return added < rangeLimit;
        });
    }

    void add(qsizetype file, bool withExtension)
    {
        if (!m_seenKeys.insert(m_folder.key(file)).second)
            return;
        const QStringView name = m_folder.name(file);
        const QStringView extension = nameExtension(name);
        QStringView shown = name;
        if (!withExtension && !extension.isEmpty() && name.endsWith(extension)) {
            // A stem with a full stop of its own would key otherwise.
            const QStringView stem = name.first(name.size() - extension.size() - 1);
            if (!stem.contains(u'.'))
                shown = stem;
        }
        m_names.append(shown.toString());
    }

    const FolderNames &m_folder;
    const quint8 m_groups;
    std::unordered_set<std::string_view> m_seenKeys;
    QStringList m_names;
};

} // namespace

QStringList suggestNames(QStringView text, const FolderNames &folder, quint8 groups)
{
    Suggestions suggestions(folder, groups);
    qsizetype begin = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'\n' || text[i] == u'\r') {
            suggestions.addLine(text.sliced(begin, i - begin));
            begin = i + 1;
        }
    }
    return suggestions.takeNames();
}

QStringList suggestNames(QStringView text, const QStringList &fileNames)
{
    return suggestNames(text, FolderNames(fileNames));
}

bool isLongListingTotal(QStringView line)
{
    line = Text::trimmed(line);
    if (!line.startsWith(u"total") || line.size() < 7 || !isEcmaWhitespace(line[5].unicode()))
        return false;
    QStringView size = Text::trimmed(line.sliced(5));
    // ls -h writes the size with one decimal and a unit.
    if (!size.isEmpty() && QStringView(u"KMGTPEZY").contains(size.back()))
        size.chop(1);
    bool dot = false;
    for (const QChar c : size) {
        if (c == u'.' || c == u',') {
            if (std::exchange(dot, true))
                return false;
        } else if (!c.isDigit()) {
            return false;
        }
    }
    return !size.isEmpty() && size.front().isDigit() && size.back().isDigit();
}

} // namespace Rapiko

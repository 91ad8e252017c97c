/*
 * Makes names usable in a destination folder: a typed folder name cleaned of characters that file
 * systems refuse, and file names numbered with " (n)" after their stem. numberedName and numberOf
 * undo each other for the same stem length. withoutNumbers works back from a name on disk to the
 * names it may have been numbered from. placeNumbered brings these together, using the caller's
 * look and place functions to find one free number for a whole group.
 */
#include "destinationnaming.h"

#include "ecmatext.h"
#include "unitsearch.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace Rapiko {

namespace {
// The limit is counted in UTF-16 units, and longer names are cut to it.
constexpr qsizetype longestFolderName = 64;

bool isReplacedInFolderName(QChar c)
{
    switch (c.unicode()) {
    case u'/':
    case u'\\':
    case u':':
    case u'*':
    case u'?':
    case u'"':
    case u'<':
    case u'>':
    case u'|':
        return true;
    default:
        return false;
    }
}

// Each run of whitespace of any length becomes a single space, so "a \t\n b" gives "a b".
QString collapseWhitespace(QStringView text)
{
    QString result;
    result.reserve(text.size());
    bool inRun = false;
    for (const QChar c : text) {
        if (Text::isEcmaWhitespace(c.unicode())) {
            if (!inRun)
                result += u' ';
            inRun = true;
        } else {
            result += c;
            inRun = false;
        }
    }
    return result;
}
} // namespace

QString sanitizeFolderName(const QString &name)
{
    QString text = Text::trimmed(name).toString();
    if (text.isEmpty())
        return {};
    for (QChar &c : text) {
        if (isReplacedInFolderName(c))
            c = u'_';
    }
    // A name made only of dots, such as "...", is refused here, before whitespace is collapsed.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'.'; }))
        return {};
    text = Text::trimmed(collapseWhitespace(text)).toString();
    if (text.isEmpty() || text == u"." || text == u"..")
        return {};
    if (text.size() > longestFolderName) {
        // Never keep half of a surrogate pair: the folder would get a different name on disk.
        const bool splitsPair = text[longestFolderName - 1].isHighSurrogate();
        // Cutting can leave a trailing space, which the trim removes. If the 64th unit is a high
        // surrogate, only 63 units are kept.
        text = Text::trimmed(QStringView(text).first(longestFolderName - (splitsPair ? 1 : 0))).toString();
    }
    return text;
}

qsizetype stemLength(QStringView name)
{
    const qsizetype dot = lastIndexOfUnit(name, u'.');
    // Examples: "IMG.CR2" gives 3, ".bashrc" gives 7 because its only dot is at 0, and "a." gives
    // 2.
    return dot <= 0 || dot == name.size() - 1 ? name.size() : dot;
}

QString numberedName(QStringView name, qsizetype stemLength, int n)
{
    if (n == 0)
        return name.toString();
    QString numbered;
    numbered.reserve(name.size() + 8);
    // With "a.CR2.xmp", stemLength 5 and n 2, the result is "a.CR2 (2).xmp".
    numbered.append(name.first(stemLength)).append(u" (").append(QString::number(n)).append(u')');
    return numbered.append(name.sliced(stemLength));
}

int numberOf(QStringView name, qsizetype stemLength, QStringView numbered)
{
    if (numbered == name)
        return 0;
    const QStringView stem = name.first(stemLength), rest = name.sliced(stemLength);
    // This is the extra length minus the three characters " (" and ")". For name "a.jpg" with stem
    // 1, "a (12).jpg" gives 10 - 5 - 3 = 2.
    const qsizetype digits = numbered.size() - name.size() - 3;
    if (digits < 1 || !numbered.startsWith(stem) || !numbered.endsWith(rest)
        || numbered.sliced(stemLength, 2) != u" (" || numbered[numbered.size() - rest.size() - 1] != u')')
        return -1;
    const QStringView number = numbered.sliced(stemLength + 2, digits);
    // Only as numberedName() writes it: no sign, no leading zero.
    if (number.front() == u'0'
        || !std::all_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); }))
        return -1;
    bool ok = false;
    const int n = number.toInt(&ok);
    // toInt fails on a number too large for int, and that case also gives -1.
    return ok ? n : -1;
}

std::vector<std::string> withoutNumbers(std::string_view numbered)
{
    std::vector<std::string> names;
    for (size_t close = numbered.find(')'); close != std::string_view::npos;
         close = numbered.find(')', close + 1)) {
        // A ")" counts only when it ends the name or comes right before a dot.
        if (close + 1 < numbered.size() && numbered[close + 1] != '.')
            continue;
        size_t digits = 0;
        while (digits < close && std::isdigit(static_cast<unsigned char>(numbered[close - 1 - digits])))
            ++digits;
        const size_t open = close - digits;
        if (digits == 0 || open < 2 || numbered.substr(open - 2, 2) != " (")
            continue;
        // For "a (2).CR2.xmp", close is 4 and open is 3, which gives "a" + ".CR2.xmp".
        names.push_back(std::string(numbered.substr(0, open - 2)) + std::string(numbered.substr(close + 1)));
    }
    return names;
}

NumberedPlacement placeNumbered(const QList<GroupMember> &members, int first,
    const std::function<Existence(const QString &name)> &look,
    const std::function<FileResult(int number)> &place)
{
    // Numbers run from first to highestNumber inclusive, so a first above highestNumber tries
    // nothing.
    for (int n = first; n <= highestNumber; ++n) {
        bool free = true;
        for (qsizetype i = 0; look && free && i < members.size(); ++i) {
            Existence taken = look(numberedName(members[i].name, members[i].stemLength, n));
            // A failed look ends the whole placement with that look's result.
            if (!taken.result.ok())
                return { -1, std::move(taken.result) };
            free = !taken.exists;
        }
        if (!free)
            continue;
        FileResult result = place(n);
        // Taken since the look: another program, or another run, got there first.
        if (result.nameTaken())
            continue;
        return { n, std::move(result) };
    }
    // This needs at least one member, because front() is called on the list.
    const GroupMember &lead = members.front();
    return { -1,
        FileResult::failure(EEXIST,
            QStringLiteral("Every name up to %1 is taken")
                .arg(numberedName(lead.name, lead.stemLength, highestNumber))) };
}

} // namespace Rapiko

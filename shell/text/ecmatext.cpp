/*
 * Trims by the ECMAScript white-space class and lower-cases with full Unicode mappings,
 * independent of the locale. appendLowerFull walks the text in runs. ASCII runs are lower-cased
 * straight into the output buffer, each capital sigma goes through the Final_Sigma context test,
 * and other non-ASCII runs go through QString::toLower. The matching variants append through
 * appendLowerFull and then turn each final sigma they added into the medial one.
 */
#include "ecmatext.h"

namespace Rapiko::Text {

// Returns a view into the caller's text, so it is valid only while that text is; an empty or
// all-white-space text gives an empty view.
QStringView trimmed(QStringView text) noexcept
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isEcmaWhitespace(text[begin].unicode()))
        ++begin;
    while (end > begin && isEcmaWhitespace(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin);
}

namespace {

constexpr char16_t capitalSigma = 0x03A3;
constexpr char16_t finalSigma = 0x03C2;
constexpr char16_t smallSigma = 0x03C3;

// Needs i < size; a high surrogate without a low one after it comes back as its own code unit.
char32_t codePointAt(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[i + 1]);
    return c.unicode();
}

// Reads the code point that ends just before i, so i must be at least 1.
char32_t codePointBefore(QStringView text, qsizetype i)
{
    const QChar c = text[i - 1];
    if (c.isLowSurrogate() && i >= 2 && text[i - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[i - 2], c);
    return c.unicode();
}

// The UTF-16 units cp takes; an unpaired surrogate counts as one, which keeps the walks below in
// step.
int width(char32_t cp)
{
    return cp > 0xFFFF ? 2 : 1;
}

bool isCased(char32_t cp)
{
    return QChar::isLower(cp) || QChar::isUpper(cp) || QChar::isTitleCase(cp);
}

bool isCaseIgnorable(char32_t cp)
{
    switch (QChar::category(cp)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Letter_Modifier:
    case QChar::Symbol_Modifier:
        return true;
    default:
        break;
    }
    // Word_Break MidLetter, MidNumLet and Single_Quote.
    switch (cp) {
    case 0x0027:
    case 0x002E:
    case 0x003A:
    case 0x00B7:
    case 0x0387:
    case 0x055F:
    case 0x05F4:
    case 0x2018:
    case 0x2019:
    case 0x2024:
    case 0x2027:
    case 0xFE13:
    case 0xFE52:
    case 0xFE55:
    case 0xFF07:
    case 0xFF0E:
    case 0xFF1A:
        return true;
    default:
        return false;
    }
}

// Unicode's Final_Sigma condition for the capital sigma at position i.
bool isFinalSigma(QStringView text, qsizetype i)
{
    // In "ΑΣ." the Α before is cased and the "." after is ignorable with nothing past it, so the
    // sigma is final; in "ΑΣ.jpg" the "j" after the dot is cased, so it is not.
    bool casedBefore = false;
    for (qsizetype j = i; j > 0;) {
        const char32_t cp = codePointBefore(text, j);
        j -= width(cp);
        if (isCaseIgnorable(cp))
            continue;
        casedBefore = isCased(cp);
        break;
    }
    if (!casedBefore)
        return false;
    for (qsizetype j = i + 1; j < text.size();) {
        const char32_t cp = codePointAt(text, j);
        j += width(cp);
        if (isCaseIgnorable(cp))
            continue;
        return !isCased(cp);
    }
    return true;
}

} // namespace

void appendLowerFull(QStringView text, QString &out)
{
    for (qsizetype i = 0; i < text.size();) {
        // Runs of ASCII, which most file names are throughout, are written straight into the buffer.
        qsizetype next = i;
        while (next < text.size() && text[next].unicode() < 0x80)
            ++next;
        if (next > i) {
            // The output grows once per run and is written through data(), rather than by one
            // append per character.
            const qsizetype at = out.size();
            out.resize(at + (next - i));
            QChar *to = out.data() + at;
            for (; i < next; ++i) {
                const char16_t c = text[i].unicode();
                *to++ = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 0x20) : c);
            }
            continue;
        }
        if (text[i].unicode() == capitalSigma) {
            out += QChar(isFinalSigma(text, i) ? finalSigma : smallSigma);
            ++i;
            continue;
        }
        // The run stops at each capital sigma, since toLower on this slice alone would judge it
        // without its neighbours.
        while (next < text.size() && text[next].unicode() >= 0x80 && text[next].unicode() != capitalSigma)
            ++next;
        out += text.sliced(i, next - i).toString().toLower();
        i = next;
    }
}

QString toLowerFull(QStringView text)
{
    QString result;
    result.reserve(text.size());
    appendLowerFull(text, result);
    return result;
}

void appendLowerForMatching(QStringView text, QString &out)
{
    const qsizetype at = out.size();
    appendLowerFull(text, out);
    // end is taken after the append, which may reallocate; only the appended part is rewritten, so
    // text already in out keeps its ς.
    QChar *const end = out.data() + out.size();
    for (QChar *c = out.data() + at; c != end; ++c) {
        if (c->unicode() == finalSigma)
            *c = QChar(smallSigma);
    }
}

QString toLowerForMatching(QStringView text)
{
    QString lower;
    lower.reserve(text.size());
    appendLowerForMatching(text, lower);
    return lower;
}

} // namespace Rapiko::Text

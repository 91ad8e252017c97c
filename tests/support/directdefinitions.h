#pragma once

// The name search and the file filter written the plain way, pattern by pattern and
// file by file, as the yardstick for the fast code in tests and benchmarks. Nothing
// here calls the code it measures: a fault there must show as a difference.

#include "filefilter.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace Direct {

inline const QString &ws()
{
    static const QString cls = QStringLiteral(
        "[\\t\\n\\x{0B}\\f\\r "
        "\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}]");
    return cls;
}

inline QRegularExpression re(const QString &pattern)
{
    return QRegularExpression(QString(pattern).replace(QStringLiteral("\\s"), ws()));
}

inline QString trim(const QString &text)
{
    static const QRegularExpression ends = re(QStringLiteral("^\\s+|\\s+$"));
    return QString(text).remove(ends);
}

inline const QRegularExpression &separators()
{
    static const QRegularExpression pattern(QStringLiteral("[\\r\\n,;\\t]+"));
    return pattern;
}

inline QString fileName(const QString &text)
{
    static const QRegularExpression pathSeparators(QStringLiteral("[\\\\/]"));
    return text.split(pathSeparators).last();
}

// A slash or backslash with white space on both sides joins names and separates nothing.
inline QString lastSegment(const QString &text)
{
    static const QRegularExpression pathSeparators = re(QStringLiteral("(?<!\\s)[\\\\/]|[\\\\/](?!\\s)"));
    return text.split(pathSeparators).last();
}

// The toolkit's full lower-casing lacks only the final-sigma rule, and every use here
// either keeps a-z alone or treats the two sigmas as one letter.
inline QString lowerForMatching(const QString &text)
{
    return text.toLower().replace(QChar(0x03C2), QChar(0x03C3));
}

inline QString fileExtension(const QString &path)
{
    const QString name = fileName(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 && dot < name.size() - 1 ? name.sliced(dot + 1).toLower() : QString();
}

inline const QStringList &photoExtensions()
{
    static const QStringList list { "3fr", "ari", "arw", "avif", "bmp", "cr2", "cr3", "dng", "gif", "heic",
        "heif", "jpeg", "jpg", "nef", "orf", "png", "raf", "raw", "rw2", "tif", "tiff", "webp" };
    return list;
}

inline const QStringList &documentExtensions()
{
    static const QStringList list { "csv", "doc", "docx", "epub", "key", "md", "numbers", "odp", "ods", "odt",
        "pages", "pdf", "ppt", "pptx", "rtf", "tsv", "txt", "xls", "xlsx" };
    return list;
}

inline bool extensionMatchesKind(const QString &extension, Rapiko::FileKind kind)
{
    const bool photo = photoExtensions().contains(extension);
    const bool document = documentExtensions().contains(extension);
    switch (kind) {
    case Rapiko::FileKind::Photos:
        return photo;
    case Rapiko::FileKind::Documents:
        return document;
    case Rapiko::FileKind::All:
        break;
    }
    return photo || document;
}

inline bool matchesFileKind(const QString &path, Rapiko::FileKind kind)
{
    return extensionMatchesKind(fileExtension(path), kind);
}

inline bool matchesFileType(const QString &path, Rapiko::FileKind kind, const QString &fileType)
{
    return matchesFileKind(path, kind) && (fileType == u"all" || fileExtension(path) == fileType);
}

// Characters that draw nothing: no key holds them, and pasted text is read without them.
inline QString withoutInvisible(const QString &text)
{
    static const QRegularExpression invisible(
        QStringLiteral("[\\x{FE00}-\\x{FE0F}\\x{E0100}-\\x{E01EF}\\x{180B}-\\x{180F}\\x{200B}-\\x{200D}\\x{"
                       "2060}\\x{FEFF}\\x{AD}]"));
    return QString(text).remove(invisible);
}

// The part of a name that its key is made of: last segment, no extension, nothing invisible.
inline QString stemOf(const QString &name)
{
    QString part = lastSegment(trim(name));
    if (part.indexOf(u'.', 1) >= 0)
        part = part.first(part.lastIndexOf(u'.'));
    return withoutInvisible(part);
}

// Names in ASCII keep a-z and 0-9; others are decomposed, lose their accents and keep the letters,
// digits and marks of every script, composed again.
inline QString keyOfStem(QString part)
{
    static const QRegularExpression nonNameCharacters(QStringLiteral("[^a-z0-9]+"));
    static const QRegularExpression ascii(QStringLiteral("^[\\x{0}-\\x{7F}]*$"));
    static const QRegularExpression accents(QStringLiteral(
        "[\\x{0300}-\\x{036F}\\x{1AB0}-\\x{1AFF}\\x{1DC0}-\\x{1DFF}\\x{20D0}-\\x{20FF}\\x{FE20}-\\x{FE2F}]"));
    static const QRegularExpression nonLetters(
        QStringLiteral("[^\\p{L}\\p{N}\\p{M}]+"), QRegularExpression::UseUnicodePropertiesOption);
    if (ascii.match(part).hasMatch())
        return part.toLower().remove(nonNameCharacters);
    part = lowerForMatching(part.normalized(QString::NormalizationForm_KD));
    part.remove(accents).remove(nonLetters);
    return part.normalized(QString::NormalizationForm_C);
}

inline QString normalizeSearchName(const QString &name)
{
    return keyOfStem(stemOf(name));
}

inline QString stripQuotes(const QString &text)
{
    static const QRegularExpression quotes(QStringLiteral(
        "^[\"'`\\x{201C}\\x{201D}\\x{2018}\\x{2019}]+|[\"'`\\x{201C}\\x{201D}\\x{2018}\\x{2019}]+$"));
    return QString(text).remove(quotes);
}

inline QStringList detectFileNames(const QString &text, const QSet<QString> &extensions)
{
    if (extensions.isEmpty())
        return {};
    static const QRegularExpression whitespace = re(QStringLiteral("\\s+"));
    // Bullets: hyphens, asterisks, bullets, symbols such as emoji (with skin tones), keycaps.
    static const QString bullets
        = QStringLiteral("(?:[-*\\x{2022}\\x{20E3}\\x{1F3FB}-\\x{1F3FF}\\p{So}]|[0-9#]\\x{20E3})+");
    static const QRegularExpression listMarkerWord(
        QStringLiteral("^(?:") + bullets + QStringLiteral("|[0-9]+[.)])$"));
    // A number and a full stop mark an item only at the end, before white space, or
    // before a non-digit when a full stop follows somewhere after them.
    static const QRegularExpression listItemPrefix = re(QStringLiteral("^\\s*(?:") + bullets
        + QStringLiteral("|[0-9]+\\)|[0-9]+\\.(?=$|\\s|(?=[^0-9])(?s:.)*\\.))\\s*"));
    // ECMAScript's case-insensitive mode never lets a non-ASCII character match an
    // ASCII letter (PCRE's does: the Kelvin sign matches k), so fold by hand.
    QStringList escaped;
    for (const QString &extension : extensions) {
        QString folded;
        for (const QChar c : extension) {
            const QChar upper = c.unicode() < 0x80 ? c.toUpper() : c;
            folded += upper == c ? QRegularExpression::escape(QString(c))
                                 : QStringLiteral("[") + c + upper + QStringLiteral("]");
        }
        escaped.append(folded);
    }
    const QRegularExpression fileNamePattern(
        QStringLiteral("\\.(?:") + escaped.join(u'|') + QStringLiteral(")$"));

    QStringList result;
    QSet<QString> seen;
    auto add = [&](const QString &candidate) {
        QString name = trim(stripQuotes(trim(candidate)));
        name = trim(QString(name).remove(listItemPrefix));
        static const QRegularExpression date(QStringLiteral("^[0-9]{1,4}/[0-9]{1,4}/[0-9]{1,4}$"));
        if (date.match(name).hasMatch())
            return;
        static const QRegularExpression fileUri(
            QStringLiteral("^file://(?:[^?#]*/)?([^/?#]*)"), QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch uri = fileUri.match(name);
        name = uri.hasMatch() ? QString::fromUtf8(QByteArray::fromPercentEncoding(uri.captured(1).toUtf8()))
                              : lastSegment(trim(name));
        name = trim(stripQuotes(trim(name)));
        if (name.isEmpty())
            return;
        const QString key = normalizeSearchName(name);
        if (key.isEmpty() || seen.contains(key))
            return;
        seen.insert(key);
        result.append(name);
    };
    for (const QString &rawPiece : withoutInvisible(text).split(separators())) {
        const QString piece = trim(rawPiece);
        if (piece.isEmpty())
            continue;
        const QStringList tokens = piece.split(whitespace, Qt::SkipEmptyParts);
        QStringList fileLike;
        for (const QString &token : tokens) {
            if (fileNamePattern.match(token).hasMatch())
                fileLike.append(token);
        }
        if (fileLike.size() < 2) {
            add(piece);
            continue;
        }
        const bool onlyNamesAndMarkers = std::all_of(tokens.begin(), tokens.end(), [&](const QString &token) {
            return fileNamePattern.match(token).hasMatch() || listMarkerWord.match(token).hasMatch();
        });
        if (onlyNamesAndMarkers) {
            for (const QString &token : fileLike)
                add(token);
        } else {
            add(piece);
        }
    }
    return result;
}

// A name as the matching sees it: its key, its extension, the numbers it writes (each run of digits
// between separators and letters, without leading zeros), and its key with each number so written and
// followed by "|".
struct MatchedName
{
    explicit MatchedName(const QString &name)
        : key(normalizeSearchName(name))
    {
        static const QRegularExpression separators(
            QStringLiteral("[^\\p{L}\\p{N}\\p{M}]+"), QRegularExpression::UseUnicodePropertiesOption);
        static const QRegularExpression digitRun(QStringLiteral("[0-9]+"));
        static const QRegularExpression leadingZeros(QStringLiteral("^0+(?=.)"));
        const QString segment = lastSegment(trim(name));
        if (segment.lastIndexOf(u'.') > 0)
            extension = segment.sliced(segment.lastIndexOf(u'.') + 1);
        for (const QString &stretch : stemOf(name).split(separators)) {
            const QString stretchKey = keyOfStem(stretch);
            qsizetype at = 0;
            for (const QRegularExpressionMatch &run : digitRun.globalMatch(stretchKey)) {
                if (valueKey.isEmpty() && run.capturedStart() == 0)
                    leadingNumber = run.capturedLength();
                const QString number = run.captured().remove(leadingZeros);
                numbers.append(number);
                valueKey += stretchKey.mid(at, run.capturedStart() - at) + number + u'|';
                at = run.capturedEnd();
            }
            valueKey += stretchKey.mid(at);
        }
        static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
        if (leadingNumber > 0 && !digits.match(key.mid(leadingNumber)).hasMatch())
            title = key.mid(leadingNumber);
    }
    // One number and nothing else.
    bool bare() const
    {
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        return numbers.size() == 1 && digits.match(key).hasMatch();
    }

    QString key;
    QString extension;
    QStringList numbers;
    QString valueKey;
    // The key after a leading number, when more than a number follows it.
    qsizetype leadingNumber = 0;
    QString title;
};

// The files a name means, in order: those of its full name, else of its key, else holding its numbers by
// value (a bare number anywhere), else whose key is its key after a leading number, else holding its key;
// Exact stops before the last, Contains takes only the last.
inline QList<qsizetype> meantFiles(
    const MatchedName &name, const QList<MatchedName> &files, Rapiko::NameMatch match)
{
    QList<qsizetype> meant;
    auto take = [&](auto test) {
        for (qsizetype i = 0; i < files.size(); ++i) {
            if (test(files[i]))
                meant.append(i);
        }
        return !meant.isEmpty();
    };
    if (name.key.isEmpty())
        return meant;
    if (match != Rapiko::NameMatch::Contains) {
        if (!name.extension.isEmpty() && take([&](const MatchedName &file) {
                return file.key == name.key
                    && file.extension.compare(name.extension, Qt::CaseInsensitive) == 0;
            }))
            return meant;
        if (take([&](const MatchedName &file) { return file.key == name.key; }))
            return meant;
        if (!name.numbers.isEmpty() && name.numbers.last().size() <= 18 && take([&](const MatchedName &file) {
                return name.bare() ? file.numbers.contains(name.numbers.first())
                                   : file.valueKey == name.valueKey;
            }))
            return meant;
        if (take([&](const MatchedName &file) { return file.title == name.key; }))
            return meant;
        if (match == Rapiko::NameMatch::Exact)
            return meant;
    }
    take([&](const MatchedName &file) { return file.key.contains(name.key); });
    return meant;
}

inline QList<MatchedName> matchedNames(const QStringList &names)
{
    QList<MatchedName> result;
    for (const QString &name : names)
        result.append(MatchedName(fileName(name)));
    return result;
}

inline QStringList filtered(const QStringList &files, const Rapiko::FileFilter &filter)
{
    if (filter.names.isEmpty()) {
        const QString query = lowerForMatching(trim(filter.text));
        QStringList result;
        for (const QString &file : files) {
            if (matchesFileType(file, filter.kind, filter.fileType)
                && (query.isEmpty() || lowerForMatching(fileName(file)).contains(query)))
                result.append(file);
        }
        return result;
    }
    QStringList ofKind;
    for (const QString &file : files) {
        if (matchesFileKind(file, filter.kind))
            ofKind.append(file);
    }
    const QList<MatchedName> keyed = matchedNames(ofKind);
    QSet<QString> meant;
    for (const MatchedName &name : matchedNames(filter.names)) {
        for (const qsizetype i : meantFiles(name, keyed, filter.match))
            meant.insert(ofKind[i]);
    }
    QStringList result;
    for (const QString &file : files) {
        if (meant.contains(file) && matchesFileType(file, filter.kind, filter.fileType))
            result.append(file);
    }
    return result;
}

inline QStringList missingSearchNames(const QStringList &files, Rapiko::FileKind kind,
    const QStringList &names, Rapiko::NameMatch match = Rapiko::NameMatch::Best)
{
    QStringList ofKind;
    for (const QString &file : files) {
        if (matchesFileKind(file, kind))
            ofKind.append(file);
    }
    const QList<MatchedName> keyed = matchedNames(ofKind);
    QStringList missing;
    for (const QString &name : names) {
        if (meantFiles(MatchedName(name), keyed, match).isEmpty())
            missing.append(name);
    }
    return missing;
}

} // namespace Direct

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

// Names in ASCII keep a-z and 0-9; others are decomposed, lose their accents and keep the letters,
// digits and marks of every script, composed again.
inline QString normalizeSearchName(const QString &name)
{
    static const QRegularExpression nonNameCharacters(QStringLiteral("[^a-z0-9]+"));
    static const QRegularExpression ascii(QStringLiteral("^[\\x{0}-\\x{7F}]*$"));
    static const QRegularExpression accents(QStringLiteral(
        "[\\x{0300}-\\x{036F}\\x{1AB0}-\\x{1AFF}\\x{1DC0}-\\x{1DFF}\\x{20D0}-\\x{20FF}\\x{FE20}-\\x{FE2F}]"));
    static const QRegularExpression nonLetters(
        QStringLiteral("[^\\p{L}\\p{N}\\p{M}]+"), QRegularExpression::UseUnicodePropertiesOption);
    QString part = lastSegment(trim(name));
    if (part.indexOf(u'.', 1) >= 0)
        part = part.first(part.lastIndexOf(u'.'));
    if (ascii.match(part).hasMatch())
        return part.toLower().remove(nonNameCharacters);
    part = lowerForMatching(part.normalized(QString::NormalizationForm_KD));
    part.remove(accents).remove(nonLetters);
    return part.normalized(QString::NormalizationForm_C);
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
    static const QRegularExpression listMarkerWord(QStringLiteral("^(?:[-*\\x{2022}]+|[0-9]+[.)])$"));
    // A number and a full stop mark an item only at the end, before white space, or
    // before a non-digit when a full stop follows somewhere after them.
    static const QRegularExpression listItemPrefix
        = re(QStringLiteral("^\\s*(?:[-*\\x{2022}]+|[0-9]+\\)|[0-9]+\\.(?=$|\\s|(?=[^0-9])(?s:.)*\\.))\\s*"));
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
    for (const QString &rawPiece : text.split(separators())) {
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

inline QStringList filteredExact(const QStringList &files, const Rapiko::FileFilter &filter);

inline QStringList filtered(const QStringList &files, const Rapiko::FileFilter &filter)
{
    if (filter.match == Rapiko::NameMatch::Exact && !filter.names.isEmpty())
        return filteredExact(files, filter);
    const QString query = lowerForMatching(trim(filter.text));
    QSet<QString> wanted;
    for (const QString &name : filter.names)
        wanted.insert(normalizeSearchName(name));
    QStringList result;
    for (const QString &file : files) {
        if (!matchesFileType(file, filter.kind, filter.fileType))
            continue;
        const QString name = fileName(file);
        if (wanted.isEmpty()) {
            if (query.isEmpty() || lowerForMatching(name).contains(query))
                result.append(file);
            continue;
        }
        const QString key = normalizeSearchName(name);
        if (std::any_of(wanted.begin(), wanted.end(), [&](const QString &w) { return key.contains(w); }))
            result.append(file);
    }
    return result;
}

inline QStringList missingSearchNames(
    const QStringList &files, Rapiko::FileKind kind, const QStringList &names)
{
    QStringList missing;
    for (const QString &name : names) {
        const QString key = normalizeSearchName(name);
        const bool found
            = !key.isEmpty() && std::any_of(files.begin(), files.end(), [&](const QString &file) {
                  return matchesFileKind(file, kind) && normalizeSearchName(fileName(file)).contains(key);
              });
        if (!found)
            missing.append(name);
    }
    return missing;
}

// The numbers in a key, each without its leading zeros.
inline QStringList numbersIn(const QString &key)
{
    static const QRegularExpression digitRun(QStringLiteral("[0-9]+"));
    static const QRegularExpression leadingZeros(QStringLiteral("^0+(?=.)"));
    QStringList numbers;
    for (const QRegularExpressionMatch &run : digitRun.globalMatch(key))
        numbers.append(run.captured().remove(leadingZeros));
    return numbers;
}

// A name's key, and its number when it is only digits.
struct ExactName
{
    explicit ExactName(const QString &name)
        : key(normalizeSearchName(name))
    {
        static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]+$"));
        if (digitsOnly.match(key).hasMatch())
            number = numbersIn(key).first();
    }
    QString key;
    QString number;
};

// Whole keys; a name of digits only finds a file whose key holds its number as a run of digits.
inline bool matchesExactly(const ExactName &name, const QString &fileKey, const QStringList &fileNumbers)
{
    return !name.key.isEmpty()
        && (name.key == fileKey || (!name.number.isEmpty() && fileNumbers.contains(name.number)));
}

struct KeyedFile
{
    QString key;
    QStringList numbers;
};

inline QStringList filteredExact(const QStringList &files, const Rapiko::FileFilter &filter)
{
    QList<ExactName> wanted;
    for (const QString &name : filter.names)
        wanted.append(ExactName(name));
    QStringList result;
    for (const QString &file : files) {
        if (!matchesFileType(file, filter.kind, filter.fileType))
            continue;
        const QString key = normalizeSearchName(fileName(file));
        const QStringList numbers = numbersIn(key);
        if (std::any_of(wanted.begin(), wanted.end(),
                [&](const ExactName &name) { return matchesExactly(name, key, numbers); }))
            result.append(file);
    }
    return result;
}

inline QStringList missingSearchNamesExact(
    const QStringList &files, Rapiko::FileKind kind, const QStringList &names)
{
    QList<KeyedFile> keyed;
    for (const QString &file : files) {
        if (matchesFileKind(file, kind)) {
            const QString key = normalizeSearchName(fileName(file));
            keyed.append({ key, numbersIn(key) });
        }
    }
    QStringList missing;
    for (const QString &name : names) {
        const ExactName wanted(name);
        if (std::none_of(keyed.begin(), keyed.end(),
                [&](const KeyedFile &f) { return matchesExactly(wanted, f.key, f.numbers); }))
            missing.append(name);
    }
    return missing;
}

} // namespace Direct

#pragma once

// The name search and the file filter written the plain way, pattern by pattern and
// file by file, as the yardstick for the fast code in tests and benchmarks.

#include "ecmatext.h"
#include "filefilter.h"
#include "filekinds.h"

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

inline QString normalizeSearchName(const QString &name)
{
    static const QRegularExpression pathSeparators(QStringLiteral("[\\\\/]"));
    static const QRegularExpression nonNameCharacters(QStringLiteral("[^a-z0-9]+"));
    QString part = Rapiko::Text::toLowerFull(trim(name)).split(pathSeparators).last();
    if (part.indexOf(u'.', 1) >= 0)
        part = part.first(part.lastIndexOf(u'.'));
    return part.remove(nonNameCharacters);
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
    static const QRegularExpression separators(QStringLiteral("[\\r\\n,;\\t]+"));
    static const QRegularExpression whitespace = re(QStringLiteral("\\s+"));
    static const QRegularExpression listMarkerWord(QStringLiteral("^(?:[-*\\x{2022}]+|[0-9]+[.)])$"));
    static const QRegularExpression listItemPrefix
        = re(QStringLiteral("^\\s*(?:[-*\\x{2022}]+|[0-9]+[.)])\\s*"));
    static const QRegularExpression pathSeparators(QStringLiteral("[\\\\/]"));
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
        name = trim(stripQuotes(trim(trim(name).split(pathSeparators).last())));
        if (name.isEmpty())
            return;
        const QString key = normalizeSearchName(name);
        if (key.isEmpty() || seen.contains(key))
            return;
        seen.insert(key);
        result.append(name);
    };
    for (const QString &rawPiece : text.split(separators)) {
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

inline QStringList filtered(const QStringList &files, const Rapiko::FileFilter &filter)
{
    const QString query = Rapiko::Text::toLowerFull(trim(filter.searchText));
    QSet<QString> wanted;
    for (const QString &name : filter.searchNames)
        wanted.insert(normalizeSearchName(name));
    QStringList result;
    for (const QString &file : files) {
        if (!Rapiko::matchesFileType(file, filter.kind, filter.fileType))
            continue;
        const QString name = Rapiko::fileName(file).toString();
        if (wanted.isEmpty()) {
            if (query.isEmpty() || Rapiko::Text::toLowerFull(name).contains(query))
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
                  return Rapiko::matchesFileKind(file, kind)
                      && normalizeSearchName(Rapiko::fileName(file).toString()).contains(key);
              });
        if (!found)
            missing.append(name);
    }
    return missing;
}

} // namespace Direct

/*
 * Builds, once per file list, column arrays for a folder's files (each file's kind bits, an index
 * into a small table of formats, a search key, and its lower-cased name inside one joined text),
 * then answers filters against them. Large lists are split into stretches that are built side by
 * side with appendColumns and merged in list order; each part's format indexes are mapped into the
 * catalog's own table. Once built, the keys move into a FolderNames, which the pasted-name tests
 * read. filtered takes either the typed-query path, a substring search over the joined names, or
 * the pasted-names path through NameMatches; both work per stretch through inStretches and keep
 * list order.
 */
#include "filefilter.h"

#include "ecmatext.h"
#include "namematches.h"
#include "searchnames.h"
#include "unitsearch.h"

#include <QStringMatcher>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>

namespace Rapiko {

namespace {
// Bits of m_kindBits. A file's bits are the OR of the sets its extension is in, and 0 when it is
// in neither.
constexpr quint8 photoBit = 1;
constexpr quint8 documentBit = 2;

// Best has no return in the switch and falls to the last line, as would any value the switch does
// not name.
NameMatches::Mode matchMode(NameMatch match)
{
    switch (match) {
    case NameMatch::Best:
        break;
    case NameMatch::Contains:
        return NameMatches::Mode::Contains;
    case NameMatch::Exact:
        return NameMatches::Mode::Whole;
    }
    return NameMatches::Mode::Best;
}

// The name lower-cased for matching, then "/". Most names are ASCII throughout: those are written
// straight into the text, the rest take the full rules.
void appendLowerName(QStringView name, QString &names)
{
    // Room for the name and its "/" is made up front and ASCII is written through a pointer. At
    // the first unit of 0x80 or above, the text is cut back to `at`, and
    // Text::appendLowerForMatching writes the whole name before the "/" is added. For example,
    // "Ab.JPG" becomes "ab.jpg/".
    const qsizetype at = names.size();
    names.resize(at + name.size() + 1);
    QChar *to = names.data() + at;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u >= 0x80) {
            names.resize(at);
            Text::appendLowerForMatching(name, names);
            names += u'/';
            return;
        }
        *to++ = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u);
    }
    *to = u'/';
}

// A large list is worked through in stretches side by side, one per core, joined in order.
qsizetype stretchesFor(qsizetype files)
{
    constexpr qsizetype filesPerStretch = 16384;
    // For example, 40000 files on 8 cores gives 40000 / 16384 = 2 stretches, and under 16384 files
    // gives 0, which is clamped to 1, so no task is started. The max with 1 keeps clamp's upper
    // bound at or above its lower bound.
    return std::clamp<qsizetype>(files / filesPerStretch, 1, std::max(1, QThread::idealThreadCount()));
}
} // namespace

quint8 FileCatalog::kindBits(FileKind kind)
{
    switch (kind) {
    case FileKind::Photos:
        return photoBit;
    case FileKind::Documents:
        return documentBit;
    case FileKind::All:
        break;
    }
    return photoBit | documentBit;
}

// Stretch s spans [size*s/n, size*(s+1)/n): 40000 files in 2 stretches gives 0, 20000 and 40000.
// Stretch 0 runs on the calling thread and the others run as tasks. takeResult waits on each
// future in order, so `work`, which is captured by reference, outlives every task.
template<typename Work> QStringList FileCatalog::inStretches(Work work) const
{
    const qsizetype stretches = stretchesFor(size());
    const auto boundary = [&](qsizetype stretch) { return size() * stretch / stretches; };
    QList<QFuture<QStringList>> later;
    for (qsizetype stretch = 1; stretch < stretches; ++stretch) {
        later.append(QtConcurrent::run([&work, begin = boundary(stretch), end = boundary(stretch + 1)] {
            QStringList part;
            work(begin, end, part);
            return part;
        }));
    }
    QStringList result;
    work(0, boundary(1), result);
    for (QFuture<QStringList> &part : later)
        result.append(part.takeResult());
    return result;
}

// Each task builds its stretch into a separate FileCatalog with its own format table, so no
// columns are shared while they are written. The parts are appended in stretch order.
FileCatalog::FileCatalog(QStringList files)
    : m_files(std::move(files))
{
    const qsizetype count = m_files.size();
    const qsizetype stretches = stretchesFor(count);
    const auto boundary = [&](qsizetype stretch) { return count * stretch / stretches; };
    QList<QFuture<FileCatalog>> later;
    for (qsizetype stretch = 1; stretch < stretches; ++stretch) {
        later.append(QtConcurrent::run([this, begin = boundary(stretch), end = boundary(stretch + 1)] {
            FileCatalog part;
            part.appendColumns(m_files, begin, end);
            return part;
        }));
    }
    appendColumns(m_files, 0, boundary(1));
    for (QFuture<FileCatalog> &part : later)
        appendColumns(part.takeResult());
    // Index 0 is the empty format of files of no kind, so it is counted but never reported. Every
    // other format was added for at least one file, so each count is at least 1.
    std::vector<qsizetype> counts(std::size_t(m_formatNames.size()));
    for (const quint16 format : m_formats)
        ++counts[format];
    for (qsizetype format = 1; format < m_formatNames.size(); ++format)
        m_extensionCounts.insert(m_formatNames[format], counts[std::size_t(format)]);
    // m_keys and m_keyEnds are emptied by the move; from here on, keys are read through m_names.
    m_names = FolderNames(m_files, std::move(m_keys), std::move(m_keyEnds), m_kindBits);
}

// The part's key ends and name starts are relative to its own text, so they are shifted by this
// catalog's lengths before the part's text is appended.
void FileCatalog::appendColumns(FileCatalog &&part)
{
    const auto keyBase = qsizetype(m_keys.size());
    const qsizetype nameBase = m_lowerNames.size();
    // Maps the part's format index to this catalog's index. Slot 0 stays 0, so files of no kind
    // keep the empty format.
    std::vector<quint16> partFormats(std::size_t(part.m_formatNames.size()));
    for (qsizetype format = 1; format < part.m_formatNames.size(); ++format)
        partFormats[std::size_t(format)] = formatId(part.m_formatNames[format]);
    m_formats.reserve(m_formats.size() + part.m_formats.size());
    for (const quint16 format : part.m_formats)
        m_formats.push_back(partFormats[format]);
    m_kindBits.insert(m_kindBits.end(), part.m_kindBits.begin(), part.m_kindBits.end());
    m_keys += part.m_keys;
    for (const qsizetype end : part.m_keyEnds)
        m_keyEnds.push_back(keyBase + end);
    // The present end entry always exists here, because the constructor's first appendColumns
    // pushes one. The part's first start replaces it, and the part's own end entry becomes the new
    // end. For example, starts [0,6] plus a part with starts [0,4,9] become [0,6,10,15].
    m_lowerNameStarts.pop_back();
    for (const qsizetype start : part.m_lowerNameStarts)
        m_lowerNameStarts.push_back(nameBase + start);
    m_lowerNames += part.m_lowerNames;
}

void FileCatalog::appendColumns(const QStringList &files, qsizetype begin, qsizetype end)
{
    const auto count = std::size_t(end - begin);
    // The starts end with the end of the last name, which the first new start replaces.
    if (!m_lowerNameStarts.empty())
        m_lowerNameStarts.pop_back();
    m_formats.reserve(m_formats.size() + count);
    m_kindBits.reserve(m_kindBits.size() + count);
    m_keyEnds.reserve(m_keyEnds.size() + count);
    m_lowerNameStarts.reserve(m_lowerNameStarts.size() + count + 1);
    // A folder spells its extensions a handful of ways: each spelling is lower-cased and looked up once.
    QHash<QStringView, std::pair<quint8, quint16>> spellings;
    for (qsizetype i = begin; i < end; ++i) {
        const QString &path = files[i];
        const QStringView name = fileName(path);
        const qsizetype dot = lastIndexOfUnit(name, u'.');
        // The same dot rules as fileExtension, on the case as spelled: ".hidden" and "name." give
        // an empty view, which is looked up and cached like any other spelling. The views point
        // into `files`, which outlives the hash.
        const QStringView spelled = dot <= 0 || dot >= name.size() - 1 ? QStringView() : name.sliced(dot + 1);
        // 0xFF marks a spelling not yet looked up, since real bits are at most 3.
        auto [bits, format] = spellings.value(spelled, { 0xFF, 0 });
        if (bits == 0xFF) {
            QString extension = fileExtension(name);
            bits = (photoExtensions().contains(extension) ? photoBit : 0)
                | (documentExtensions().contains(extension) ? documentBit : 0);
            // A file of no kind gets format 0 and never enters the format table.
            format = bits != 0 ? formatId(std::move(extension)) : 0;
            // Numbered extensions ("scan.001") are not worth keeping.
            if (spellings.size() < 256)
                spellings.insert(spelled, { bits, format });
        }
        m_kindBits.push_back(bits);
        m_formats.push_back(format);

        appendSearchKey(name, m_keys);
        m_keyEnds.push_back(qsizetype(m_keys.size()));
        // The start is recorded before the name is written, so starts[i + 1] - starts[i] is the
        // name's length plus its "/".
        m_lowerNameStarts.push_back(m_lowerNames.size());
        appendLowerName(name, m_lowerNames);
    }
    m_lowerNameStarts.push_back(m_lowerNames.size());
}

bool FileCatalog::passesKind(qsizetype i, FileKind kind) const
{
    return (m_kindBits[std::size_t(i)] & kindBits(kind)) != 0;
}

// m_formatNames holds lower-cased extensions, so a fileType matches only when it is lower case,
// and "all" lets every format through.
bool FileCatalog::passesFormat(qsizetype i, FileKind kind, const QString &fileType) const
{
    return passesKind(i, kind)
        && (fileType == allFileTypes || m_formatNames[m_formats[std::size_t(i)]] == fileType);
}

// Formats are only those of a kind, a few dozen at most.
quint16 FileCatalog::formatId(QString extension)
{
    // The search starts at 1, so the empty entry at 0 is never returned for a real extension.
    const qsizetype known = m_formatNames.indexOf(extension, 1);
    if (known > 0)
        return quint16(known);
    m_formatNames.append(std::move(extension));
    return quint16(m_formatNames.size() - 1);
}

std::string_view FileCatalog::key(qsizetype i) const
{
    return m_names.key(i);
}

QStringView FileCatalog::lowerName(qsizetype i) const
{
    const qsizetype begin = m_lowerNameStarts[std::size_t(i)];
    return QStringView(m_lowerNames).sliced(begin, m_lowerNameStarts[std::size_t(i) + 1] - begin - 1);
}

QStringList FileCatalog::filtered(const FileFilter &filter, qsizetype *hiddenByFormat) const
{
    // The query path counts nothing, so the count is reset here and stays 0 on that path.
    if (hiddenByFormat)
        *hiddenByFormat = 0;
    return filter.names.isEmpty() ? filteredByQuery(filter) : filteredByNames(filter, hiddenByFormat);
}

QStringList FileCatalog::filteredByQuery(const FileFilter &filter) const
{
    const QString query = Text::toLowerForMatching(Text::trimmed(filter.text));
    // With an empty trimmed query, only kind and format decide.
    if (query.isEmpty()) {
        return inStretches([&](qsizetype begin, qsizetype end, QStringList &result) {
            for (qsizetype i = begin; i < end; ++i) {
                if (passesFormat(i, filter.kind, filter.fileType))
                    result.append(m_files[i]);
            }
        });
    }
    // Names hold no "/", so a query with one matches none, and one without one
    // cannot match across the "/" that ends each name in the joined text.
    if (query.contains(u'/'))
        return {};
    const QStringMatcher matcher(query);
    return inStretches([&](qsizetype begin, qsizetype end, QStringList &result) {
        // The view ends at the start of name `end`, so no hit can begin in the next stretch's
        // names.
        const QStringView names = QStringView(m_lowerNames).first(m_lowerNameStarts[std::size_t(end)]);
        qsizetype file = begin;
        qsizetype from = m_lowerNameStarts[std::size_t(begin)];
        while (file < end) {
            const qsizetype at = matcher.indexIn(names, from);
            if (at < 0)
                break;
            // Steps to the file whose name holds `at`. Since starts has one more entry than there
            // are files, the index stays in range.
            while (m_lowerNameStarts[std::size_t(file) + 1] <= at)
                ++file;
            if (passesFormat(file, filter.kind, filter.fileType))
                result.append(m_files[file]);
            // Jumps to the next name, so a file is added at most once, however many hits it has.
            // For example, with names "ab/abc/", starts [0,3,7] and query "b": the hit at 1 gives
            // file 0, from becomes 3, the hit at 4 gives file 1, and from becomes 7, which ends
            // the stretch.
            from = m_lowerNameStarts[std::size_t(++file)];
        }
    });
}

QStringList FileCatalog::filteredByNames(const FileFilter &filter, qsizetype *hiddenByFormat) const
{
    const NameMatches matches(m_names, filter.names, kindBits(filter.kind), matchMode(filter.match));
    // With "all" as the format, no file can be hidden by it, so the count is skipped.
    const bool countHidden = hiddenByFormat && filter.fileType != allFileTypes;
    std::atomic<qsizetype> hidden = 0;
    QStringList shown = inStretches([&](qsizetype begin, qsizetype end, QStringList &result) {
        qsizetype hiddenHere = 0;
        for (qsizetype i = begin; i < end; ++i) {
            if (passesFormat(i, filter.kind, filter.fileType)) {
                if (matches.matches(i))
                    result.append(m_files[i]);
            } else if (countHidden && passesKind(i, filter.kind) && matches.matches(i)) {
                ++hiddenHere;
            }
        }
        // Each stretch adds its count to the atomic once, not once per file.
        hidden += hiddenHere;
    });
    if (countHidden)
        *hiddenByFormat = hidden;
    return shown;
}

bool FileCatalog::nameHasMatch(FileKind kind, QStringView name, NameMatch match) const
{
    // A single name has a match exactly when no name is reported missing.
    return missingSearchNames(kind, { name.toString() }, match).isEmpty();
}

QStringList FileCatalog::missingSearchNames(FileKind kind, const QStringList &names, NameMatch match) const
{
    return NameMatches(m_names, names, kindBits(kind), matchMode(match)).missing(names);
}

} // namespace Rapiko

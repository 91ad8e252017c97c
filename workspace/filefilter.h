#pragma once

#include "filekinds.h"
#include "foldernames.h"

#include <QHash>
#include <QStringList>

#include <string>
#include <vector>

namespace Rapiko {

// How pasted names meet files' names: each its most precise matches (its full name, else its whole key,
// else its numbers by value, else its key inside the file's), every file holding its key, or only the
// precise matches (NameMatches, search/namematches.h).
enum class NameMatch { Best, Contains, Exact };

// What narrows the shown files: kind, format ("all" or one extension), and
// either the typed query or the pasted names (names win when there are any).
struct FileFilter
{
    FileKind kind = FileKind::Photos;
    QString fileType = allFileTypes.toString();
    QString text;
    QStringList names;
    NameMatch match = NameMatch::Best;
};

// The files of one folder with what the filters ask of each, computed once per list.
class FileCatalog
{
public:
    FileCatalog() = default;
    explicit FileCatalog(QStringList files);

    const QStringList &files() const { return m_files; }
    // How many files have each extension of either kind (lower case, without the dot).
    const QHash<QString, qsizetype> &extensionCounts() const { return m_extensionCounts; }
    qsizetype size() const { return m_files.size(); }

    // The files that pass the kind, format and name tests, in list order.
    // With `hiddenByFormat`, also how many files the names find that only the format leaves out.
    QStringList filtered(const FileFilter &filter, qsizetype *hiddenByFormat = nullptr) const;
    // Whether some file of the kind (any format) matches the name.
    bool nameHasMatch(FileKind kind, QStringView name, NameMatch match = NameMatch::Best) const;
    // The names without a match, in the given order.
    QStringList missingSearchNames(
        FileKind kind, const QStringList &names, NameMatch match = NameMatch::Best) const;
    // The files by key and number, for what a name that finds nothing most likely meant.
    const FolderNames &folderNames() const { return m_names; }
    static quint8 kindBits(FileKind kind);

private:
    // Adds the columns of files [begin, end), or those of a part built that way, after the present ones.
    void appendColumns(const QStringList &files, qsizetype begin, qsizetype end);
    void appendColumns(FileCatalog &&part);
    quint16 formatId(QString extension);
    bool passesKind(qsizetype i, FileKind kind) const;
    bool passesFormat(qsizetype i, FileKind kind, const QString &fileType) const;
    std::string_view key(qsizetype i) const;
    QStringView lowerName(qsizetype i) const;
    QStringList filteredByQuery(const FileFilter &filter) const;
    QStringList filteredByNames(const FileFilter &filter, qsizetype *hiddenByFormat) const;
    // The files that work(begin, end, result) appends for each stretch of the list, in list order.
    template<typename Work> QStringList inStretches(Work work) const;

    QStringList m_files;
    // Each file's extension as an index into m_formatNames, whose first is the empty one of a file of no
    // kind: a folder has a handful of formats, so a string per file would be mostly copies.
    std::vector<quint16> m_formats;
    QStringList m_formatNames { QString() };
    QHash<QString, qsizetype> m_extensionCounts;
    std::vector<quint8> m_kindBits; // photo 1, document 2
    // Every file's key, back to back, while the catalog is built; then they move into m_names.
    std::string m_keys;
    std::vector<qsizetype> m_keyEnds;
    FolderNames m_names;
    QString m_lowerNames; // every lower-cased name, each followed by "/"
    std::vector<qsizetype> m_lowerNameStarts; // one more than files: the end
};

} // namespace Rapiko

#pragma once

#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Rapiko {

// The files of one folder by their keys: which files have a given key, and which hold a given number
// as a whole run of digits. Each file belongs to groups (bits the caller gives, such as its kinds), and
// every question names the groups it asks about.
class FolderNames
{
public:
    static constexpr quint8 allGroups = 0xFF;

    FolderNames() = default;
    // Paths or names; the keys are worked out here, every file in every group.
    explicit FolderNames(const QStringList &files);
    // Keys back to back, keyEnds[i] the end of file i's; groups one byte per file.
    FolderNames(
        QStringList files, std::string keys, std::vector<qsizetype> keyEnds, std::vector<quint8> groups);

    qsizetype size() const { return m_files.size(); }
    const QStringList &files() const { return m_files; }
    QStringView name(qsizetype i) const;
    std::string_view key(qsizetype i) const;
    bool inGroups(qsizetype i, quint8 groups) const { return (m_groups[std::size_t(i)] & groups) != 0; }

    // The first file of the groups with exactly this key, or -1.
    qsizetype firstWithKey(std::string_view key, quint8 groups) const;
    // visit(file) for each file of the groups with exactly this key, in list order; visit returns false
    // to stop.
    template<typename Visit> void forEachWithKey(std::string_view key, quint8 groups, Visit visit) const
    {
        for (quint32 file = firstOfKey(key); file != 0; file = m_nextWithKey[file - 1]) {
            if (inGroups(file - 1, groups) && !visit(qsizetype(file - 1)))
                return;
        }
    }
    // visit(file, runStart) for the files of the groups with a digit run whose value lies in
    // [first, last], by value; visit returns false to stop.
    template<typename Visit>
    void forEachNumberIn(quint64 first, quint64 last, quint8 groups, Visit visit) const
    {
        auto it = std::lower_bound(m_numbers.begin(), m_numbers.end(), first,
            [](const NumberRun &run, quint64 value) { return run.value < value; });
        for (; it != m_numbers.end() && it->value <= last; ++it) {
            if (inGroups(it->file, groups) && !visit(qsizetype(it->file), qsizetype(it->start)))
                return;
        }
    }
    bool hasNumber(quint64 value, quint8 groups) const;
    // visit(file) for the files of the groups whose key is this one after a leading number: numbered
    // documents ("01. Cover letter" for "Cover letter").
    template<typename Visit> void forEachTitled(std::string_view title, quint8 groups, Visit visit) const
    {
        const std::size_t hash = std::hash<std::string_view> {}(title);
        auto it = std::lower_bound(m_titles.begin(), m_titles.end(), hash,
            [](const Title &entry, std::size_t value) { return entry.hash < value; });
        for (; it != m_titles.end() && it->hash == hash; ++it) {
            const std::string_view k = key(it->file);
            if (inGroups(it->file, groups) && k.substr(it->start) == title && !visit(qsizetype(it->file)))
                return;
        }
    }
    // visit(file) for the files of the groups whose name ends with this number after a stem that several
    // files share ("DSC_0012" among DSC_0001 to DSC_0400): a numbered sequence's frame.
    template<typename Visit> void forEachFrame(quint64 value, quint8 groups, Visit visit) const
    {
        forEachNumberIn(value, value, groups, [&](qsizetype file, qsizetype start) {
            return !m_inSequence[std::size_t(file)] || !endsKey(file, start) || visit(file);
        });
    }

private:
    struct NumberRun
    {
        quint64 value;
        quint32 file;
        quint32 start;
    };

    struct Title
    {
        std::size_t hash;
        quint32 file;
        quint32 start;
    };

    void index();
    std::size_t slotOf(std::string_view key) const;
    // The first file with the key + 1, or 0.
    quint32 firstOfKey(std::string_view key) const;
    // Whether the file's last number starts there and ends its key.
    bool endsKey(qsizetype file, qsizetype start) const;
    // The key before the file's last number, when that number ends its key.
    std::optional<std::string_view> numberedStem(qsizetype file) const;

    QStringList m_files;
    std::string m_keys;
    std::vector<qsizetype> m_keyEnds;
    std::vector<quint8> m_groups;
    std::vector<quint32> m_slots; // first file with a key + 1; 0 is free
    std::vector<quint32> m_nextWithKey; // next file with the same key + 1
    std::vector<NumberRun> m_numbers; // by value, then file
    std::vector<Title> m_titles; // keys after a leading number, by hash
    std::vector<bool> m_inSequence; // the file's key ends with a number after a stem several files share
};

} // namespace Rapiko

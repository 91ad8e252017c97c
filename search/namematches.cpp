/*
 * Decides which files of a folder a list of pasted names means, and how precisely each name met
 * them. The constructor tries each name's tiers in order (full name with extension, whole key,
 * whole number by value, title after a leading number), marks the files of the first tier that
 * finds any and records that tier. Unless the mode is Whole, names left over go to one KeyMatcher
 * built from their keys. matches() reads the marks and asks the matcher. tier() and missing()
 * first call findContained, which scans the folder's keys once and turns each left-over name's
 * tier into Contains or None.
 */
#include "namematches.h"

#include "digitruns.h"
#include "searchnames.h"

namespace Rapiko {

// Each run is cut from the key by its offsets, so the runs must come from this same name and key.
// Leading zeros go but one digit stays ("000" gives "0"), and the "|" keeps splits apart: "1_23"
// and "12_3" both key as "123" but give "1|23|" and "12|3|".
std::string valueKey(QStringView name, std::string_view key)
{
    std::vector<KeyRun> runs;
    numberRuns(name, key, runs);
    std::string result;
    std::size_t at = 0;
    for (const KeyRun &run : runs) {
        result += key.substr(at, run.start - at);
        std::string_view digits = key.substr(run.start, run.length);
        while (digits.size() > 1 && digits.front() == '0')
            digits.remove_prefix(1);
        result += digits;
        result += '|';
        at = run.start + run.length;
    }
    result += key.substr(std::min(at, key.size()));
    return result;
}

NameMatches::NameMatches(const FolderNames &folder, const QStringList &names, quint8 groups, Mode mode)
    : m_folder(folder)
    , m_groups(groups)
    , m_marked(std::size_t(folder.size()))
    , m_tiers(std::size_t(names.size()), NameTier::None)
{
    QStringList containedKeys;
    std::string key;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString &name = names[i];
        key.clear();
        appendSearchKey(name, key);
        // A name with an empty key gets no tier and no matcher entry, so it stays None.
        if (key.empty())
            continue;
        NameTier &tier = m_tiers[std::size_t(i)];
        // Contains mode skips every whole tier, so each name goes to the matcher.
        if (mode != Mode::Contains) {
            const QStringView extension = nameExtension(name);
            if (!extension.isEmpty() && markFullName(key, extension)) {
                tier = NameTier::FullName;
                continue;
            }
            if (markWholeKey(key)) {
                tier = NameTier::WholeKey;
                continue;
            }
            if (markWholeNumber(name, key)) {
                tier = NameTier::WholeNumber;
                continue;
            }
            if (markNumbered(key)) {
                tier = NameTier::Numbered;
                continue;
            }
            if (mode == Mode::Whole)
                continue;
        }
        // Position k here and in containedKeys is key number k of the matcher, which findContained
        // maps back through found(k).
        m_containing.push_back(i);
        containedKeys.append(QString::fromStdString(key));
    }
    if (!m_containing.empty())
        m_contains.emplace(containedKeys);
}

void NameMatches::mark(qsizetype file)
{
    m_marked[std::size_t(file)] = true;
}

bool NameMatches::markFullName(std::string_view key, QStringView extension)
{
    bool found = false;
    m_folder.forEachWithKey(key, m_groups, [&](qsizetype file) {
        if (nameExtension(m_folder.name(file)).compare(extension, Qt::CaseInsensitive) == 0) {
            mark(file);
            found = true;
        }
        return true;
    });
    return found;
}

bool NameMatches::markWholeKey(std::string_view key)
{
    bool found = false;
    m_folder.forEachWithKey(key, m_groups, [&](qsizetype file) {
        mark(file);
        found = true;
        return true;
    });
    return found;
}

bool NameMatches::markWholeNumber(QStringView name, std::string_view key)
{
    std::vector<KeyRun> runs;
    numberRuns(name, key, runs);
    if (runs.empty())
        return false;
    const KeyRun last = runs.back();
    const std::optional<quint64> value = DigitRuns::valueOf(key.substr(last.start, last.length));
    if (!value)
        return false;
    // A bare number is held anywhere in a name; a name with more is the file's name, numbers by value.
    const bool bare = runs.size() == 1 && last.start == 0 && last.length == key.size();
    const std::string wanted = bare ? std::string() : valueKey(name, key);
    bool found = false;
    // For "IMG_42" wanted is "img42|": IMG_0042 gives the same and is marked, while IMG_1042 gives
    // "img1042|" and is not.
    m_folder.forEachNumberIn(*value, *value, m_groups, [&](qsizetype file, qsizetype) {
        if (bare || valueKey(m_folder.name(file), m_folder.key(file)) == wanted) {
            mark(file);
            found = true;
        }
        return true;
    });
    return found;
}

bool NameMatches::markNumbered(std::string_view key)
{
    bool found = false;
    m_folder.forEachTitled(key, m_groups, [&](qsizetype file) {
        mark(file);
        found = true;
        return true;
    });
    return found;
}

bool NameMatches::matches(qsizetype file) const
{
    return m_marked[std::size_t(file)] || (m_contains && m_contains->matchesAny(m_folder.key(file)));
}

void NameMatches::findContained()
{
    // The exchange makes the scan run at most once, even when no matcher was built.
    if (std::exchange(m_containedFound, true) || !m_contains)
        return;
    constexpr qsizetype filesBetweenChecks = 4096;
    for (qsizetype i = 0; i < m_folder.size(); ++i) {
        if (m_folder.inGroups(i, m_groups))
            m_contains->collect(m_folder.key(i));
        // allFound is asked only after files 4095, 8191 and so on; once every key has occurred,
        // the rest of the folder is skipped.
        if (i % filesBetweenChecks == filesBetweenChecks - 1 && m_contains->allFound())
            break;
    }
    for (std::size_t k = 0; k < m_containing.size(); ++k) {
        m_tiers[std::size_t(m_containing[k])]
            = m_contains->found(qsizetype(k)) ? NameTier::Contains : NameTier::None;
    }
}

NameTier NameMatches::tier(qsizetype name)
{
    findContained();
    return m_tiers[std::size_t(name)];
}

// Expects the list the constructor got, since tiers are indexed by its positions.
QStringList NameMatches::missing(const QStringList &names)
{
    findContained();
    QStringList result;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (m_tiers[std::size_t(i)] == NameTier::None)
            result.append(names[i]);
    }
    return result;
}

} // namespace Rapiko

/*
 * Indexes one folder's file keys for the header's template lookups. Both constructors set keys,
 * key ends and groups, then call index(). It builds a probed table from each key to its first
 * file, chained to later files with that key. It also builds the numberRuns digit runs sorted by
 * value, the titles after a leading number sorted by hash, and a flag for each file closing a
 * numbered sequence.
 */
#include "foldernames.h"

#include "digitruns.h"
#include "filename.h"
#include "searchnames.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <unordered_map>

namespace Rapiko {

namespace {
// Files that share a stem before their numbers make a numbered sequence.
constexpr quint32 filesInASequence = 3;
} // namespace

FolderNames::FolderNames(const QStringList &files)
    : m_files(files)
{
    m_keyEnds.reserve(std::size_t(files.size()));
    for (const QString &file : files) {
        // Keys sit back to back in one string. key() takes file i's key from the previous end up
        // to m_keyEnds[i], so ends {3, 7} give file 1 the bytes 3 to 7.
        appendSearchKey(fileName(file), m_keys);
        m_keyEnds.push_back(qsizetype(m_keys.size()));
    }
    m_groups.assign(std::size_t(files.size()), allGroups);
    index();
}

FolderNames::FolderNames(
    QStringList files, std::string keys, std::vector<qsizetype> keyEnds, std::vector<quint8> groups)
    : m_files(std::move(files))
    , m_keys(std::move(keys))
    , m_keyEnds(std::move(keyEnds))
    , m_groups(std::move(groups))
{
    Q_ASSERT(m_keyEnds.size() == std::size_t(m_files.size()) && m_groups.size() == m_keyEnds.size());
    index();
}

QStringView FolderNames::name(qsizetype i) const
{
    return fileName(m_files[i]);
}

std::string_view FolderNames::key(qsizetype i) const
{
    const qsizetype begin = i == 0 ? 0 : m_keyEnds[std::size_t(i - 1)];
    return std::string_view(m_keys).substr(
        std::size_t(begin), std::size_t(m_keyEnds[std::size_t(i)] - begin));
}

std::size_t FolderNames::slotOf(std::string_view key) const
{
    // Masking works as a modulo because index() makes the slot count a power of two.
    return std::hash<std::string_view> {}(key) & (m_slots.size() - 1);
}

void FolderNames::index()
{
    const auto count = std::size_t(size());
    // Counted first: the runs of a large folder are held once, without a vector's spare room. So are
    // the stems before a closing number, by how many files share them.
    std::vector<KeyRun> runs;
    std::size_t runCount = 0;
    std::vector<qint32> stemEnds(count, -1);
    std::unordered_map<std::string_view, quint32> stems;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view k = key(qsizetype(i));
        numberRuns(name(qsizetype(i)), k, runs);
        runCount += runs.size();
        // A title needs a run at the key's very start followed by more than digits. A key "12abc"
        // whose first run has length 2 gives the title "abc" from position 2.
        if (!runs.empty() && runs.front().start == 0 && runs.front().length < k.size()
            && !DigitRuns::isNumber(k.substr(runs.front().length))) {
            const std::string_view title = k.substr(runs.front().length);
            m_titles.push_back({ std::hash<std::string_view> {}(title), quint32(i), runs.front().length });
        }
        // A last run that reaches the key's end makes the part before it a stem. "img0045" with
        // its run at 3 adds one file to the count for stem "img".
        if (!runs.empty() && runs.back().start + runs.back().length == k.size()) {
            stemEnds[i] = qint32(runs.back().start);
            ++stems[k.substr(0, runs.back().start)];
        }
    }
    m_inSequence.assign(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        // Only files whose stem is shared by at least three numbered keys, this one included,
        // count as frames of a sequence.
        m_inSequence[i] = stemEnds[i] >= 0
            && stems[key(qsizetype(i)).substr(0, std::size_t(stemEnds[i]))] >= filesInASequence;
    }
    m_numbers.reserve(runCount);
    // Twice the file count, at least 16, rounded up to a power of two, always leaves free slots so
    // probing ends. For example, 5 files give 16 slots and 20 files give 64.
    m_slots.assign(std::bit_ceil(std::max<std::size_t>(16, count * 2)), 0);
    m_nextWithKey.assign(count, 0);
    // Backwards, so each key's chain runs in list order.
    for (std::size_t i = count; i-- > 0;) {
        const std::string_view k = key(qsizetype(i));
        for (std::size_t slot = slotOf(k);; slot = (slot + 1) & (m_slots.size() - 1)) {
            if (m_slots[slot] == 0) {
                m_slots[slot] = quint32(i + 1);
                break;
            }
            if (key(m_slots[slot] - 1) == k) {
                // A later file already heads this key. It becomes this file's next, and this file
                // becomes the head, so each chain runs in list order.
                m_nextWithKey[i] = m_slots[slot];
                m_slots[slot] = quint32(i + 1);
                break;
            }
        }
        numberRuns(name(qsizetype(i)), k, runs);
        for (const KeyRun &run : runs) {
            if (const std::optional<quint64> value = DigitRuns::valueOf(k.substr(run.start, run.length)))
                m_numbers.push_back({ *value, quint32(i), run.start });
        }
    }
    // Sorting by hash, then file, lets forEachTitled binary-search a hash and meet equal hashes in
    // list order. It tells apart different titles that share a hash by comparing keys.
    std::sort(m_titles.begin(), m_titles.end(),
        [](const Title &a, const Title &b) { return a.hash != b.hash ? a.hash < b.hash : a.file < b.file; });
    m_titles.shrink_to_fit();
    std::sort(m_numbers.begin(), m_numbers.end(), [](const NumberRun &a, const NumberRun &b) {
        return a.value != b.value ? a.value < b.value : a.file < b.file;
    });
}

std::optional<std::string_view> FolderNames::numberedStem(qsizetype file) const
{
    std::vector<KeyRun> runs;
    const std::string_view k = key(file);
    numberRuns(name(file), k, runs);
    if (runs.empty() || runs.back().start + runs.back().length != k.size())
        return std::nullopt;
    return k.substr(0, runs.back().start);
}

bool FolderNames::endsKey(qsizetype file, qsizetype start) const
{
    const std::optional<std::string_view> stem = numberedStem(file);
    return stem && qsizetype(stem->size()) == start;
}

quint32 FolderNames::firstOfKey(std::string_view k) const
{
    if (m_slots.empty())
        return 0;
    // Nothing is ever removed, so a present key lies on its probe path before the first free slot.
    for (std::size_t slot = slotOf(k); m_slots[slot] != 0; slot = (slot + 1) & (m_slots.size() - 1)) {
        if (key(m_slots[slot] - 1) == k)
            return m_slots[slot];
    }
    return 0;
}

qsizetype FolderNames::firstWithKey(std::string_view k, quint8 groups) const
{
    qsizetype first = -1;
    forEachWithKey(k, groups, [&](qsizetype file) {
        first = file;
        return false;
    });
    return first;
}

bool FolderNames::hasNumber(quint64 value, quint8 groups) const
{
    bool found = false;
    forEachNumberIn(value, value, groups, [&](qsizetype, qsizetype) {
        found = true;
        return false;
    });
    return found;
}

} // namespace Rapiko

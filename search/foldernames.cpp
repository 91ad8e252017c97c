#include "foldernames.h"

#include "digitruns.h"
#include "filename.h"
#include "searchnames.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace Rapiko {

FolderNames::FolderNames(const QStringList &files)
    : m_files(files)
{
    m_keyEnds.reserve(std::size_t(files.size()));
    for (const QString &file : files) {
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
    return std::hash<std::string_view> {}(key) & (m_slots.size() - 1);
}

void FolderNames::index()
{
    const auto count = std::size_t(size());
    // Counted first: the runs of a large folder are held once, without a vector's spare room.
    std::size_t runs = 0;
    for (std::size_t i = 0; i < count; ++i)
        DigitRuns::forEach(key(qsizetype(i)), [&](std::size_t, std::string_view) { ++runs; });
    m_numbers.reserve(runs);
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
                m_nextWithKey[i] = m_slots[slot];
                m_slots[slot] = quint32(i + 1);
                break;
            }
        }
        DigitRuns::forEach(k, [&](std::size_t start, std::string_view digits) {
            if (const std::optional<quint64> value = DigitRuns::valueOf(digits))
                m_numbers.push_back({ *value, quint32(i), quint32(start) });
        });
    }
    std::sort(m_numbers.begin(), m_numbers.end(), [](const NumberRun &a, const NumberRun &b) {
        return a.value != b.value ? a.value < b.value : a.file < b.file;
    });
}

qsizetype FolderNames::firstWithKey(std::string_view k, quint8 groups) const
{
    if (m_slots.empty())
        return -1;
    for (std::size_t slot = slotOf(k); m_slots[slot] != 0; slot = (slot + 1) & (m_slots.size() - 1)) {
        quint32 file = m_slots[slot];
        if (key(file - 1) != k)
            continue;
        for (; file != 0; file = m_nextWithKey[file - 1]) {
            if (inGroups(file - 1, groups))
                return qsizetype(file - 1);
        }
        return -1;
    }
    return -1;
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

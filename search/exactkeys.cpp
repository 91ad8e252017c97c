/*
 * Builds each name's search key once and keeps the non-empty ones, plus the value of each
 * all-digit key. Matching first tries an equal key, then scans the file key's digit runs for one
 * of those values.
 */
#include "exactkeys.h"

#include "digitruns.h"
#include "searchnames.h"

namespace Rapiko {

ExactKeys::ExactKeys(const QStringList &names)
{
    m_keys.reserve(std::size_t(names.size()));
    for (const QString &name : names) {
        std::string key;
        appendSearchKey(name, key);
        if (key.empty())
            continue;
        if (DigitRuns::isNumber(key)) {
            // An all-digit key longer than 18 significant digits gets no value, so it matches only
            // by an equal key.
            if (const std::optional<quint64> value = DigitRuns::valueOf(key))
                m_numbers.insert(*value);
        }
        m_keys.push_back(std::move(key));
    }
    // The set's views point into m_keys, so it is filled only once the vector is complete.
    m_keySet.reserve(m_keys.size());
    for (const std::string &key : m_keys)
        m_keySet.insert(key);
}

bool ExactKeys::matches(std::string_view fileKey) const
{
    if (m_keySet.contains(fileKey))
        return true;
    if (m_numbers.empty())
        return false;
    bool found = false;
    DigitRuns::forEach(fileKey, [&](std::size_t, std::string_view digits) {
        if (!found) {
            const std::optional<quint64> value = DigitRuns::valueOf(digits);
            found = value && m_numbers.contains(*value);
        }
    });
    return found;
}

} // namespace Rapiko

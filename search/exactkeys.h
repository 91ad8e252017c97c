#pragma once

#include <QStringList>

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Rapiko {

// Names matched whole: a file matches a name with an equal key, or, for a name of digits only, when its
// key holds that number as a whole run of digits, leading zeros aside ("45" finds IMG_0045 and DSC_45,
// not IMG_1045).
class ExactKeys
{
public:
    explicit ExactKeys(const QStringList &names);
    // The set looks into the keys.
    ExactKeys(const ExactKeys &) = delete;
    ExactKeys &operator=(const ExactKeys &) = delete;

    bool matches(std::string_view fileKey) const;

private:
    std::vector<std::string> m_keys;
    std::unordered_set<std::string_view> m_keySet;
    std::unordered_set<quint64> m_numbers;
};

} // namespace Rapiko

#pragma once

#include <QtGlobal>

#include <optional>
#include <string_view>

// The numbers inside a key: frame numbers, page numbers, dates.
namespace Rapiko::DigitRuns {

constexpr bool isDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

constexpr bool isNumber(std::string_view key) noexcept
{
    if (key.empty())
        return false;
    for (const char c : key) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

// A run's value, leading zeros ignored; none when it has more digits than a value holds.
constexpr std::optional<quint64> valueOf(std::string_view digits) noexcept
{
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    if (digits.size() > 18)
        return std::nullopt;
    quint64 value = 0;
    for (const char c : digits)
        value = value * 10 + quint64(c - '0');
    return value;
}

// visit(start, digits) for each run of ASCII digits, in order.
template<typename Visit> constexpr void forEach(std::string_view key, Visit visit)
{
    std::size_t i = 0;
    while (i < key.size()) {
        while (i < key.size() && !isDigit(key[i]))
            ++i;
        const std::size_t begin = i;
        while (i < key.size() && isDigit(key[i]))
            ++i;
        if (i > begin)
            visit(begin, key.substr(begin, i - begin));
    }
}

} // namespace Rapiko::DigitRuns

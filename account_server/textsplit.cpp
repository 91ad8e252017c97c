/*
 * Searches from just past each separator, so n separators yield n+1 pieces: "a,,b" gives "a", "",
 * "b", and "" gives one empty piece.
 */
#include "textsplit.h"

namespace accountserver {

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

} // namespace accountserver

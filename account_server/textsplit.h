#pragma once

#include <string_view>
#include <vector>

namespace accountserver {

// Every piece between separators, empty ones included; views into text.
std::vector<std::string_view> split(std::string_view text, char separator);

} // namespace accountserver

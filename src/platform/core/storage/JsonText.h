#pragma once
// Fast writing of JSON string literals, for files whose values are long texts.
#include <string>
#include <string_view>

namespace lollan {

// Appends `text` as a quoted JSON string. Invalid UTF-8 bytes become U+FFFD so
// the result always parses.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace lollan

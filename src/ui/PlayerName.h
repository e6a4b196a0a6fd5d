#pragma once
// What a typed player name may become before it reaches the record: valid UTF-8
// (stray bytes become U+FFFD, so the save and the user sync always parse) and at
// most kMaxNameLength characters. A name of only spaces is no name.
#include <string>
#include <string_view>

namespace lollan {

inline constexpr int kMaxNameLength = 20;

// The typed text as a name: invalid UTF-8 replaced, cut to kMaxNameLength code points.
std::string cleanPlayerName(std::string_view typed);

// Empty, or nothing but spaces (ASCII, no-break and ideographic), tabs included.
bool isBlankName(std::string_view typed);

}  // namespace lollan

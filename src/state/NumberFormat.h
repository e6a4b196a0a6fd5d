#pragma once
// Numbers as the game writes them for players and for the server: integers in
// plain decimal, floating point in the general form with at most 15 significant
// digits, no trailing zeros, "." whatever the locale (0.1 + 0.2 -> "0.3",
// 9.9 -> "9.9", 48 -> "48", 1e20 -> "1e+20"); a value that is not finite is
// written as null, which JSON readers can hold.
#include <string>

namespace lollan {

std::string formatNumber(double value);

}  // namespace lollan

#pragma once
// Forgiving reads of JSON numbers from files the game did not just write: a
// value outside the 32-bit range is clamped, never wrapped, and the caller is
// told what had to be repaired so it can say so and keep the original.
#include <nlohmann/json.hpp>

namespace lollan {

enum class NumberRead {
    Exact,       // a number that fits as it is
    Truncated,   // a fraction, cut towards zero
    FromText,    // a number written as text ("60")
    Clamped,     // outside the range: the nearest end of it
    NotANumber,  // anything else; `out` is left alone
};

// Text is read only when `acceptText` is set; otherwise it is NotANumber.
NumberRead readInt32(const nlohmann::json& value, int& out, bool acceptText = true);
NumberRead readDouble(const nlohmann::json& value, double& out, bool acceptText = true);

// "clamped to 2147483647" and the like, for log lines.
const char* describe(NumberRead read);

}  // namespace lollan

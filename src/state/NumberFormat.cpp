#include "state/NumberFormat.h"

#include <charconv>
#include <cmath>

namespace lollan {

namespace {

constexpr double kLargestFifteenDigits = 1.79769313486231e308;

}  // namespace

std::string formatNumber(double value) {
    // JSON has no such numbers; the reader takes null as "no value".
    if (!std::isfinite(value)) return "null";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    // Within a hair of the largest double, 15 digits round up past it, to a
    // number no reader can hold: there the shortest exact form is written.
    if (std::fabs(value) > kLargestFifteenDigits) result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace lollan

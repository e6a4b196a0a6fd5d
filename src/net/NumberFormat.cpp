/*
 * Writes a double as text with at most 15 significant digits, so 0.1 + 0.2 gives "0.3".
 */
#include "net/NumberFormat.h"

#include <charconv>

namespace lollan {

std::string formatNumber(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

}  // namespace lollan

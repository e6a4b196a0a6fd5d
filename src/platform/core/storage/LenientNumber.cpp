/*
 * Turns a JSON value into an int or a double and reports how well it fitted. Numbers are handled
 * by their stored kind and text goes through parseNumberText; for int results, floats and text
 * then share fromDouble, which cuts and clamps. The output is written only when the result is
 * something other than NotANumber.
 */
#include "platform/core/storage/LenientNumber.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace lollan {

namespace {

constexpr double kIntMax = std::numeric_limits<int>::max();
constexpr double kIntMin = std::numeric_limits<int>::min();

// The whole text as a number, allowing surrounding spaces; nothing else.
bool parseNumberText(const std::string& text, double& out) {
    // For " 60 " begin is 1 and end is 2, so the parse covers just "60". Text that is blank
    // throughout has no begin and is refused.
    std::size_t begin = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos) return false;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    // from_chars does not accept a leading plus sign.
    if (*first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, out);
    // ptr must reach last, or "60px" would pass as 60. from_chars also reads "inf" and "nan",
    // which isfinite turns away.
    return ec == std::errc() && ptr == last && std::isfinite(out);
}

NumberRead fromDouble(double d, int& out, NumberRead how) {
    if (std::isnan(d)) return NumberRead::NotANumber;
    // Cut before the range check, so 2147483647.9 becomes 2147483647 and counts as Truncated, not
    // Clamped. Infinities do end up clamped.
    const double t = std::trunc(d);
    if (t > kIntMax || t < kIntMin) {
        out = t > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
        return NumberRead::Clamped;
    }
    out = static_cast<int>(t);
    // FromText outranks Truncated: the text "2.7" gives 2 and is still reported as FromText.
    if (t != d && how == NumberRead::Exact) return NumberRead::Truncated;
    return how;
}

}  // namespace

NumberRead readInt32(const nlohmann::json& value, int& out, bool acceptText) {
    // Must come before the signed branch, because is_number_integer is also true for unsigned
    // values. Read as int64, 18446744073709551615 would turn into -1 instead of clamping to
    // 2147483647.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            out = std::numeric_limits<int>::max();
            return NumberRead::Clamped;
        }
        out = static_cast<int>(u);
        return NumberRead::Exact;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) {
            out = v > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
            return NumberRead::Clamped;
        }
        out = static_cast<int>(v);
        return NumberRead::Exact;
    }
    if (value.is_number_float()) return fromDouble(value.get<double>(), out, NumberRead::Exact);
    double d = 0;
    if (acceptText && value.is_string() && parseNumberText(value.get_ref<const std::string&>(), d)) {
        return fromDouble(d, out, NumberRead::FromText);
    }
    return NumberRead::NotANumber;
}

NumberRead readDouble(const nlohmann::json& value, double& out, bool acceptText) {
    if (value.is_number()) {
        out = value.get<double>();
        return NumberRead::Exact;
    }
    // Parsed into a local, since parseNumberText may store a value such as infinity before
    // refusing it.
    double d = 0;
    if (acceptText && value.is_string() && parseNumberText(value.get_ref<const std::string&>(), d)) {
        out = d;
        return NumberRead::FromText;
    }
    return NumberRead::NotANumber;
}

const char* describe(NumberRead read) {
    switch (read) {
        case NumberRead::Exact: return "read";
        case NumberRead::Truncated: return "a fraction, cut to a whole number";
        case NumberRead::FromText: return "a number written as text, read as the number";
        case NumberRead::Clamped: return "outside the 32-bit range, clamped to its nearest end";
        case NumberRead::NotANumber: return "not a number";
    }
    return "";
}

}  // namespace lollan

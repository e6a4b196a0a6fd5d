/*
 * Formats numbers as label text: digits behind an x, dollars with two cent digits, small counts as
 * words.
 */
#include "rules/Labels.h"

#include <cmath>
#include <cstdio>

namespace lollan::rules {

std::string amountLabel(int amount) { return "x" + std::to_string(amount); }

std::string priceLabel(double dollars) {
    // Rounded to whole cents before the split, since a double may lie just below the price it
    // stands for: 24.90 becomes 2490, then 24 and 90.
    const long long cents = std::llround(dollars * 100.0);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "$%lld.%02lld", cents / 100, cents % 100);
    return buffer;
}

std::string countWord(int count) {
    static const char* const words[] = {"zero",  "one",   "two",  "three", "four",   "five",  "six",
                                        "seven", "eight", "nine", "ten",   "eleven", "twelve"};
    if (count >= 0 && count <= 12) return words[count];
    return std::to_string(count);
}

}  // namespace lollan::rules

#include "rules/Labels.h"

#include <cmath>
#include <cstdio>

namespace lollan::rules {

std::string amountLabel(int amount) { return "x" + std::to_string(amount); }

std::string priceLabel(double dollars) {
    const long long cents = std::llround(dollars * 100.0);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "$%lld.%02lld", cents / 100, cents % 100);
    return buffer;
}

}  // namespace lollan::rules

/*
 * Adds gifts to the player's counters without letting the whole-number ones wrap. applyGrant()
 * hands each part of a gift to its grant function, which calls addCapped() with the counter's
 * ceiling and stores the result. times() and operator+ prepare a gift beforehand and know only the
 * int range; the ceilings apply when the gift reaches a counter. Cash is a double and takes the
 * double overload.
 */
#include "rules/Grants.h"

#include <algorithm>
#include <limits>

#include "state/VipDays.h"

namespace lollan::rules {
namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

struct CounterCeiling {
    Counter counter;
    double ceiling;
};

// One line per counter, so a tighter limit is a change of one number.
constexpr CounterCeiling kCeilings[] = {
    {Counter::Diamonds, kIntMax},  {Counter::Cash, kIntMax},  {Counter::TimeProps, kIntMax},
    {Counter::HintProps, kIntMax}, {Counter::Lives, kIntMax}, {Counter::VipDays, kVipDaysCeiling},
};

// The table holds doubles so that cash can share it; the minimum keeps the conversion to int in
// range.
int intCeiling(Counter counter) { return int(std::min<double>(ceilingOf(counter), kIntMax)); }

// times() passes int amounts, and the product of two ints fits in 64 bits, so the multiplication
// cannot overflow before the clamp. A much larger amount would lose that guarantee.
std::int64_t scaled(std::int64_t amount, int count) {
    const std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 4;
    return std::clamp<std::int64_t>(amount * count, -limit, limit);
}

}  // namespace

double ceilingOf(Counter counter) {
    for (const CounterCeiling& c : kCeilings) {
        if (c.counter == counter) return c.ceiling;
    }
    // A counter without a row in the table is limited only by the int range.
    return kIntMax;
}

// Clamping the amount first keeps the 64-bit sum from overflowing. With a ceiling of 100, 95 plus
// 10 gives 100 and 120 plus 10 stays 120; 120 minus 10 gives 110, because a deduction ignores the
// ceiling.
int addCapped(int value, std::int64_t amount, int ceiling) {
    const std::int64_t sum = std::int64_t(value) + std::clamp<std::int64_t>(amount, kIntMin, kIntMax);
    if (amount >= 0) {
        if (value >= ceiling) return value;
        return int(std::min<std::int64_t>(sum, ceiling));
    }
    return int(std::max<std::int64_t>(sum, kIntMin));
}

double addCapped(double value, double amount, double ceiling) {
    if (amount >= 0) {
        if (value >= ceiling) return value;
        return std::min(value + amount, ceiling);
    }
    return value + amount;
}

int grantDiamonds(BaseInfo& info, std::int64_t amount) {
    return info.diamond = addCapped(info.diamond, amount, intCeiling(Counter::Diamonds));
}

double grantCash(BaseInfo& info, double amount) {
    return info.coin = addCapped(info.coin, amount, ceilingOf(Counter::Cash));
}

int grantTimeProps(BaseInfo& info, std::int64_t amount) {
    return info.addTime_Prop = addCapped(info.addTime_Prop, amount, intCeiling(Counter::TimeProps));
}

int grantHintProps(BaseInfo& info, std::int64_t amount) {
    return info.sign_Prop = addCapped(info.sign_Prop, amount, intCeiling(Counter::HintProps));
}

int grantLives(BaseInfo& info, std::int64_t amount) {
    return info.hp = addCapped(info.hp, amount, intCeiling(Counter::Lives));
}

// Returns the part that fits, not the new total: 3 days below the ceiling, a grant of 30 yields 3,
// and at or above it 0. Negative inputs count as 0.
int vipDaysToAdd(int left, int days) {
    const int from = std::max(left, 0);
    return std::max(0, addCapped(from, std::max(days, 0), intCeiling(Counter::VipDays)) - from);
}

// The whole-number parts stop at the int limits, while cash is multiplied as it is.
Grant times(const Grant& g, int count) {
    auto n = [count](int amount) { return int(std::clamp<std::int64_t>(scaled(amount, count), kIntMin, kIntMax)); };
    return {n(g.diamonds), g.cash * count, n(g.timeProps), n(g.hintProps), n(g.lives)};
}

Grant operator+(const Grant& a, const Grant& b) {
    auto add = [](int x, int y) { return int(std::clamp<std::int64_t>(std::int64_t(x) + y, kIntMin, kIntMax)); };
    return {add(a.diamonds, b.diamonds), a.cash + b.cash, add(a.timeProps, b.timeProps), add(a.hintProps, b.hintProps),
            add(a.lives, b.lives)};
}

void applyGrant(BaseInfo& info, const Grant& g) {
    grantDiamonds(info, g.diamonds);
    grantCash(info, g.cash);
    grantTimeProps(info, g.timeProps);
    grantHintProps(info, g.hintProps);
    grantLives(info, g.lives);
}

}  // namespace lollan::rules

#pragma once
// Grants to the player's counters. Every grant goes through here so that no counter can
// wrap: an addition stops at the counter's ceiling instead. Amounts far below the
// ceilings add exactly as a plain `+=` would.
#include <cstdint>

#include "state/BaseInfo.h"

namespace lollan::rules {

enum class Counter { Diamonds, Cash, TimeProps, HintProps, Lives, VipDays };

// The highest value a grant may leave in the counter.
double ceilingOf(Counter counter);

// `value + amount`, held within the int range and, for a non-negative amount, at most
// `ceiling`; a value already past the ceiling keeps what it has.
int addCapped(int value, std::int64_t amount, int ceiling);
double addCapped(double value, double amount, double ceiling);

int grantDiamonds(BaseInfo& info, std::int64_t amount);
double grantCash(BaseInfo& info, double amount);
int grantTimeProps(BaseInfo& info, std::int64_t amount);
int grantHintProps(BaseInfo& info, std::int64_t amount);
int grantLives(BaseInfo& info, std::int64_t amount);
// The VIP days a grant of `days` may still add to `left` days under the ceiling.
int vipDaysToAdd(int left, int days);

// What one gift adds; a gift may be taken several times (an ad doubles it).
struct Grant {
    int diamonds = 0;
    double cash = 0;
    int timeProps = 0;
    int hintProps = 0;
    int lives = 0;

    friend bool operator==(const Grant&, const Grant&) = default;
};

Grant times(const Grant& grant, int count);
Grant operator+(const Grant& a, const Grant& b);
void applyGrant(BaseInfo& info, const Grant& grant);

}  // namespace lollan::rules

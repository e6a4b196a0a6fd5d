#pragma once
// The random bonus behind the menus' buttons: one press in ten is offered an ad for a few
// diamonds (drawn between a floor and a ceiling each time it opens), twice as many after
// another ad.
#include <vector>

#include "state/RandomItem.h"

namespace lollan {
class Random;
}

namespace lollan::rules {

constexpr int kBonusMinDiamonds = 10;
constexpr int kBonusMaxDiamonds = 20;
constexpr int kBonusAdTimes = 2;

// One press in ten: the item of value 1.
const std::vector<RandomItem>& bonusOdds();
// The diamonds one opening offers, from `random`.
int drawBonusDiamonds(Random& random);

}  // namespace lollan::rules

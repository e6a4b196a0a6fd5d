/*
 * Weighs the bonus offer at 10 against 90 and draws its diamonds between the two limits.
 */
#include "rules/RandomBonus.h"

#include "platform/core/Random.h"

namespace lollan::rules {

const std::vector<RandomItem>& bonusOdds() {
    static const std::vector<RandomItem> odds{{10, 1}, {90, 0}};
    return odds;
}

int drawBonusDiamonds(Random& random) { return random.uniformInt(kBonusMinDiamonds, kBonusMaxDiamonds); }

}  // namespace lollan::rules

/*
 * Decides the outcome of a lives refill and returns the resulting lives and diamonds; nothing is
 * stored, so the caller has to write them back.
 */
#include "rules/LivesRefill.h"

namespace lollan::rules {

int livesFull(bool vip) { return vip ? kLivesVipFull : kLivesFull; }

RefillOutcome refillLives(int lives, int diamonds, bool vip) {
    const int full = livesFull(vip);
    // Tested before the price, so full lives cost nothing and a count above full is not lowered.
    if (lives >= full) return {Refill::AlreadyFull, lives, diamonds};
    if (diamonds < kRefillPrice) return {Refill::TooFewDiamonds, lives, diamonds};
    return {Refill::Done, full, diamonds - kRefillPrice};
}

bool adAddsLife(int lives) { return lives < kLivesAdCap; }

std::string refillPriceLabel() { return std::to_string(kRefillPrice) + " diamonds"; }

std::string lifeIntervalLabel() {
    return "A life comes back every " + std::to_string(kLifeInterval / 60) + " minutes.\nEach level costs one.";
}

}  // namespace lollan::rules

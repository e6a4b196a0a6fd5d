#pragma once
// Lives: one for a watched ad while below the ad cap, or a full refill for diamonds (to
// a VIP player's higher full).
#include <string>

namespace lollan::rules {

constexpr int kLivesAdCap = 50;
constexpr int kLivesFull = 50;
constexpr int kLivesVipFull = 99;
constexpr int kRefillPrice = 360;
// One life comes back every this many seconds.
constexpr int kLifeInterval = 600;

int livesFull(bool vip);

enum class Refill { Done, AlreadyFull, TooFewDiamonds };
struct RefillOutcome {
    Refill result;
    int lives;     // after it
    int diamonds;  // after it
};
RefillOutcome refillLives(int lives, int diamonds, bool vip);

// Whether a watched ad still adds a life at `lives`.
bool adAddsLife(int lives);

// The refill button's text: "360 diamonds".
std::string refillPriceLabel();
// The lives panel's note: "A life comes back every 10 minutes.\nEach level costs one."
std::string lifeIntervalLabel();

}  // namespace lollan::rules

#pragma once
// The achievements: each a goal over the player's statistics, a picture and a small
// diamond reward, granted once when the goal is first reached.
#include <string>
#include <vector>

#include "state/PlayStats.h"

namespace lollan::rules {

struct Achievement {
    const char* id;  // stored in PlayStats::earned; never renamed
    const char* title;
    const char* goal;    // what to do, as the panel says it
    const char* sprite;  // its picture
    int target;
    int diamonds;
    int (*progress)(const PlayStats&);
};

const std::vector<Achievement>& achievements();
// Those whose goal `stats` reaches and that are not earned yet, in table order.
std::vector<const Achievement*> newlyReached(const PlayStats& stats);

}  // namespace lollan::rules

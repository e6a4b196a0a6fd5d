/*
 * Ties the class names that scene files use to the C++ components of the rewards.
 */
#include "rewards/RewardsComponents.h"

#include "platform/core/loader/ComponentRegistry.h"
#include "rewards/AchievementsPanel.h"
#include "rewards/DailySignIn.h"
#include "rewards/LevelResultPanel.h"
#include "rewards/RandomRewardPanel.h"
#include "rewards/RewardMovie.h"
#include "rewards/RewardPopup.h"
#include "rewards/SpinWheelManager.h"
#include "rewards/SpinWheelPanel.h"

namespace lollan {

void registerRewardsComponents(ComponentRegistry& registry) {
    // The string is the name a scene file gives as "class". It need not match the C++ name:
    // LevelResultPanel goes by "Ca_Rewards".
    registry.add<RewardMovie>("RewardMovie");
    registry.add<SpinWheelManager>("SpinWheelManager");
    registry.add<RewardPopup>("Ca_PublicRewards");
    registry.add<RandomRewardPanel>("Ca_RandomRewards");
    registry.add<DailySignIn>("Ca_Daily");
    registry.add<SpinWheelPanel>("Ca_SpinWheel");
    registry.add<LevelResultPanel>("Ca_Rewards");
    registry.add<AchievementsPanel>("Ca_Achievements");
}

}  // namespace lollan

/*
 * Ties the class names used in scene files to the rewards component types. The string must match
 * the scene's "class" value exactly, and a new rewards component needs its own line here to be
 * found by name.
 */
#include "rewards/RewardsComponents.h"

#include "platform/core/loader/ComponentRegistry.h"
#include "rewards/Ca_Daily.h"
#include "rewards/Ca_PublicRewards.h"
#include "rewards/Ca_RandomRewards.h"
#include "rewards/Ca_Rewards.h"
#include "rewards/Ca_SpinWheel.h"
#include "rewards/RewardMovie.h"
#include "rewards/SpinWheelManager.h"

namespace lollan {

void registerRewardsComponents(ComponentRegistry& registry) {
    registry.add<RewardMovie>("RewardMovie");
    registry.add<SpinWheelManager>("SpinWheelManager");
    registry.add<Ca_PublicRewards>("Ca_PublicRewards");
    registry.add<Ca_RandomRewards>("Ca_RandomRewards");
    registry.add<Ca_Daily>("Ca_Daily");
    registry.add<Ca_SpinWheel>("Ca_SpinWheel");
    registry.add<Ca_Rewards>("Ca_Rewards");
}

}  // namespace lollan

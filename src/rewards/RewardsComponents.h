#pragma once
// Rewards' component classes for scene files.
namespace lollan {

class ComponentRegistry;

// RewardMovie, SpinWheelManager and the panels Ca_Rewards, Ca_PublicRewards,
// Ca_RandomRewards, Ca_Daily, Ca_SpinWheel.
void registerRewardsComponents(ComponentRegistry& registry);

}  // namespace lollan

#pragma once
// Rewards' component classes for scene files.
namespace lollan {

class ComponentRegistry;

// RewardMovie, SpinWheelManager and the panels Ca_PublicRewards, Ca_RandomRewards,
// Ca_Daily, Ca_SpinWheel; Ca_Rewards is still a stand-in.
void registerRewardsComponents(ComponentRegistry& registry);

}  // namespace lollan

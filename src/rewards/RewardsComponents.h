#pragma once
// Rewards' component classes for scene files.
namespace lollan {

class ComponentRegistry;

// For now only stand-ins of the panels still to come: Ca_Rewards, Ca_PublicRewards,
// Ca_RandomRewards, Ca_Daily, Ca_SpinWheel.
void registerRewardsComponents(ComponentRegistry& registry);

}  // namespace lollan

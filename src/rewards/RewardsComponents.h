#pragma once
// Rewards' component classes for scene files.
namespace lollan {

class ComponentRegistry;

// RewardMovie, SpinWheelManager and the panels LevelResultPanel, RewardPopup,
// RandomRewardPanel, DailySignIn, SpinWheelPanel.
void registerRewardsComponents(ComponentRegistry& registry);

}  // namespace lollan

#pragma once
// Modes and progression's component classes for scene files.
namespace lollan {

class ComponentRegistry;

// The story map StoryMap (it adds the StoryBinder of each chapter itself), free
// mode FreeModePanel with its LvMsg, the lives panel LivesPanel, the settings panel
// and its pages (SettingsPanel, SoundSwitches, RenamePage, FeedbackPage, AboutPage,
// PrivacyPage) and the land unlock LandUnlockPanel.
void registerModesComponents(ComponentRegistry& registry);

}  // namespace lollan

#pragma once
// Modes and progression's component classes for scene files.
namespace lollan {

class ComponentRegistry;

// The settings panel and its pages (Ca_Setting, Ca_Music, Ca_ChangeName, Ca_ConnectUs,
// Ca_AboutUs, Ca_PrivacyPolicy), and stand-ins of the panels still to come:
// Ca_StoryPanel, Ca_Free1Panel, Ca_UnlockLandMovie, Ca_RecoverLife.
void registerModesComponents(ComponentRegistry& registry);

}  // namespace lollan

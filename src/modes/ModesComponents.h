#pragma once
// Modes and progression's component classes for scene files.
namespace lollan {

class ComponentRegistry;

// For now only stand-ins of the panels still to come: Ca_StoryPanel, Ca_Free1Panel,
// Ca_UnlockLandMovie, Ca_RecoverLife, Ca_Setting, Ca_Music, Ca_ChangeName, Ca_ConnectUs,
// Ca_AboutUs, Ca_PrivacyPolicy.
void registerModesComponents(ComponentRegistry& registry);

}  // namespace lollan

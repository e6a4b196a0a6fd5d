#pragma once
// Modes and progression's component classes for scene files.
namespace lollan {

class ComponentRegistry;

// The story map Ca_StoryPanel (it adds the StroyBinder of each chapter itself), free
// mode Ca_Free1Panel with its LvMsg, the lives panel Ca_RecoverLife, the settings panel
// and its pages (Ca_Setting, Ca_Music, Ca_ChangeName, Ca_ConnectUs, Ca_AboutUs,
// Ca_PrivacyPolicy) and the land unlock Ca_UnlockLandMovie.
void registerModesComponents(ComponentRegistry& registry);

}  // namespace lollan

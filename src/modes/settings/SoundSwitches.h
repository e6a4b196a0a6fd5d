#pragma once
// SoundSwitches: the music and sound-effect switches, kept in step with the player record
// (MusicOpen, SoundOpen) and the sound manager wherever they are placed. Each switch
// has a child "Background", the picture enabled while it is off. Showing the switches
// never fires their handlers: only the player's flip saves and clicks.
#include "ui/PanelBase.h"

namespace lollan {

class Toggle;

class SoundSwitches : public ComponentBase<SoundSwitches, PanelBase> {
public:
    Toggle* Music = nullptr;
    Toggle* Sound = nullptr;

    void initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) override;
    static const ComponentFields<SoundSwitches>& fields();
    void start() override;

    void initMusic();
    void OnMusicToggleClick(Toggle& toggle, bool value);
    void OnSoundToggleClick(Toggle& toggle, bool value);
};

// Enables the "Background" picture of a switch exactly when `off`.
void showSwitchOff(Toggle& toggle, bool off);

}  // namespace lollan

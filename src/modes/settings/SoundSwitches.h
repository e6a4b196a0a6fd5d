#pragma once
// SoundSwitches: the music and sound-effect switches, kept in step with the player record
// (MusicOpen, SoundOpen) and the sound manager wherever they are placed. Each switch
// has a child "Background", the picture enabled while it is off. Showing the switches
// never fires their handlers: only the player's flip saves and clicks.
#include "ui/PanelBase.h"
#include "ui/SoundManager.h"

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

private:
    using SoundType = SoundManager::SoundType;
    // A switch, the record's flag it keeps and the kind of sound it turns on and off.
    struct Switch {
        Toggle* SoundSwitches::*toggle;
        bool BaseInfo::*flag;
        SoundType type;
    };
    static const Switch kSwitches[2];

    // The player's flip: stored, passed to the sound manager, and clicked.
    void flip(Toggle& toggle, bool value, const Switch& sw);
};

// Enables the "Background" picture of a switch exactly when `off`.
void showSwitchOff(Toggle& toggle, bool off);

}  // namespace lollan

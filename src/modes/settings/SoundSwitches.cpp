#include "modes/settings/SoundSwitches.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Toggle.h"
#include "ui/SoundManager.h"

namespace lollan {

void showSwitchOff(Toggle& toggle, bool off) {
    Node* background = toggle.node() ? toggle.node()->findChild(nodes::background) : nullptr;
    if (!background) return;
    if (auto* image = background->getComponent<Image>()) image->setEnabled(off);
}

void SoundSwitches::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    PanelBase::initEnterData(baseInfo, lvList, freeLvList);
    initMusic();
}

const ComponentFields<SoundSwitches>& SoundSwitches::fields() {
    static const ComponentFields<SoundSwitches> list([](auto& f) {
        f.component("Music", &SoundSwitches::Music);
        f.component("Sound", &SoundSwitches::Sound);
    });
    return list;
}

void SoundSwitches::initMusic() {
    if (Music) {
        Music->setIsOnWithoutNotify(record().MusicOpen);
        showSwitchOff(*Music, !Music->isOn());
    }
    if (Sound) {
        Sound->setIsOnWithoutNotify(record().SoundOpen);
        showSwitchOff(*Sound, !Sound->isOn());
    }
}

void SoundSwitches::start() {
    if (Music) {
        Music->onValueChanged.removeAllListeners();
        Music->onValueChanged.addListener([this](bool value) { OnMusicToggleClick(*Music, value); });
    }
    if (Sound) {
        Sound->onValueChanged.removeAllListeners();
        Sound->onValueChanged.addListener([this](bool value) { OnSoundToggleClick(*Sound, value); });
    }
}

void SoundSwitches::OnMusicToggleClick(Toggle& toggle, bool value) {
    Log::info(std::string("toggle change ") + (value ? "On" : "Off"));
    showSwitchOff(toggle, !value);
    record().MusicOpen = value;
    if (SoundManager* s = soundOf(*this)) s->SetSoundTypeOnOff(SoundManager::SoundType::Music, value);
    saveBaseInfo(record());
    playClick();
}

void SoundSwitches::OnSoundToggleClick(Toggle& toggle, bool value) {
    Log::info(std::string("toggle change ") + (value ? "On" : "Off"));
    showSwitchOff(toggle, !value);
    record().SoundOpen = value;
    if (SoundManager* s = soundOf(*this)) s->SetSoundTypeOnOff(SoundManager::SoundType::SoundEffect, value);
    saveBaseInfo(record());
    playClick();
}

}  // namespace lollan

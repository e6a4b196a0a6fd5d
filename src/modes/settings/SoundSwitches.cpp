/*
 * Keeps two toggles, the player record and the sound manager in agreement, driven by one table so
 * both switches share the same code. initMusic() carries the record's flags to the toggles, and
 * flip() carries a toggle's new value back to the record and on to the sound manager.
 */
#include "modes/settings/SoundSwitches.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Toggle.h"
#include "ui/SoundManager.h"

namespace lollan {

// Member pointers let one loop serve both switches. A further switch needs a row here and a larger
// array size in the header.
const SoundSwitches::Switch SoundSwitches::kSwitches[] = {
    {&SoundSwitches::Music, &BaseInfo::MusicOpen, SoundType::Music},
    {&SoundSwitches::Sound, &BaseInfo::SoundOpen, SoundType::SoundEffect},
};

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
    for (const Switch& sw : kSwitches) {
        Toggle* toggle = this->*sw.toggle;
        if (!toggle) continue;
        // Set without notifying, otherwise showing the page would run flip(), with its save and
        // click sound.
        toggle->setIsOnWithoutNotify(record().*sw.flag);
        showSwitchOff(*toggle, !toggle->isOn());
    }
}

void SoundSwitches::start() {
    for (const Switch& sw : kSwitches) {
        Toggle* toggle = this->*sw.toggle;
        if (!toggle) continue;
        // Old listeners are dropped first, so a repeated start() cannot make one flip run twice.
        toggle->onValueChanged.removeAllListeners();
        // Holding sw by reference works because kSwitches is static and outlives the listener.
        toggle->onValueChanged.addListener([this, &sw, toggle](bool value) { flip(*toggle, value, sw); });
    }
}

void SoundSwitches::flip(Toggle& toggle, bool value, const Switch& sw) {
    logOf(*this).info(std::string("toggle change ") + (value ? "On" : "Off"));
    showSwitchOff(toggle, !value);
    // The flag must be written before saveBaseInfo(), which is handed this same record.
    record().*sw.flag = value;
    if (SoundManager* s = soundOf(*this)) s->SetSoundTypeOnOff(sw.type, value);
    saveBaseInfo(record());
    playClick();
}

}  // namespace lollan

#include "play/effects/Ca_GamingMovie.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/scene/CloneMap.h"
#include "platform/core/scene/Node.h"
#include "ui/SoundManager.h"

namespace lollan {

void Ca_GamingMovie::configure(ComponentSettings& s) {
    s.readNode("good", good);
    s.readNode("great", great);
    s.readNode("inconceivable", inconceivable);
    s.readNode("Perfect", Perfect);
    s.readNode("Unbelievable", Unbelievable);
}

void Ca_GamingMovie::remapReferences(const CloneMap& map) {
    map.remap(good);
    map.remap(great);
    map.remap(inconceivable);
    map.remap(Perfect);
    map.remap(Unbelievable);
}

void Ca_GamingMovie::setAllunVisible() {
    for (Node* label : {good, great, inconceivable, Perfect, Unbelievable}) {
        if (label) label->setActive(false);
    }
}

void Ca_GamingMovie::addCombo() {
    ++comboNum;
    setAllunVisible();
    if (comboNum > kMaxCombo) comboNum = kMaxCombo;
    if (comboNum < 1) comboNum = 1;  // a count set below zero from outside
    struct Step {
        Node* label;
        const char* sound;
    };
    const Step steps[kMaxCombo] = {
        {good, "good"}, {great, "great"}, {Perfect, "perfect"}, {Unbelievable, "unbelievable"}, {inconceivable, "inconceivable"}};
    const Step& step = steps[comboNum - 1];
    if (step.label) step.label->setActive(true);
    if (SoundManager* sound = soundOf(*this)) sound->PlaySound(step.sound, false);
}

}  // namespace lollan

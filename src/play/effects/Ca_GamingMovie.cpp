/*
 * Counts a combo and answers each step with one praise label and its sound. addCombo raises the
 * count, hides the labels, brings the count into range and uses it to pick the step, so the count
 * and the label shown stay in line.
 */
#include "play/effects/Ca_GamingMovie.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "ui/SoundManager.h"

namespace lollan {

const ComponentFields<Ca_GamingMovie>& Ca_GamingMovie::fields() {
    static const ComponentFields<Ca_GamingMovie> list([](auto& f) {
        f.node("good", &Ca_GamingMovie::good);
        f.node("great", &Ca_GamingMovie::great);
        f.node("inconceivable", &Ca_GamingMovie::inconceivable);
        f.node("Perfect", &Ca_GamingMovie::Perfect);
        f.node("Unbelievable", &Ca_GamingMovie::Unbelievable);
    });
    return list;
}

void Ca_GamingMovie::setAllunVisible() {
    for (Node* label : {good, great, inconceivable, Perfect, Unbelievable}) {
        if (label) label->setActive(false);
    }
}

void Ca_GamingMovie::addCombo() {
    ++comboNum;
    setAllunVisible();
    // The count must lie in 1 to kMaxCombo before it indexes the table: one past the top drops
    // back to kMaxCombo and repeats the last step.
    if (comboNum > kMaxCombo) comboNum = kMaxCombo;
    if (comboNum < 1) comboNum = 1;  // a count set below zero from outside
    struct Step {
        Node* label;
        const char* sound;
    };
    // Ordered by combo, not by field order: "inconceivable" comes last.
    const Step steps[kMaxCombo] = {
        {good, "good"}, {great, "great"}, {Perfect, "perfect"}, {Unbelievable, "unbelievable"}, {inconceivable, "inconceivable"}};
    const Step& step = steps[comboNum - 1];
    if (step.label) step.label->setActive(true);
    if (SoundManager* sound = soundOf(*this)) sound->PlaySound(step.sound, false);
}

}  // namespace lollan

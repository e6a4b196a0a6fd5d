/*
 * Shows and speaks the praise for a growing combo. addCombo moves the shared count on, hides the
 * labels, limits the count and takes label and sound from the same table row; clearCombo puts the
 * count back to 0, so the next call starts at "good" again.
 */
#include "play/effects/ComboPraise.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "state/Session.h"
#include "ui/SoundManager.h"

namespace lollan {

const ComponentFields<ComboPraise>& ComboPraise::fields() {
    static const ComponentFields<ComboPraise> list([](auto& f) {
        f.node("good", &ComboPraise::good);
        f.node("great", &ComboPraise::great);
        f.node("inconceivable", &ComboPraise::inconceivable);
        f.node("Perfect", &ComboPraise::Perfect);
        f.node("Unbelievable", &ComboPraise::Unbelievable);
    });
    return list;
}

void ComboPraise::hideAllLabels() {
    for (Node* label : {good, great, inconceivable, Perfect, Unbelievable}) {
        if (label) label->setActive(false);
    }
}

void ComboPraise::addCombo() {
    ++comboNum;
    hideAllLabels();
    // Keeps the index below within 0 to 4: a count of 5 becomes 6, returns to 5 and picks row 4
    // again, while -3 becomes -2, then 1, and picks row 0.
    if (comboNum > kMaxCombo) comboNum = kMaxCombo;
    if (comboNum < 1) comboNum = 1;  // a count set below zero from outside
    struct Step {
        Node* label;
        const char* sound;
    };
    const Step steps[kMaxCombo] = {{good, "good"},
                                   {great, "great"},
                                   {Perfect, "perfect"},
                                   {Unbelievable, "unbelievable"},
                                   {inconceivable, "inconceivable"}};
    const Step& step = steps[comboNum - 1];
    if (step.label) step.label->setActive(true);
    // The spoken praise is a choice of its own, apart from the other effects.
    const Session* session = findSession(*this);
    // Only the sound is held back, as the label is already showing. Without a session the praise
    // is spoken.
    if (session && !session->access().praiseVoice) return;
    if (SoundManager* sound = soundOf(*this)) sound->PlaySound(step.sound, false);
}

}  // namespace lollan

/*
 * Turns a click on the node's Button into one call on the puzzle controller or its letter wheel,
 * with the action chosen by name in the layout settings. start() hooks the click to Run(), which
 * looks the controller up afresh each time.
 */
#include "puzzle/screen/PuzzleButton.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/widgets/Button.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/wheel/LetterWheel.h"
#include "state/SoundPlayer.h"

namespace lollan {

const ComponentFields<PuzzleButton>& PuzzleButton::fields() {
    static const ComponentFields<PuzzleButton> list([](auto& f) {
        f.choice("action", &PuzzleButton::action,
                 {{"hint", Action::Hint},
                  {"multiHint", Action::MultiHint},
                  {"targetHint", Action::TargetHint},
                  {"shuffle", Action::Shuffle}});
    });
    return list;
}

void PuzzleButton::start() {
    // Without a Button on the node nothing is connected, and Run() happens only when called
    // directly.
    if (auto* button = node()->getComponent<Button>()) {
        button->onClick.addListener([this] { Run(); });
    }
}

void PuzzleButton::Run() {
    PuzzleController* gc = puzzleOf(*this);
    // With no controller the click is ignored whole, sound included.
    if (!gc) return;
    switch (action) {
        case Action::Hint: gc->ShowHint(); break;
        case Action::MultiHint: gc->ShowMultiHint(); break;
        case Action::TargetHint: gc->TogglePlayerSelectingHint(); break;
        case Action::Shuffle:
            // The wheel plays its own "changePos".
            if (gc->letterWheel) gc->letterWheel->Scramble();
            // Returns rather than breaks, to skip the shared click sound below.
            return;
    }
    if (SoundPlayer* sound = soundPlayerOf(*this)) sound->PlaySound("btnClick", false);
}

}  // namespace lollan

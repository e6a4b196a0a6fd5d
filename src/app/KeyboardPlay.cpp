/*
 * Turns a key name into an action on the letter wheel of the level being played. press gets the
 * level from playableLevel and reaches the wheel through its puzzle controller; if a link in that
 * chain is missing, the key is reported as not taken.
 */
#include "app/KeyboardPlay.h"

#include <cctype>

#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/Scene.h"
#include "play/LevelScreen.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/wheel/LetterWheel.h"

namespace lollan {

LevelScreen* KeyboardPlay::playableLevel(Scene& scene) {
    Node* canvas = scene.findRoot(nodes::canvas);
    Node* node = canvas ? canvas->findChild(nodes::level) : nullptr;
    // A level that exists but is hidden, itself or through a parent, counts as no level.
    auto* level = node && node->activeInHierarchy() ? node->getComponent<LevelScreen>() : nullptr;
    return level && level->playable() ? level : nullptr;
}

bool KeyboardPlay::press(Scene& scene, const std::string& key) {
    LevelScreen* level = playableLevel(scene);
    LetterWheel* wheel = level && level->puzzleController ? level->puzzleController->letterWheel : nullptr;
    if (!wheel || wheel->state == LetterWheel::State::Selecting) return false;
    // isalpha is undefined for negative char values, hence the cast. The size test lets names such
    // as "space" through to the comparisons below.
    if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0]))) return wheel->TypeLetter(key);
    if (key == "backspace") return wheel->EraseLetter();
    if (key == "return" || key == "keypad enter") return wheel->SubmitTyped();
    if (key == "space") {
        // The letters move; a word half typed would keep a line to where they were.
        if (!wheel->selectedLetterUIs.empty()) return false;
        wheel->Scramble();
        return true;
    }
    return false;
}

}  // namespace lollan

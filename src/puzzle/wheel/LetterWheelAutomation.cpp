/*
 * Lets a script spell a word on the wheel through simulated presses, and describes the wheel's
 * letters and selection in the dump. Both read the current letterUIs and turn a letter's wheel
 * position into screen space the same way, so a dumped x and y is the point a tap would press.
 */
#include "platform/core/widgets/Text.h"
#include "puzzle/controller/Utf16.h"
#include "puzzle/wheel/LetterUI.h"
#include "puzzle/wheel/LetterWheel.h"

namespace lollan {

void LetterWheel::registerAutomation(AutomationRegistry& registry) {
    registry.addCommand("tap_letters", [this](const nlohmann::json& arg, AutomationDriver& driver) {
        if (!arg.is_string()) throw AutomationError("tap_letters: expects the letters to tap");
        // A wheel letter is taken at most once per command, so "TOT" needs two T letters on the
        // wheel and the last T goes to the second one.
        std::vector<LetterUI*> used;
        for (char16_t ch : toUtf16(arg.get<std::string>())) {
            LetterUI* hit = nullptr;
            for (LetterUI* l : letterUIs) {
                if (l->letterText && l->letterText->text() == toUtf8(ch) &&
                    std::find(used.begin(), used.end(), l) == used.end()) {
                    hit = l;
                    break;
                }
            }
            // The letters before the missing one have already gone to the driver; the error does
            // not undo them.
            if (!hit) throw AutomationError("tap_letters: no letter \"" + toUtf8(ch) + "\" left on the wheel");
            used.push_back(hit);
            const Vec2 p = localToScreen(letterPosition(*hit));
            driver.press(p);
            driver.release(p);
        }
    });
    registry.addDumpSection("letterWheel", [this] {
        nlohmann::ordered_json letters = nlohmann::ordered_json::array();
        for (const LetterUI* l : letterUIs) {
            const Vec2 p = localToScreen(letterPosition(*l));
            letters.push_back({{"letter", l->letterText ? l->letterText->text() : std::string()},
                               {"x", p.x},
                               {"y", p.y},
                               {"scale", l->node()->scale().x}});
        }
        return nlohmann::ordered_json{{"letters", letters},
                                      {"reach", reachRadius()},
                                      {"selected", SelectedWord()},
                                      {"tapped", HasTappedLetters()}};
    });
}

}  // namespace lollan

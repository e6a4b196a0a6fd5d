// The puzzle's scripted commands and its section of the automation dump.
#include <algorithm>
#include <cmath>

#include "platform/core/scene/Node.h"
#include "platform/core/widgets/Text.h"
#include "puzzle/board/WordBoard.h"
#include "puzzle/controller/LevelSaveData.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/controller/Utf16.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/screen/UIController.h"
#include "puzzle/wheel/LetterUI.h"
#include "puzzle/wheel/LetterWheel.h"

namespace lollan {
namespace {

// Projects p onto the line through a and b as a fraction t, then clamps t to 0..1 so that points
// beyond an end measure to that end. With a = (0,0) and b = (10,0), p = (5,3) gives t = 0.5 and
// distance 3, while p = (13,4) clamps to t = 1 and gives 5. A zero-length segment keeps t at 0,
// which avoids the division and measures to a.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0.0f;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    return Vec2::distance(p, a + ab * t);
}

}  // namespace

// The handlers capture this as a plain pointer, so the controller has to outlive any use of the
// registry's entries.
void PuzzleController::registerAutomation(AutomationRegistry& registry) {
    registry.addCommand("level", [this](const nlohmann::json& arg, AutomationDriver& driver) {
        // Only JSON integers pass: 3 is accepted, 3.0 and "3" are refused.
        if (!arg.is_number_integer()) throw AutomationError("level: expects a level number");
        const int n = arg.get<int>();
        if (uiController) {
            uiController->playLevel(n);
            // The developer's shortcut plays the bare puzzle, in front of whatever shows.
            uiController->node()->setAsLastSibling();
        } else {
            StartLevel(n);
        }
        // Runs a frame before the command returns, so the next command does not start in the same
        // frame as the level change.
        driver.runFrames(1);
    });
    registry.addCommand("drag_letters", [this](const nlohmann::json& arg, AutomationDriver& driver) {
        // "WORD", or {"word":"WORD","release":false} to keep the finger down at the end.
        if (arg.is_string()) {
            dragLetters(arg.get<std::string>(), true, driver);
        } else if (arg.is_object() && arg.contains("word") && arg["word"].is_string()) {
            const auto release = arg.find("release");
            // A missing "release" means true, but one that is present must be a boolean: 0 or null
            // is refused rather than converted.
            if (release != arg.end() && !release->is_boolean())
                throw AutomationError("drag_letters: release is true or false");
            dragLetters(arg["word"].get<std::string>(), release == arg.end() || release->get<bool>(), driver);
        } else {
            throw AutomationError("drag_letters: expects the word to spell");
        }
    });
    // The section is built when the dump is asked for, so it shows the state of that moment.
    registry.addDumpSection("puzzle", [this] { return dumpSection(); });
}

// With no level being played the same keys are still written, with level number 0, empty lists and
// 0 extra words, so a script can read them without checking first.
nlohmann::ordered_json PuzzleController::dumpSection() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["LastCompletedLevelNumber"] = lastCompletedLevelNumber_;
    out["Coins"] = coins_;
    out["CurrentLevel"] = CurrentActiveLevel ? CurrentActiveLevel->levelData->GameLevelNumber : 0;
    nlohmann::ordered_json found = nlohmann::ordered_json::array();
    int extra = 0;
    if (CurrentActiveLevel) {
        for (const auto& w : CurrentActiveLevel->levelSaveData->foundWords) found.push_back(w);
        extra = CurrentActiveLevel->levelSaveData->extraWords;
    }
    out["foundWords"] = found;
    // Where the found words' letters stand on the screen, for pictures of the board.
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    WordBoard* board = CurrentActiveLevel ? boardFor(*CurrentActiveLevel) : nullptr;
    // A null board ends the loop at once, which leaves foundCells empty. Nothing is merged here: a
    // cell returned for two crossing words is listed once for each.
    for (std::size_t i = 0; board && i < found.size(); ++i) {
        const WordData* word = CurrentActiveLevel->levelData->GetLevelWordData(found[i].get<std::string>());
        // A found word that the level data does not know yields an empty list and adds no cells.
        for (const WordBoardCell* cell : word ? board->GetWordGridCells(*word) : std::vector<WordBoardCell*>{}) {
            const Node& n = *cell->node();
            const Rect r = n.localRect();
            // Two opposite corners are converted and averaged to get the centre. The size takes
            // absolute differences because the conversion may flip an axis: corners (100,200) and
            // (140,160) give centre (120,180) and size 40.
            const Vec2 a = n.localToScreen({r.x, r.y}), b = n.localToScreen({r.x + r.width, r.y + r.height});
            cells.push_back({{"letter", cell->letterText ? cell->letterText->text() : std::string()},
                             {"x", (a.x + b.x) / 2},
                             {"y", (a.y + b.y) / 2},
                             {"size", std::min(std::abs(b.x - a.x), std::abs(b.y - a.y))}});
        }
    }
    out["foundCells"] = cells;
    out["extraWords"] = extra;
    out["completeCount"] = completeCount_;
    out["PlayerSelectingHint"] = playerSelectingHint_;
    out["dictionaryLoaded"] = allWords.has_value();
    out["meaningsLoaded"] = meanings.has_value() && meanings->size() > 0;
    return out;
}

// Works in three stages: wait until the puzzle is ready, choose a wheel letter for each character,
// then press and glide through them. The whole path is chosen before the press, so a word that
// cannot be spelled throws without touching the wheel.
void PuzzleController::dragLetters(const std::string& word, bool release, AutomationDriver& driver) {
    if (!letterWheel) throw AutomationError("drag_letters: the puzzle has no letter wheel");
    if (!letterWheel->node()->activeInHierarchy()) throw AutomationError("drag_letters: the letter wheel is not shown");
    // A scripted run must not depend on how fast the word list loads.
    waitForDictionary(5000);
    // The wait is bounded: after 120 frames the drag goes ahead even if the letters are still
    // moving.
    for (int i = 0; i < 120 && letterWheel->isAnimatingLetters; ++i) driver.runFrames(1);

    // Pick the wheel letters that spell the word, each letter used once.
    const std::u16string wanted = toUtf16(word);
    std::vector<LetterUI*> path;
    for (char16_t ch : wanted) {
        LetterUI* match = nullptr;
        // The first pass wants the exact character, the second ignores ASCII case. Letters already
        // in the path are passed over, so a word with two equal letters needs two of them on the
        // wheel.
        for (int pass = 0; pass < 2 && !match; ++pass) {
            for (LetterUI* l : letterWheel->letterUIs) {
                if (std::find(path.begin(), path.end(), l) != path.end() || !l->letterText) continue;
                const std::u16string t = toUtf16(l->letterText->text());
                // The comparison is on one UTF-16 unit, so an empty letter or one showing several
                // units cannot match.
                if (t.size() != 1) continue;
                const bool same =
                    pass == 0 ? t[0] == ch : toUtf16(asciiLower(toUtf8(t[0])))[0] == toUtf16(asciiLower(toUtf8(ch)))[0];
                if (same) {
                    match = l;
                    break;
                }
            }
        }
        if (!match) throw AutomationError("drag_letters: the wheel cannot spell \"" + word + "\"");
        path.push_back(match);
    }
    // An empty word ends here without a press; the code below reads path[0] and needs at least one
    // letter.
    if (path.empty()) return;

    const float threshold = letterWheel->selectThreshold;
    auto screenOf = [this](Vec2 local) { return letterWheel->localToScreen(local); };
    // Moves in small steps so every frame sees the finger, as with a real drag.
    Vec2 at = LetterWheel::letterPosition(*path[0]);
    // Steps are at most 24 wheel units long: a distance of 60 gives ceil(2.5) = 3 steps of 20. A
    // zero distance still sends one move. The last step lands on the target, and the captured
    // position is updated so the next glide starts there.
    auto glide = [&](Vec2 to) {
        const float d = Vec2::distance(at, to);
        const int steps = std::max(1, int(std::ceil(d / 24.0f)));
        for (int s = 1; s <= steps; ++s) driver.moveTo(screenOf(at + (to - at) * (float(s) / float(steps))));
        at = to;
    };
    driver.press(screenOf(at));
    for (std::size_t k = 1; k < path.size(); ++k) {
        const Vec2 target = LetterWheel::letterPosition(*path[k]);
        // A straight line that grazes a letter still to come would pick it early; go
        // round through the middle of the wheel instead.
        bool grazes = false;
        for (LetterUI* l : letterWheel->letterUIs) {
            // The target and the letters already visited are left out of the test. Any other wheel
            // letter counts, including one the word does not use.
            if (l == path[k] || std::find(path.begin(), path.begin() + long(k), l) != path.begin() + long(k)) continue;
            // The extra 15 percent keeps the line clear of the selection radius: a threshold of 40
            // makes the finger detour at 46 or closer.
            if (distanceToSegment(LetterWheel::letterPosition(*l), at, target) <= threshold * 1.15f) grazes = true;
        }
        if (grazes) glide({0, 0});
        glide(target);
    }
    // Without a release the pointer stays pressed when the command returns. A last letter at
    // (0,100) leaves the finger at (0,55).
    if (release) driver.release(screenOf(at));
    else glide(at * 0.55f);  // hold the finger inward of the last letter, the line reaching it
}

}  // namespace lollan

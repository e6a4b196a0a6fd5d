// The level screen under the player's comfort choices: a relaxed or absent clock, and
// the shuffle and prop buttons on the side of the hand that plays. A change made while
// a level runs shows at once.
#include <algorithm>
#include <cctype>

#include "platform/core/scene/Node.h"
#include "platform/core/widgets/Text.h"
#include "play/FirstLevelCoach.h"
#include "play/LandTheme.h"
#include "play/LevelScreen.h"
#include "puzzle/ReadAloud.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/controller/Utf16.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/wheel/LetterUI.h"
#include "puzzle/wheel/LetterWheel.h"
#include "state/Session.h"

namespace lollan {
namespace {

// Across the parent's middle: anchors, pivot and offset in x. Twice is no change.
void mirrorX(Node& n) {
    // Both anchors are read before either is written, and min and max trade places so that min
    // stays the smaller one. Anchors 0.75 to 1.0 become 0.0 to 0.25, and an offset of -40 becomes
    // 40.
    const Vec2 min = n.anchorMin();
    const Vec2 max = n.anchorMax();
    n.setAnchors({1.0f - max.x, min.y}, {1.0f - min.x, max.y});
    n.setPivot({1.0f - n.pivot().x, n.pivot().y});
    n.setAnchoredX(-n.anchoredPosition().x);
}

// Where the letters of `word` sit on the wheel, in screen space, each letter used once.
std::vector<Vec2> wheelPath(const LetterWheel& wheel, const std::string& word) {
    // For a word with a double letter, the used list makes the second one take another wheel
    // letter with the same text. A letter with no free match on the wheel is skipped, so the path
    // can be shorter than the word.
    std::vector<Vec2> path;
    std::vector<const LetterUI*> used;
    for (char16_t ch : toUtf16(word)) {
        for (const LetterUI* l : wheel.letterUIs) {
            if (!l->letterText || l->letterText->text() != toUtf8(ch)) continue;
            if (std::find(used.begin(), used.end(), l) != used.end()) continue;
            used.push_back(l);
            path.push_back(wheel.localToScreen(LetterWheel::letterPosition(*l)));
            break;
        }
    }
    return path;
}

}  // namespace

void LevelScreen::startCoach() {
    // Cleared before the early returns, so a hold left from an earlier level cannot stay on when
    // the coach does not show this time.
    coachHolds_ = false;
    if (!coach || record().coachShown || !puzzleController || !puzzleController->letterWheel) return;
    const ActiveLevel* level = puzzleController->CurrentActiveLevel ? &*puzzleController->CurrentActiveLevel : nullptr;
    if (!level || !level->levelData || level->levelData->Words().empty()) return;
    const std::string& first = level->levelData->Words().front().Word;
    coach->begin(wheelPath(*puzzleController->letterWheel, first), sessionOf(*this).access().tapSpelling());
    coachHolds_ = true;
}

void LevelScreen::endCoach() {
    if (!coach || !coach->showing()) return;
    coach->end();
    coachHolds_ = false;
    // The record is marked here and not in startCoach(), so a coach that was begun but never ended
    // is shown again at a later start.
    BaseInfo& info = record();
    if (!info.coachShown) {
        info.coachShown = true;
        saveBaseInfo(info);
    }
}

void LevelScreen::sayLevelStart() {
    const BaseInfo& info = record();
    const BaseLvInfo* level = sessionOf(*this).curPlayingLvInfo;
    std::string land = Session::isLand(info.theme) ? LandTheme::landName[std::size_t(info.theme)] : "";
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(land.begin(), land.end(), land.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::string phrase = land.empty() ? std::string("Level") : land + ", level";
    if (level) phrase += " " + level->LvName;
    phrase += untimed() ? ". Untimed" : ". " + clockPhrase(curGameTime);
    readAloud(*this, phrase);
}

void LevelScreen::listenToComfort() {
    // Listens once however often it is called. Without a session the flag stays clear, so a later
    // call can try again.
    if (comfortHeard_) return;
    Session* session = findSession(*this);
    if (!session) return;
    comfortHeard_ = true;
    session->accessChanged.addListener(life_.guard([this](const AccessOptions& options) { applyComfort(options); }));
}

void LevelScreen::applyComfort(const AccessOptions& options) {
    applyHand(options.leftHanded());
    applyTimeMode(options.time);
}

bool LevelScreen::untimed() const { return timeMode_ == AccessOptions::TimeMode::Untimed; }

int LevelScreen::budgetUnder(AccessOptions::TimeMode mode) const {
    // Worked out from baseBudget_ each time, so switching modes back and forth never compounds.
    // Untimed keeps the normal figure, which leaves a budget in place if the clock comes back.
    return mode == AccessOptions::TimeMode::Relaxed ? rules::relaxedBudget(baseBudget_) : baseBudget_;
}

void LevelScreen::applyTimeMode(AccessOptions::TimeMode mode) {
    // This must run while timeMode_ still holds the old mode. Outside a running level only the
    // mode and the display change, not the seconds.
    if (state_ == LevelState::Running && mode != timeMode_) {
        // The seconds the new mode adds or takes back; never below one left.
        const int before = budgetUnder(timeMode_);
        const int after = budgetUnder(mode);
        GAME_TOTAL_TIME = after;
        // With budgets of 60 and 90, 20 seconds left become 50 on the way up. On the way back 25
        // left would give -5 and are held at 1, so the change itself never uses up the clock.
        curGameTime = std::max(1, std::min(after, curGameTime + after - before));
    }
    // From here untimed() answers for the new mode, which the lines below rely on.
    timeMode_ = mode;
    const bool shown = !untimed();
    if (countDown && countDown->node()->parent()) countDown->node()->parent()->setActive(shown);
    if (countDownSlider) countDownSlider->setActive(shown);
    if (Node* track = node()->findChild("SliderTrack")) track->setActive(shown);
    if (timePropBtn) timePropBtn->setActive(shown);
    if (shown) showCountdown();
}

void LevelScreen::applyHand(bool leftHanded) {
    // mirrorX() flips whatever it finds, so a repeated call for the same hand would put the
    // buttons back on the wrong side.
    if (leftHanded == mirrored_) return;
    mirrored_ = leftHanded;
    // Entries may be null when the layout lacks a node; the loop skips those.
    std::vector<Node*> sided{timePropBtn, numberPropBtn, node()->findChild("role")};
    if (puzzleScreen) sided.push_back(puzzleScreen->find("Buttons/Shuffle"));
    for (Node* n : sided) {
        if (n) mirrorX(*n);
    }
}

}  // namespace lollan

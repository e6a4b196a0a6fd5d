// The wheel under the player's comfort choices: tap spelling, slide back to undo, the
// large letter reach and high-contrast letters, each on the shipped screen.
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "platform/core/widgets/Text.h"
#include "puzzle/wheel/LetterUI.h"
#include "puzzle/wheel/LetterWheel.h"

namespace lollan {
namespace {

struct WheelComfort : ::testing::Test {
    testing::PuzzleScreen screen;
    std::vector<std::string> words;
    std::vector<std::string> updates;
    LetterWheel& wheel() { return *screen.gc().letterWheel; }
    void SetUp() override {
        screen.play(1);  // CATO
        wheel().OnWordSelected = [this](const std::string& w) { words.push_back(w); };
        wheel().OnSelectedLettersUpdated = [this](const std::string& l) { updates.push_back(l); };
    }
    void choose(void (*change)(AccessOptions&)) {
        AccessOptions o = screen.session.access();
        change(o);
        screen.session.setAccess(o);
    }
    LetterUI& letter(const std::string& text) {
        for (LetterUI* l : wheel().letterUIs) {
            if (l->letterText->text() == text) return *l;
        }
        throw std::runtime_error("no letter " + text);
    }
    Vec2 local(const std::string& text) { return LetterWheel::letterPosition(letter(text)); }
    Vec2 at(const std::string& text) { return wheel().localToScreen(local(text)); }
    void tap(Vec2 screenPoint) {
        wheel().OnPointerDown(screenPoint);
        wheel().OnPointerUp(screenPoint);
    }
};

TEST_F(WheelComfort, TappedLettersWaitUntilTheWordIsHandedIn) {
    choose([](AccessOptions& o) { o.spelling = AccessOptions::Spelling::Tap; });
    tap(at("C"));
    tap(at("A"));
    tap(at("T"));
    EXPECT_TRUE(words.empty()) << "a tap adds a letter, it hands nothing in";
    EXPECT_EQ(wheel().SelectedWord(), "CAT");
    EXPECT_TRUE(letter("A").selectedIndicator->activeSelf());
    // The last letter tapped again comes off; an earlier one stays.
    tap(at("T"));
    tap(at("C"));
    EXPECT_EQ(wheel().SelectedWord(), "CA");
    EXPECT_EQ(updates.back(), "CA");
    tap(at("T"));
    ASSERT_TRUE(wheel().SubmitTapped());
    EXPECT_EQ(words, std::vector<std::string>{"CAT"});
    EXPECT_TRUE(wheel().selectedLetterUIs.empty());
    EXPECT_FALSE(wheel().SubmitTapped()) << "nothing waits any more";
}

TEST_F(WheelComfort, ATapOnTheMiddleClearsAndASwipeStillWorksInTapMode) {
    choose([](AccessOptions& o) { o.spelling = AccessOptions::Spelling::Tap; });
    tap(at("C"));
    tap(at("O"));
    tap(wheel().localToScreen({0, 0}));
    EXPECT_EQ(wheel().SelectedWord(), "");
    EXPECT_EQ(updates.back(), "");
    EXPECT_TRUE(words.empty());
    wheel().OnPointerDown(at("C"));
    wheel().OnDrag(at("O"));
    wheel().OnDrag(at("T"));
    wheel().OnPointerUp(at("T"));
    EXPECT_EQ(words, std::vector<std::string>{"COT"});
}

TEST_F(WheelComfort, SlidingBackOntoThePreviousLetterTakesTheLastOff) {
    // Without the choice the selection stays, as it always has.
    wheel().OnPointerDown(at("C"));
    wheel().OnDrag(at("A"));
    wheel().OnDrag(at("C"));
    EXPECT_EQ(wheel().SelectedWord(), "CA");
    wheel().OnPointerUp(at("C"));

    choose([](AccessOptions& o) { o.slideBack = true; });
    wheel().OnPointerDown(at("C"));
    wheel().OnDrag(at("A"));
    wheel().OnDrag(at("T"));
    wheel().OnDrag(at("A"));
    EXPECT_EQ(wheel().SelectedWord(), "CA");
    EXPECT_FALSE(letter("T").selectedIndicator->activeSelf());
    wheel().OnDrag(at("C"));
    EXPECT_EQ(wheel().SelectedWord(), "C");
    wheel().OnDrag(at("O"));
    wheel().OnDrag(at("T"));
    wheel().OnPointerUp(at("T"));
    // The two-letter swipe is no word and is dropped quietly.
    EXPECT_EQ(words, (std::vector<std::string>{"COT"}));
}

TEST_F(WheelComfort, LargeReachSelectsFiftyFiveUnitsFromALetter) {
    // Straight out from the middle, away from every other letter.
    const Vec2 c = local("C");
    const Vec2 far = c + c * (55.0f / c.length());
    wheel().OnPointerDown(wheel().localToScreen(far));
    EXPECT_EQ(wheel().SelectedWord(), "") << "the normal reach is 40";
    wheel().OnPointerUp(wheel().localToScreen(far));

    choose([](AccessOptions& o) { o.reach = AccessOptions::Reach::Large; });
    EXPECT_GE(wheel().reachRadius(), 55.0f);
    wheel().OnPointerDown(wheel().localToScreen(far));
    EXPECT_EQ(wheel().SelectedWord(), "C");
    // Halfway between two letters, within both circles, only the nearer joins.
    const Vec2 mid = local("C") * 0.55f + local("A") * 0.45f;
    wheel().OnDrag(wheel().localToScreen(mid));
    EXPECT_EQ(wheel().SelectedWord(), "C");
    wheel().OnPointerUp(wheel().localToScreen(mid));
}

TEST_F(WheelComfort, HighContrastShowsEachLettersBackingAtOnce) {
    for (LetterUI* l : wheel().letterUIs) EXPECT_FALSE(l->node()->findChild("Backing")->activeSelf());
    choose([](AccessOptions& o) { o.highContrast = true; });
    for (LetterUI* l : wheel().letterUIs) EXPECT_TRUE(l->node()->findChild("Backing")->activeSelf());
    screen.play(2);
    for (LetterUI* l : wheel().letterUIs) EXPECT_TRUE(l->node()->findChild("Backing")->activeSelf());
    // A selected letter's highlight covers its backing, which is then not drawn.
    const LetterUI* first = wheel().letterUIs.front();
    const Vec2 press = wheel().localToScreen(LetterWheel::letterPosition(*first));
    wheel().OnPointerDown(press);
    for (LetterUI* l : wheel().letterUIs) {
        const bool selected = l == first;
        EXPECT_EQ(l->selectedIndicator->activeSelf(), selected) << l->letterText->text();
        EXPECT_EQ(l->node()->findChild("Backing")->activeSelf(), !selected) << l->letterText->text();
    }
    wheel().OnPointerUp(press);
    for (LetterUI* l : wheel().letterUIs) EXPECT_TRUE(l->node()->findChild("Backing")->activeSelf());
    // On its backing a letter is drawn without its outline, which comes back with the option off.
    for (LetterUI* l : wheel().letterUIs) EXPECT_FALSE(l->letterText->outline());
    choose([](AccessOptions& o) { o.highContrast = false; });
    for (LetterUI* l : wheel().letterUIs) {
        EXPECT_FALSE(l->node()->findChild("Backing")->activeSelf());
        EXPECT_TRUE(l->letterText->outline());
    }
}

}  // namespace
}  // namespace lollan

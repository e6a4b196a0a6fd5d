// The letter wheel on the shipped screen: selection by dragging, the line to the
// finger, size steps, the shuffle and the selection display's endings.
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "platform/core/anim/TweenRunner.h"
#include "platform/core/widgets/CanvasGroup.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/screen/ExtraWords.h"
#include "puzzle/wheel/LetterUI.h"
#include "puzzle/wheel/LetterWheel.h"
#include "puzzle/wheel/SelectedLetters.h"
#include "puzzle/wheel/UILine.h"

namespace lollan {
namespace {

// Plays level 1 through the real screen and records what the wheel sends out: finished words in
// words, each change of the selection in updates. SetUp puts its recorders on the two hooks after
// play, so in these tests a finished word stops at words unless a test forwards it to the
// controller itself.
struct Wheel : ::testing::Test {
    testing::PuzzleScreen screen;
    std::vector<std::string> words;
    std::vector<std::string> updates;
    LetterWheel& wheel() { return *screen.gc().letterWheel; }
    void SetUp() override {
        screen.play(1);  // CATO
        wheel().OnWordSelected = [this](const std::string& w) { words.push_back(w); };
        wheel().OnSelectedLettersUpdated = [this](const std::string& l) { updates.push_back(l); };
    }
    // Returns the first letter showing this text, which is enough because C, A, T and O all
    // differ. A text that is not on the wheel throws, so a mistyped test fails with a message
    // instead of using a null letter.
    LetterUI& letter(const std::string& text) {
        for (LetterUI* l : wheel().letterUIs) {
            if (l->letterText->text() == text) return *l;
        }
        throw std::runtime_error("no letter " + text);
    }
    // The pointer handlers take screen points while letter positions are in the wheel's own space,
    // hence the conversion. The position is read on each call, so the result stays right after a
    // shuffle has moved the letter.
    Vec2 at(const std::string& text) { return wheel().localToScreen(LetterWheel::letterPosition(letter(text))); }
};

TEST_F(Wheel, SetupPlacesTheLettersOnTheSizeStepsCircle) {
    ASSERT_EQ(wheel().letterUIs.size(), 4u);
    EXPECT_EQ(wheel().node()->width(), 490.0f) << "the four-letter size step";
    EXPECT_FLOAT_EQ(wheel().letterUIs[0]->node()->scale().x, 1.1f);
    std::string order;
    for (LetterUI* l : wheel().letterUIs) {
        order += l->letterText->text();
        // The radius is a fifth of the wheel's width: 0.2 * 490 puts each letter 98 units from the
        // centre.
        EXPECT_NEAR(LetterWheel::letterPosition(*l).length(), 0.2f * 490.0f, 1e-3f);
    }
    EXPECT_EQ(order, "CATO") << "letters keep the level's order; only their places shuffle";
}

TEST_F(Wheel, DraggingBackOverALetterKeepsTheSelection) {
    wheel().OnPointerDown(at("C"));
    wheel().OnDrag(at("A"));
    wheel().OnDrag(at("C"));
    EXPECT_EQ(wheel().SelectedWord(), "CA");
    // Coming back to C neither takes A off again nor adds C a second time, so there is no third
    // update.
    EXPECT_EQ(updates, (std::vector<std::string>{"C", "CA"}));
    EXPECT_EQ(wheel().state, LetterWheel::State::Selecting);
    wheel().OnPointerUp(at("C"));
    EXPECT_TRUE(words.empty()) << "two letters are no word to judge";
    EXPECT_EQ(wheel().state, LetterWheel::State::Idle);
    // The release clears everything the drag built up: the selected letters, their indicators and
    // the line's points. Anything left over would leak into the next selection.
    EXPECT_TRUE(wheel().selectedLetterUIs.empty());
    EXPECT_FALSE(letter("C").selectedIndicator->activeSelf());
    EXPECT_TRUE(wheel().uiLine->linePoints.empty());
    // A release without letters hands nothing over either.
    wheel().OnPointerDown(wheel().localToScreen({0, 0}));
    // The wheel's local origin is 98 units from every letter, too far for a press there to pick
    // one.
    wheel().OnPointerUp(wheel().localToScreen({0, 0}));
    EXPECT_TRUE(words.empty());
}

TEST_F(Wheel, ASelectionShorterThanThreeLettersIsDroppedQuietly) {
    // A newcomer's first try is a tap; it must not count as a wrong word.
    PuzzleController& gc = screen.gc();
    // Replaces the recorder from SetUp with one that also passes the word on, so that a wrong word
    // would really reach the controller and raise comboBroken.
    wheel().OnWordSelected = [&](const std::string& w) {
        words.push_back(w);
        gc.OnWordSelected(w);
    };
    int wrong = 0;
    gc.comboBroken = [&] { ++wrong; };
    SelectedLetters& display = *gc.selectedLetters;
    for (const std::vector<std::string>& swipe : {std::vector<std::string>{"T"}, std::vector<std::string>{"C", "A"}}) {
        SCOPED_TRACE(swipe.size());
        wheel().OnPointerDown(at(swipe.front()));
        // The first drag repeats the letter just pressed. That changes nothing, since a letter
        // already selected is not added again, and it lets a one-letter tap and a longer swipe
        // share this loop.
        for (const auto& l : swipe) wheel().OnDrag(at(l));
        wheel().OnPointerUp(at(swipe.back()));
        EXPECT_TRUE(wheel().selectedLetterUIs.empty());
        screen.step(2);
        // Two steps are enough to see a shake: after SetWrong the display has already moved left
        // by then, as SelectionDisplayEndings checks.
        EXPECT_EQ(display.container->anchoredPosition().x, 0.0f) << "no shake";
        screen.seconds(0.4);
        EXPECT_EQ(display.container->getComponent<CanvasGroup>()->alpha, 0.0f) << "the letters fade away";
    }
    EXPECT_TRUE(words.empty());
    EXPECT_EQ(wrong, 0);
    wheel().OnPointerDown(at("T"));
    wheel().OnDrag(at("C"));
    wheel().OnDrag(at("O"));
    wheel().OnPointerUp(at("O"));
    EXPECT_EQ(words, std::vector<std::string>{"TCO"});
    EXPECT_EQ(wrong, 1) << "three letters are judged";
}

TEST_F(Wheel, TypedLettersSelectLikeASwipeAndASwipeUnderWayIgnoresThem) {
    EXPECT_FALSE(wheel().TypeLetter("z")) << "not on the wheel";
    EXPECT_FALSE(wheel().EraseLetter());
    EXPECT_FALSE(wheel().SubmitTyped()) << "nothing typed";
    EXPECT_TRUE(wheel().TypeLetter("t"));
    // Typing ignores case: t and O both find their capital letters on the wheel.
    EXPECT_TRUE(wheel().TypeLetter("O"));
    EXPECT_FALSE(wheel().TypeLetter("t")) << "the one T is taken";
    EXPECT_EQ(wheel().SelectedWord(), "TO");
    EXPECT_EQ(updates, (std::vector<std::string>{"T", "TO"})) << "the selection display follows";
    EXPECT_EQ(wheel().uiLine->linePoints.size(), 2u);
    EXPECT_TRUE(letter("O").selectedIndicator->activeSelf());
    // Erasing takes off the letter added last, here O, and frees it for use again. T stays
    // selected, so typing a and c next makes TAC.
    EXPECT_TRUE(wheel().EraseLetter());
    EXPECT_FALSE(letter("O").selectedIndicator->activeSelf());
    EXPECT_EQ(wheel().SelectedWord(), "T");
    EXPECT_TRUE(wheel().TypeLetter("a"));
    EXPECT_TRUE(wheel().TypeLetter("c"));
    // Submitting does what lifting the finger does after a swipe: the word is handed over and the
    // selection is emptied.
    EXPECT_TRUE(wheel().SubmitTyped());
    EXPECT_EQ(words, std::vector<std::string>{"TAC"});
    EXPECT_TRUE(wheel().selectedLetterUIs.empty());

    wheel().OnPointerDown(at("C"));
    // While the finger is down the drag owns the selection. Typing, erasing and submitting each
    // report false and leave C as it was.
    EXPECT_FALSE(wheel().TypeLetter("a"));
    EXPECT_FALSE(wheel().EraseLetter());
    EXPECT_FALSE(wheel().SubmitTyped());
    EXPECT_EQ(wheel().SelectedWord(), "C");
    wheel().OnPointerUp(at("C"));
}

TEST_F(Wheel, LettersNearOnePointJoinInWheelOrder) {
    // Letters on the circle are at most 196 units apart, twice the radius of 98, so a threshold of
    // 1000 brings all four within reach of one press.
    wheel().selectThreshold = 1000;
    wheel().OnPointerDown(at("O"));
    // O lies right under the finger yet comes last, because the letters in reach are taken in the
    // order of letterUIs and not by distance. Each one sends its own update.
    EXPECT_EQ(wheel().SelectedWord(), "CATO");
    EXPECT_EQ(updates.size(), 4u);
}

TEST_F(Wheel, TheLineReachesTheFingerOnlyBeyondTheThreshold) {
    UILine& line = *wheel().uiLine;
    line.cubicSpline = false;
    const Vec2 c = LetterWheel::letterPosition(letter("C"));
    wheel().OnPointerDown(at("C"));
    // Half of C's position lies 49 units from C on the way to the centre. The test needs the
    // select threshold to be below that, or the finger would still count as being on the letter.
    const Vec2 out = c * 0.5f;  // towards the middle, away from every letter
    // Goes from C towards out by half the threshold: dividing by the length gives a unit step,
    // which is then scaled. The point is therefore within reach whatever the threshold is set to.
    const Vec2 near = c + (out - c) * (wheel().selectThreshold * 0.5f / (out - c).length());
    wheel().OnDrag(wheel().localToScreen(near));
    EXPECT_EQ(line.linePoints.size(), 1u);
    wheel().OnDrag(wheel().localToScreen(out));
    // The first point belongs to C and the second follows the finger.
    ASSERT_EQ(line.linePoints.size(), 2u);
    EXPECT_NEAR(line.linePoints[1].x, out.x, 1e-3f);
    EXPECT_GT(line.triangleCount(), 0);
    wheel().OnDrag(at("A"));
    // The two points are now C and A. The finger's own point has gone, since otherwise there would
    // be three.
    EXPECT_EQ(line.linePoints.size(), 2u) << "on the new letter the finger point is within reach";
}

TEST_F(Wheel, ShuffleIsRefusedWhileOneRuns) {
    std::vector<Vec2> before;
    for (LetterUI* l : wheel().letterUIs) before.push_back(LetterWheel::letterPosition(*l));
    wheel().Scramble(true);
    EXPECT_TRUE(wheel().isAnimatingLetters);
    const auto running = screen.engine.tweens().activeCount();
    wheel().Scramble(true);
    // An unchanged tween count shows that the second call started nothing on top of the running
    // shuffle.
    EXPECT_EQ(screen.engine.tweens().activeCount(), running);
    wheel().OnPointerDown(at("C"));
    EXPECT_TRUE(wheel().selectedLetterUIs.empty()) << "drags are ignored during a shuffle";
    wheel().OnPointerUp(at("C"));
    screen.seconds(0.4);
    EXPECT_FALSE(wheel().isAnimatingLetters);
    // Sorts places by x and then y, so that the places before and after can be compared in pairs
    // whichever letter stands on them. A shuffle must reuse the same places and invent no new
    // ones.
    auto sorted = [](std::vector<Vec2> v) {
        std::sort(v.begin(), v.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        return v;
    };
    std::vector<Vec2> after;
    for (LetterUI* l : wheel().letterUIs) after.push_back(LetterWheel::letterPosition(*l));
    auto a = sorted(before), b = sorted(after);
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(Vec2::distance(a[i], b[i]), 0.0f, 1e-3f);
    // A shuffle during a selection is refused too.
    wheel().OnPointerDown(at("C"));
    wheel().Scramble(true);
    EXPECT_FALSE(wheel().isAnimatingLetters);
}

TEST_F(Wheel, SelectionDisplayEndings) {
    SelectedLetters& display = *screen.gc().selectedLetters;
    CanvasGroup& group = *display.container->getComponent<CanvasGroup>();
    // The flying copies are added beside the text, under the same parent, so counting that
    // parent's children shows when one appears.
    auto children = [&] { return display.selectedLettersText->node()->parent()->childCount(); };
    const auto base = children();

    display.SetSelectedLetters("CAT", Color::red());
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_EQ(display.backgroundImage->color(), Color::red());
    EXPECT_EQ(display.selectedLettersText->text(), "CAT");
    display.SetCorrect();
    EXPECT_EQ(children(), base + 1) << "a copy of the text floats up";
    EXPECT_EQ(display.selectedLettersText->alpha(), 0.0f);
    screen.seconds(0.3);
    EXPECT_EQ(display.backgroundImage->alpha(), 0.0f);

    display.SetSelectedLetters("TAC", Color::red());
    display.SetWrong();
    screen.step(2);
    EXPECT_LT(display.container->anchoredPosition().x, 0.0f) << "shakes to the left first";
    EXPECT_EQ(group.alpha, 1.0f);
    screen.seconds(0.26);
    EXPECT_EQ(display.container->anchoredPosition().x, 0.0f);
    screen.seconds(0.3);
    EXPECT_EQ(group.alpha, 0.0f) << "then fades";

    // A new selection stops an ending still running.
    display.SetSelectedLetters("TO", Color::red());
    display.SetWrong();
    screen.step(2);
    display.SetSelectedLetters("CO", Color::red());
    // Waits longer than the 0.26 s and 0.3 s that the shake and fade were given above. Had the old
    // ending survived, the display would be invisible by now.
    screen.seconds(0.6);
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_EQ(display.container->anchoredPosition().x, 0.0f);

    display.SetAlreadyFound();
    screen.seconds(0.3);
    EXPECT_EQ(group.alpha, 0.0f);

    // An extra word's copy flies to the counter, shrinking, and is gone on arrival.
    Node* counter = screen.gc().extraWords->node();
    display.SetSelectedLetters("COT", Color::red());
    display.SetExtraWord(counter);
    // Children are counted from 0, so base is the first place after the original ones. It holds
    // the new copy because the one SetCorrect made has gone by this time.
    Node* copy = display.selectedLettersText->node()->parent()->child(base);
    // The reference turns false once the node is destroyed. The plain pointer would dangle then,
    // so copy must not be used after the last steps.
    NodeRef ref(copy);
    // Stops just short of arrival, while the copy still exists and its place and size can be
    // measured. Three more steps finish the flight and remove it.
    screen.step(14);
    ASSERT_TRUE(ref);
    EXPECT_LT(Vec2::distance(copy->localToScreen({0, 0}), counter->localToScreen({0, 0})), 5.0f);
    EXPECT_LT(copy->scale().x, 0.25f);
    screen.step(3);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace lollan

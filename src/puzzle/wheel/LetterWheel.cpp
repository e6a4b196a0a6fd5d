/*
 * Lays out a level's letters on a wheel and turns touches, taps or typed keys into a word. Setup()
 * fills the wheel from a pool and must come before input; after that the ordered list
 * selectedLetterUIs is the word being spelt, and highlights, line and callbacks follow it. A swipe
 * hands its word over on release, while with tap spelling the letters wait, marked by tapHeld_,
 * until they are submitted. The state and isAnimatingLetters flags keep scrambling, touching and
 * typing from overlapping.
 */
#include "puzzle/wheel/LetterWheel.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Random.h"
#include "platform/core/anim/TweenRunner.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeRef.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/time/Sequencer.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "puzzle/ReadAloud.h"
#include "puzzle/controller/Utf16.h"
#include "puzzle/level/ActiveLevel.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/wheel/LetterUI.h"
#include "puzzle/wheel/UILine.h"
#include "puzzle/wheel/WheelLayout.h"
#include "state/Session.h"
#include "state/SoundPlayer.h"

namespace lollan {

// Copies settings only. The pool, the letter lists and the callbacks belong to one wheel, so a
// copy makes its own letters when it is set up.
LetterWheel::LetterWheel(const LetterWheel& o)
    : ComponentBase<LetterWheel>(o),
      uiLine(o.uiLine),
      letterUIPrototype(o.letterUIPrototype),
      selectThreshold(o.selectThreshold),
      lineFollowsFinger(o.lineFollowsFinger),
      normalTextColor(o.normalTextColor),
      selectedTextColor(o.selectedTextColor),
      scaleInfos(o.scaleInfos) {}

const ComponentFields<LetterWheel>& LetterWheel::fields() {
    static const ComponentFields<LetterWheel> list([](auto& f) {
        f.component("uiLine", &LetterWheel::uiLine);
        f.node("letterUIPrototype", &LetterWheel::letterUIPrototype);
        f.value("selectThreshold", &LetterWheel::selectThreshold);
        f.value("lineFollowsFinger", &LetterWheel::lineFollowsFinger);
        f.value("normalTextColor", &LetterWheel::normalTextColor);
        f.value("selectedTextColor", &LetterWheel::selectedTextColor);
    });
    return list;
}

void LetterWheel::configure(ComponentSettings& s) {
    ComponentBase::configure(s);
    if (const auto* infos = s.raw("scaleInfos")) {
        if (!infos->is_array()) s.fail("scaleInfos", "must be a list of [letterCount, letterScale, rectTransformSize]");
        // A list in the settings replaces the existing steps instead of adding to them. An entry
        // [5, 0.9, 300] means five letters at scale 0.9 on a wheel 300 wide and high.
        scaleInfos.clear();
        for (const auto& e : *infos) {
            if (!e.is_array() || e.size() != 3 || !e[0].is_number_integer() || !e[1].is_number() || !e[2].is_number()) {
                s.fail("scaleInfos", "each entry is [letterCount, letterScale, rectTransformSize]");
            }
            scaleInfos.push_back({e[0].get<int>(), e[1].get<float>(), e[2].get<float>()});
        }
    }
}

void LetterWheel::Initialize() {
    // Setup() calls this for every level; the flag keeps the pool and the session listener from
    // being made twice.
    if (initialised_) return;
    initialised_ = true;
    Node* pool = node()->createChild("pool_container");
    // The container is inactive so that spare letters parked in it are not seen.
    pool->setActive(false);
    if (letterUIPrototype) letterUIPool.init(*letterUIPrototype, 3, *pool);
    letterUIs.clear();
    selectedLetterUIs.clear();
    if (Session* session = findSession(*this)) {
        // The session can outlive the wheel, so the listener checks that the node still exists
        // before it touches this.
        NodeRef self(node());
        session->accessChanged.addListener([this, self](const AccessOptions&) {
            if (self) ApplyLetterContrast();
        });
    }
    // Touches reach the wheel in screen space already; no camera conversion needed.
}

float LetterWheel::wheelSize() const {
    const Vec2 s = node()->size();
    // The shorter side, so the ring fits a node that is not square: 320 by 280 counts as 280.
    return std::min(s.x, s.y);
}

Vec2 LetterWheel::letterPosition(const LetterUI& letter) { return letter.node()->anchoredPosition(); }

Vec2 LetterWheel::localToScreen(Vec2 local) const { return node()->localToScreen(local); }

void LetterWheel::Setup(const ActiveLevel& level) {
    Initialize();
    // One wheel letter is made per UTF-16 unit, and the same count picks the scale step below.
    const std::u16string letters = toUtf16(level.levelData->Letters());
    const Color colour = sessionOf(*this).packInfoColor;
    if (letterUIPool.initialised()) letterUIPool.returnAllObjects();
    letterUIs.clear();
    selectedLetterUIs.clear();
    // Scramble() refuses to work unless the state is Idle, so a touch still open from the last
    // level must not linger here.
    state = State::Idle;
    if (uiLine) {
        uiLine->setColor(colour);
        uiLine->SetPoints({});
    }
    const ScaleInfo* step = nullptr;
    for (const auto& info : scaleInfos) {
        if (info.letterCount == int(letters.size())) {
            step = &info;
            break;
        }
    }
    // A count without its own step takes the last entry: with steps for 3, 4 and 5 letters, a
    // 7-letter level uses the one for 5. The node is resized before the letters are placed,
    // because their positions come from its size.
    if (!step && !scaleInfos.empty()) step = &scaleInfos.back();
    if (step) node()->setSize({step->rectTransformSize, step->rectTransformSize});
    if (!letterUIPool.initialised()) return;
    for (char16_t ch : letters) {
        Node* n = letterUIPool.getObject(*node());
        auto* ui = n->getComponent<LetterUI>();
        if (!ui) continue;
        // A reused letter may still be gliding from an earlier scramble, and that tween would pull
        // it off its new place.
        if (context().tweens) context().tweens->cancelAll(*n);
        if (ui->letterText) ui->letterText->setText(toUtf8(ch));
        if (ui->selectedIndicator) {
            if (auto* img = ui->selectedIndicator->getComponent<Image>()) img->setColor(colour);
        }
        ShowSelected(*ui, false);
        n->setScale(step ? step->letterScale : 1.0f);
        letterUIs.push_back(ui);
    }
    // Cleared before the Scramble(false) below, which would otherwise return early and leave the
    // letters unplaced.
    isAnimatingLetters = false;
    tapHeld_ = false;
    ApplyLetterContrast();
    Scramble(false);
}

// High-contrast letters: each letter's dark backing (its "Backing" child) shows.
void LetterWheel::ApplyLetterContrast() {
    // The design's outline is read once, before the loop changes it; read later, with high
    // contrast on, it would come back as off and could not be restored.
    const Session* session = findSession(*this);
    highContrast_ = session && session->access().highContrast;
    // Every letter is a copy of one design: its outline is the first letter's as made.
    if (!letterOutline_ && !letterUIs.empty() && letterUIs.front()->letterText)
        letterOutline_ = letterUIs.front()->letterText->outline();
    for (LetterUI* l : letterUIs) {
        // On its dark backing or its highlight a letter needs no outline to stand out, and
        // the outline is a second picture of the letter to draw each frame.
        if (l->letterText && letterOutline_) l->letterText->setOutline(*letterOutline_ && !highContrast_);
        const bool selected =
            std::find(selectedLetterUIs.begin(), selectedLetterUIs.end(), l) != selectedLetterUIs.end();
        ShowSelected(*l, selected);
    }
}

// A selected letter's highlight covers its backing whole: the backing is not drawn under it.
void LetterWheel::ShowSelected(LetterUI& letter, bool selected) {
    if (letter.selectedIndicator) letter.selectedIndicator->setActive(selected);
    if (Node* backing = letter.node()->findChild("Backing")) backing->setActive(highContrast_ && !selected);
}

void LetterWheel::Scramble() {
    if (SoundPlayer* sound = soundPlayerOf(*this)) sound->PlaySound("changePos", true);
    Scramble(true);
}

void LetterWheel::Scramble(bool animate) {
    // Moving letters under a finger would break the selection, and a second scramble would fight
    // the first one's tweens.
    if (state != State::Idle || isAnimatingLetters) return;
    const int n = int(letterUIs.size());
    std::vector<Vec2> positions = GetLetterPositions(n, wheelSize());
    // The count test also guards letterUIs[0], which does not exist on an empty wheel.
    if (n >= 2 && context().random) scramblePositions(positions, letterPosition(*letterUIs[0]), *context().random);
    // Without a tween runner or a sequencer the letters jump to their places, as they do at level
    // start.
    if (!animate || !context().tweens || !context().sequences) {
        for (int i = 0; i < n; ++i) letterUIs[i]->node()->setAnchoredPosition(positions[i]);
        return;
    }
    // Set until the sequence below ends, the same time the tweens take; dragging and typing are
    // refused meanwhile, since letters are hit by their current position.
    isAnimatingLetters = true;
    TweenRunner& tw = *context().tweens;
    for (int i = 0; i < n; ++i) {
        Node& ln = *letterUIs[i]->node();
        const Vec2 from = ln.anchoredPosition();
        tw.moveX(ln, from.x, positions[i].x, kScrambleDuration)->setEase(Easing::easeOut());
        tw.moveY(ln, from.y, positions[i].y, kScrambleDuration)->setEase(Easing::easeOut());
    }
    Sequence seq;
    NodeRef self(node());
    seq.wait(kScrambleDuration).call([this, self] {
        if (self) isAnimatingLetters = false;
    });
    context().sequences->run(std::move(seq));
}

void LetterWheel::OnPointerDown(Vec2 screen) {
    state = State::Selecting;
    // Noted before this press adds anything, because OnPointerUp() compares against it to tell a
    // tap from a swipe.
    lettersAtPress_ = selectedLetterUIs.size();
    touchWasTap_ = false;
    Vec2 local;
    if (!isAnimatingLetters && findSession(*this) && sessionOf(*this).access().tapSpelling() &&
        node()->screenToLocal(screen, local) && TapAt(local)) {
        touchWasTap_ = true;
        return;
    }
    OnDrag(screen);
}

void LetterWheel::OnDrag(Vec2 screen) {
    if (isAnimatingLetters) return;
    Vec2 local;
    if (!node()->screenToLocal(screen, local)) return;
    // Sliding back comes first and excludes selecting in the same move; where circles overlap, the
    // letter just taken off could otherwise be added straight back.
    if (!SlideBackAt(local)) SelectAt(local);
    if (lineFollowsFinger) UpdateLine(&local);
}

float LetterWheel::reachRadius() const {
    const Session* session = findSession(*this);
    if (session && session->access().reach == AccessOptions::Reach::Large)
        return std::max(selectThreshold, kLargeReach);
    return selectThreshold;
}

LetterUI* LetterWheel::NearestLetter(Vec2 local) const {
    LetterUI* best = nullptr;
    // Starting from the reach rules out letters farther away. With a reach of 40 and letters at 30
    // and 20, the first sets the best to 30 and the second then wins with 20.
    float bestDistance = reachRadius();
    for (LetterUI* l : letterUIs) {
        const float d = Vec2::distance(local, letterPosition(*l));
        if (d <= bestDistance) {
            best = l;
            bestDistance = d;
        }
    }
    return best;
}

void LetterWheel::SelectAt(Vec2 local) {
    const float reach = reachRadius();
    // At the plain threshold each unselected letter in range joins, in wheel order; a wider reach
    // goes through NearestLetter() so that one position adds one letter.
    if (reach > selectThreshold) {
        // Wide circles overlap between close letters: only the nearest one joins.
        LetterUI* l = NearestLetter(local);
        if (l && std::find(selectedLetterUIs.begin(), selectedLetterUIs.end(), l) == selectedLetterUIs.end())
            AddLetter(*l);
        return;
    }
    for (LetterUI* l : letterUIs) {
        if (std::find(selectedLetterUIs.begin(), selectedLetterUIs.end(), l) != selectedLetterUIs.end()) continue;
        if (Vec2::distance(local, letterPosition(*l)) <= reach) AddLetter(*l);
    }
}

// Slide back: the finger back on the letter before the last takes the last one off.
bool LetterWheel::SlideBackAt(Vec2 local) {
    const Session* session = findSession(*this);
    // Needs a letter before the last, so a single letter cannot be slid off.
    if (!session || !session->access().slideBack || selectedLetterUIs.size() < 2) return false;
    const LetterUI& previous = *selectedLetterUIs[selectedLetterUIs.size() - 2];
    if (Vec2::distance(local, letterPosition(previous)) > reachRadius()) return false;
    // Within reach is not enough when circles overlap: the finger must be nearer to the previous
    // letter than to the others, or the last one would drop while still being touched.
    if (NearestLetter(local) != &previous) return false;
    RemoveLastLetter();
    return true;
}

// Tap spelling, at a press: the last tapped letter again takes it off, a press on the
// wheel's middle clears the letters waiting. Anything else is the start of a tap or a
// swipe, which the drag handles as ever. True when the press was used up here.
bool LetterWheel::TapAt(Vec2 local) {
    // Applies only to letters left waiting by an earlier tap, not to a swipe or a first press.
    if (!tapHeld_ || selectedLetterUIs.empty()) return false;
    LetterUI* l = NearestLetter(local);
    if (l && l == selectedLetterUIs.back()) {
        RemoveLastLetter();
        return true;
    }
    // The middle is a circle of a tenth of the wheel's size, so 30 units on a wheel of 300, and
    // counts only where no letter is in reach.
    if (!l && Vec2::distance(local, {0, 0}) < 0.1f * wheelSize()) {
        ClearSelection();
        // ClearSelection() itself notifies nobody, so the empty word is reported here.
        if (OnSelectedLettersUpdated) OnSelectedLettersUpdated("");
        return true;
    }
    return false;
}

void LetterWheel::RemoveLastLetter() {
    if (selectedLetterUIs.empty()) return;
    LetterUI* last = selectedLetterUIs.back();
    selectedLetterUIs.pop_back();
    ShowSelected(*last, false);
    // With nothing left waiting, the next press must count as a first one.
    if (selectedLetterUIs.empty()) tapHeld_ = false;
    UpdateLine(nullptr);
    if (OnSelectedLettersUpdated) OnSelectedLettersUpdated(SelectedWord());
}

bool LetterWheel::SubmitTapped() {
    if (!HasTappedLetters()) return false;
    // Built before ClearSelection() empties the list it is read from.
    const std::string word = SelectedWord();
    tapHeld_ = false;
    if (OnWordSelected) OnWordSelected(word);
    ClearSelection();
    return true;
}

void LetterWheel::AddLetter(LetterUI& letter) {
    selectedLetterUIs.push_back(&letter);
    ShowSelected(letter, true);
    // Reads out the letter just added; the line and the listener then get the selection with it
    // included.
    if (letter.letterText) readAloud(*this, letter.letterText->text(), true);
    UpdateLine(nullptr);
    if (OnSelectedLettersUpdated) OnSelectedLettersUpdated(SelectedWord());
}

std::string LetterWheel::SelectedWord() const {
    std::string word;
    for (const LetterUI* l : selectedLetterUIs) {
        if (l->letterText) word += l->letterText->text();
    }
    return word;
}

void LetterWheel::UpdateLine(const Vec2* finger) {
    if (!uiLine) return;
    std::vector<Vec2> points;
    points.reserve(selectedLetterUIs.size() + 1);
    for (const LetterUI* l : selectedLetterUIs) points.push_back(letterPosition(*l));
    // The line's tail follows the finger only once it is farther than the threshold from the last
    // letter; closer in, the line ends on the letter. With no letters selected there is no line to
    // extend.
    if (finger && !points.empty() && Vec2::distance(*finger, points.back()) > selectThreshold)
        points.push_back(*finger);
    uiLine->SetPoints(points);
}

void LetterWheel::OnPointerUp(Vec2) {
    state = State::Idle;
    // Two letters waiting at the press and three at release is a tap, as 3 <= 2 + 1; four is a
    // swipe, and the whole word is handed over at once. A press used up by TapAt() counts as a tap
    // whatever the count.
    if (findSession(*this) && sessionOf(*this).access().tapSpelling() &&
        (touchWasTap_ || selectedLetterUIs.size() <= lettersAtPress_ + 1)) {
        // A touch that took at most one letter is a tap: the letters wait for more.
        tapHeld_ = !selectedLetterUIs.empty();
        // Redrawn without the finger, so that no tail is left hanging after release.
        UpdateLine(nullptr);
        return;
    }
    HandOver();
}

void LetterWheel::HandOver() {
    tapHeld_ = false;
    const std::string word = SelectedWord();
    // Counts letters, not bytes, and is taken with the word before the selection is cleared.
    // Callbacks then run on an empty wheel, free to set up the next level.
    const bool tooShort = selectedLetterUIs.size() < kMinWordLetters;
    ClearSelection();
    if (tooShort) {
        // A release that had selected nothing stays silent; only a started word is reported as
        // dropped.
        if (!word.empty() && OnSelectionDropped) OnSelectionDropped();
    } else if (OnWordSelected) {
        OnWordSelected(word);
    }
}

bool LetterWheel::TypeLetter(const std::string& letter) {
    if (state == State::Selecting || isAnimatingLetters) return false;
    auto folded = [](std::string t) {
        // The cast matters: toupper() is undefined for negative values, which bytes of UTF-8 text
        // can be where char is signed.
        for (char& c : t) c = char(std::toupper(static_cast<unsigned char>(c)));
        return t;
    };
    const std::string wanted = folded(letter);
    for (LetterUI* l : letterUIs) {
        if (!l->letterText || folded(l->letterText->text()) != wanted) continue;
        // Skipping letters in use lets a repeated letter be typed: with two E's on the wheel, the
        // second "e" takes the other one and a third returns false.
        if (std::find(selectedLetterUIs.begin(), selectedLetterUIs.end(), l) != selectedLetterUIs.end()) continue;
        AddLetter(*l);
        return true;
    }
    return false;
}

bool LetterWheel::EraseLetter() {
    if (state == State::Selecting || selectedLetterUIs.empty()) return false;
    LetterUI* last = selectedLetterUIs.back();
    selectedLetterUIs.pop_back();
    ShowSelected(*last, false);
    UpdateLine(nullptr);
    // Erasing the last letter is reported as a dropped selection, unlike RemoveLastLetter(), which
    // reports an empty word.
    if (selectedLetterUIs.empty()) {
        if (OnSelectionDropped) OnSelectionDropped();
    } else if (OnSelectedLettersUpdated) {
        OnSelectedLettersUpdated(SelectedWord());
    }
    return true;
}

bool LetterWheel::SubmitTyped() {
    if (state == State::Selecting || selectedLetterUIs.empty()) return false;
    // Tapped letters too few for a word go on waiting for more, as a tap would leave them.
    if (HasTappedLetters()) return selectedLetterUIs.size() >= kMinWordLetters && SubmitTapped();
    // Typed letters are handed over even when too few; HandOver() then drops them, and the key
    // still counts as used.
    HandOver();
    return true;
}

// Turns the highlights off before the list is emptied, since the list is the record of which
// letters are lit. The line is updated last and so gets no points.
void LetterWheel::ClearSelection() {
    tapHeld_ = false;
    for (LetterUI* l : selectedLetterUIs) {
        ShowSelected(*l, false);
    }
    selectedLetterUIs.clear();
    UpdateLine(nullptr);
}

}  // namespace lollan

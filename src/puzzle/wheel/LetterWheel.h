#pragma once
// The letter wheel: letters on a circle, selected in order by pressing and dragging,
// a line through the selection (extended to the finger), the word handed over on
// release, and a shuffle of the letters' places. A selection of fewer than three
// letters (a tap, a short slip) is no try at a word: it is dropped without a judgement.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Automation.h"
#include "platform/core/input/PointerHandlers.h"
#include "platform/core/scene/Color.h"
#include "platform/core/scene/Component.h"
#include "platform/core/scene/ObjectPool.h"

namespace lollan {

struct ActiveLevel;
class LetterUI;
class UILine;

class LetterWheel : public ComponentBase<LetterWheel>,
                    public IPointerDownHandler,
                    public IDragHandler,
                    public IPointerUpHandler,
                    public IAutomationProvider {
public:
    struct ScaleInfo {
        int letterCount = 0;
        float letterScale = 1.0f;
        float rectTransformSize = 0.0f;
    };
    enum class State { Idle = 0, Selecting = 1 };

    static constexpr float kScrambleDuration = 0.35f;
    static constexpr std::size_t kMinWordLetters = 3;
    // Large letter reach: a hit circle 112 units across, about 64 dp on a 1080-pixel,
    // 420-dpi phone, past the 56 dp a shaky finger needs.
    static constexpr float kLargeReach = 56.0f;

    UILine* uiLine = nullptr;
    Node* letterUIPrototype = nullptr;
    float selectThreshold = 40.0f;
    bool lineFollowsFinger = true;
    Color normalTextColor = Color::black();
    Color selectedTextColor = Color::white();
    std::vector<ScaleInfo> scaleInfos;
    ObjectPool letterUIPool;
    std::vector<LetterUI*> letterUIs;
    std::vector<LetterUI*> selectedLetterUIs;
    State state = State::Idle;
    bool isAnimatingLetters = false;
    std::function<void(const std::string&)> OnWordSelected;
    std::function<void(const std::string&)> OnSelectedLettersUpdated;
    std::function<void()> OnSelectionDropped;

    LetterWheel() = default;
    LetterWheel(const LetterWheel& o);

    void Initialize();
    void Setup(const ActiveLevel& level);
    // The shuffle button.
    void Scramble();
    void Scramble(bool animate);

    // Pointer input in screen space.
    void OnPointerDown(Vec2 screen);
    void OnDrag(Vec2 screen);
    void OnPointerUp(Vec2 screen);

    // Keyboard play, beside the finger: a typed letter takes the first free wheel letter
    // that matches it (case aside), the erase key gives back the last one, and submit
    // hands the selection over as a release does. A swipe under way ignores them; each
    // returns false when it changed nothing.
    bool TypeLetter(const std::string& letter);
    bool EraseLetter();
    bool SubmitTyped();

    std::string SelectedWord() const;
    // Tap spelling: letters tapped one by one wait here until this hands them over
    // (a tap on the selection display); false when nothing waits.
    bool SubmitTapped();
    bool HasTappedLetters() const { return tapHeld_ && !selectedLetterUIs.empty(); }
    // The hit circle's radius under the player's letter reach.
    float reachRadius() const;
    // Where a letter sits on the wheel, in the wheel's local space.
    static Vec2 letterPosition(const LetterUI& letter);
    // Local to screen, for scripted drags.
    Vec2 localToScreen(Vec2 local) const;

    void onPointerDown(PointerEventData& e) override { OnPointerDown(e.position); }
    void onDrag(PointerEventData& e) override { OnDrag(e.position); }
    void onPointerUp(PointerEventData& e) override { OnPointerUp(e.position); }
    bool catchesPointer() const override { return true; }

    // Script command "tap_letters" ("WORD": a press and release on each letter) and
    // the dump's "letterWheel" section: each letter and its place in screen space, the hit
    // radius, the selection and whether it waits for a tap (LetterWheelAutomation.cpp).
    void registerAutomation(AutomationRegistry& registry) override;

    static const ComponentFields<LetterWheel>& fields();
    void configure(ComponentSettings& s) override;

private:
    void SelectAt(Vec2 local);
    void AddLetter(LetterUI& letter);
    void UpdateLine(const Vec2* finger);
    void ClearSelection();
    float wheelSize() const;
    // The comfort choices that change the wheel's input, each in its own step.
    bool SlideBackAt(Vec2 local);
    bool TapAt(Vec2 local);
    void RemoveLastLetter();
    // The selection handed over as a word (or dropped when too short), as a release does.
    void HandOver();
    void ShowSelected(LetterUI& letter, bool selected);
    LetterUI* NearestLetter(Vec2 local) const;
    void ApplyLetterContrast();

    bool initialised_ = false;
    bool highContrast_ = false;          // the player's high-contrast letters, as last applied
    std::optional<bool> letterOutline_;  // the letters' own outline, as designed
    // Tap spelling: a selection kept between touches, and what the touch did so far.
    bool tapHeld_ = false;
    bool touchWasTap_ = false;
    std::size_t lettersAtPress_ = 0;
};

}  // namespace lollan

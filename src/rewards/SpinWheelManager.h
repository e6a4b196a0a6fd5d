#pragma once
// SpinWheelManager: the prize wheel itself. It draws the prize by weighted chance before
// the wheel moves, turns it, and reports the slice that stops under the pointer.
//
// Slices (items) are in order; slice i is prize i and spans the angles 90 + d*i to
// 90 + d*(i+1) of the unturned wheel (d = 360 / slices, counter-clockwise from the
// right), so slice 0 starts at the pointer at the top. Turning is clockwise: the wheel's
// rotation runs from 0 down. The prize's middle stops under the pointer at
// finalRotation = -d/2 - d*prize.
//
// Spin(): one spin at a time, refused with an error line for fewer than 3 slices
// ("Minimum Items Count Is 3."), fewer than 3 turns ("Minimum Spin Count Is 3.") or a
// speed not above 0 ("Negative speed or 0 value will work."). The draw is a number
// 0..999 against the slices' chances laid out on a scale of 1000 in slice order. The
// wheel then turns spinRounds - 2 full turns at spinSpeed, then two more turns and the
// way to the prize at a speed falling linearly with the distance left, from spinSpeed
// to minSpinSpeed. It always stops exactly at finalRotation, whatever the length of
// the frames: no frame carries it past the prize. The pointer (handle) swings out to
// 45 degrees over the first quarter of every slice, back by its middle, with one tick
// (beepAudio) per boundary passed.
//
// At the stop (OnFinishedSpin): the log line "You have won, item : N ( text )", then
// finishSpin(N), happyParticle and winAudio. The spin button stays off: one spin per
// opening of the wheel; reset() (when the wheel is opened again) turns it back on.
//
// Chances are checked at load: a negative one, or all of them 0, cannot be drawn and
// is logged; every slice then gets the same chance.
//
// AutoGenerateSpin() builds the wheel's pictures under autoGenerateParent from the
// slices (a design-time tool; the game never calls it).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/scene/Color.h"
#include "platform/core/scene/Component.h"
#include "platform/core/widgets/TextAnchor.h"

namespace lollan {

class Button;
class ParticleEffect;

struct SpinItem {
    std::string text;
    std::string icon;  // sprite; "" for none
    int chance = 1;
    Color color = Color::white();
};

class SpinWheelManager : public ComponentBase<SpinWheelManager> {
public:
    static constexpr const char* kTooFewItems = "Minimum Items Count Is 3.";
    static constexpr const char* kTooFewRounds = "Minimum Spin Count Is 3.";
    static constexpr const char* kBadSpeed = "Negative speed or 0 value will work.";
    static constexpr const char* kNegativeChance = "Items chance can't be negative.";

    std::vector<SpinItem> items;
    Button* startButton = nullptr;
    Node* autoGenerateParent = nullptr;
    std::string circleSprite;
    std::string pinSprite;
    Node* wheel = nullptr;
    Node* handle = nullptr;
    bool reverseHandleRotation = false;
    ParticleEffect* happyParticle = nullptr;
    std::string beepAudio;  // sound ids of the sound manager
    std::string winAudio;
    bool randomColor = true;
    bool hasItemSpace = true;
    float spaceSize = 5;
    Color spaceColor = Color::white();
    bool generateItemsContent = true;
    bool generateItemsText = true;
    float itemsTextPosition = 100;
    Color itemsTextColor = Color::white();
    int itemsTextSize = 35;
    TextAnchor itemsTextAlignment = TextAnchor::MiddleCenter;
    bool itemsHasOutline = true;
    Color itemsOutlineColor = Color::black();
    bool generateItemsIcon = true;
    float itemsIconPosition = 190;
    float itemsIconSize = 45;
    float spinSpeed = 400;
    float minSpinSpeed = 40;
    int spinRounds = 7;
    bool isSpinning = false;
    bool isSpinningFinal = false;
    float itemDegree = 0;
    int mSpinCount = 0;
    float rotationSpin = 0;
    bool tickSFXPlayed = false;
    float finalRotation = 0;
    float mFinalSpinSpeed = 0;
    std::function<void(int)> finishSpin;
    // The slice a draw of 0..999 wins, when the game's rules decide it rather than the
    // scene's chances (the panel sets it; the chances then only draw the pictures).
    std::function<int(int)> prizeRule;
    int selectedItem = 0;

    SpinWheelManager() = default;
    // A copy is configuration only: not turning.
    SpinWheelManager(const SpinWheelManager& other);

    virtual void OnFinishedSpin();
    virtual void OnSpinButtonClick() { Spin(); }
    bool IsWheelSpinning() const { return isSpinning || isSpinningFinal; }

    // False (logged) when the settings refuse a spin or one runs.
    bool Spin();
    // The slice a draw of 0..999 lands on: the first whose running share exceeds it.
    int prizeForDraw(int draw) const;
    // Back to rest for a new opening: not turning, at angle 0, spin button on.
    void reset();
    // Only the first `count` slices can be won (the prizes the panel knows); the
    // others are logged and never drawn.
    void limitToPrizes(int count);
    // Whether a spin has run to its stop since the last reset.
    bool finished() const { return finished_; }

    void AutoGenerateSpin();

    static const ComponentFields<SpinWheelManager>& fields();
    void configure(ComponentSettings& s) override;
    void start() override;
    void update(float dt) override;

private:
    void AdjustHandleRotation();
    void stopAtPrize();
    void playSound(const std::string& id) const;
    void useEqualChancesIfUndrawable();

    bool finished_ = false;
};

}  // namespace lollan

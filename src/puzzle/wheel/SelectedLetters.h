#pragma once
// The selection shown above the wheel while letters are selected, and its four endings:
// a new word floats up, a word already found fades out, an extra word flies to the
// extra-word counter, a wrong word shakes.
#include <string>
#include <vector>

#include "platform/core/scene/Color.h"
#include "platform/core/scene/Component.h"
#include "platform/core/scene/NodeRef.h"
#include "platform/core/scene/NotCopied.h"
#include "platform/core/time/Sequencer.h"

namespace lollan {

class CanvasGroup;
class Image;
class Text;

class SelectedLetters : public ComponentBase<SelectedLetters> {
public:
    static constexpr float ShakeAmount = 10.0f;
    static constexpr float ShakeAnimDuration = 0.05f;
    static constexpr float FadeAnimDuration = 0.25f;
    // How long a reduced-motion result ("Not a word") stays.
    static constexpr float kCueSeconds = 0.9f;

    Node* container = nullptr;  // carries a CanvasGroup
    Image* backgroundImage = nullptr;
    Text* selectedLettersText = nullptr;
    // Room around the text on the background pill.
    float backgroundPadding = 36.0f;

    void SetSelectedLetters(const std::string& selectedLetters, const Color& packColor);
    void SetCorrect();
    void SetWrong();
    void SetAlreadyFound();
    void SetExtraWord(Node* animateTo);
    // A selection too short to judge: the letters fade, with no word's ending.
    void SetDropped() { FadeOutContainer(); }

    static const ComponentFields<SelectedLetters>& fields();

private:
    void FadeOutContainer();
    void FadeOutBackground();
    void FadeUpText();
    void FadeTextTo(Node* animateTo);
    void Shake();
    Node* CopyText();
    // A copy of the text that fades out and then removes itself; none without tweens.
    Node* FadeOutCopy();
    void stopAll();
    // The result in words when the player asked for less motion; false otherwise.
    bool ShowCue(const std::string& cue);
    CanvasGroup* group() const;

    NotCopied<std::vector<Sequencer::Id>> sequences_;
    NotCopied<std::vector<NodeRef>> copies_;
};

}  // namespace lollan

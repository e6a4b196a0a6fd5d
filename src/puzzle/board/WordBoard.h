#pragma once
// Base of the two board layouts: cell states with their reveal animations, coins paid
// for revealed coin cells, shaking a word, and restoring a level's progress.
#include <functional>
#include <vector>

#include "platform/core/anim/Easing.h"
#include "platform/core/scene/Component.h"
#include "puzzle/board/WordBoardCell.h"

namespace lollan {

struct ActiveLevel;
class WordData;
class Node;

class WordBoard : public Component {
public:
    bool animateInCells = true;
    float animationDuration = 0.5f;
    float delayBetweenCells = 0.01f;
    Easing animationCurve = Easing::easeOut();
    std::function<void(int, int)> OnWordBoardCellClicked;

    virtual void Initialize() = 0;
    virtual void Setup(const ActiveLevel& level) = 0;
    virtual void Clear() = 0;
    virtual std::vector<WordBoardCell*> GetWordGridCells(const WordData& word) = 0;

    virtual void ShowWord(const WordData& word) { ShowWord(word, true, true); }
    virtual void ShowLetterForHint(const WordData& word, int index) { ShowLetterForHint(word, index, true, true); }
    virtual void ShakeWord(const WordData& word);

    void ShowWord(const WordData& word, bool animate, bool awardCoins);
    void ShowLetterForHint(const WordData& word, int index, bool animate, bool awardCoins);
    // The saved state without animation and without coins.
    void ShowFoundWords(const ActiveLevel& level);

    static constexpr float kShakeAmount = 10.0f;
    static constexpr float kShakeStepTime = 0.05f;
    static constexpr int kShakeSteps = 5;

protected:
    static const ComponentFields<WordBoard>& fields();
    void SetWordBoardState(WordBoardCell& cell, WordBoardCell::State state, bool animate, float startDelay);
    void AwardCoins(const std::vector<Node*>& coinsToAward);
    // Stops what still animates a reused cell and puts it back at rest.
    void resetCellAnimations(WordBoardCell& cell);
    virtual bool shakesSideways(const WordData& word) const;
    // The player asked for less motion: reveals show at once and nothing shakes.
    bool reducedMotion() const;
};

}  // namespace lollan

#pragma once
// One letter cell of the word board: blank (letter hidden), hinted (letter shown) or
// found (letter shown on the found background). Taps go to OnCellClicked.
#include <functional>

#include "platform/core/input/PointerHandlers.h"
#include "platform/core/scene/Color.h"
#include "platform/core/scene/Component.h"

namespace lollan {

class Text;
class Image;
class Node;

class WordBoardCell : public ComponentBase<WordBoardCell>, public IPointerClickHandler {
public:
    enum class State { Blank = 0, Hint = 1, Found = 2 };

    Text* letterText = nullptr;
    Image* letterBackground = nullptr;
    Node* coinObject = nullptr;
    Color normalTextColor = Color::white();
    Color foundTextColor = Color::white();
    int Row = 0;
    int Col = 0;
    bool HasCoin = false;  // stays set after payment; a coin pays only while Blank
    State CurrentState = State::Blank;
    std::function<void(int, int)> OnCellClicked;

    void OnClick();
    void SetState(State state);
    // Shows or hides the coin marker to match HasCoin.
    void ShowCoinMarker(bool shown);

    void onPointerClick(PointerEventData&) override { OnClick(); }
    bool catchesPointer() const override { return true; }
    static const ComponentFields<WordBoardCell>& fields();
};

}  // namespace lollan

/*
 * Turns one state value into the look of a letter cell, deciding background, letter colour and
 * letter alpha together in SetState, and passes taps on with the cell's row and column.
 */
#include "puzzle/board/WordBoardCell.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"

namespace lollan {

const ComponentFields<WordBoardCell>& WordBoardCell::fields() {
    static const ComponentFields<WordBoardCell> list([](auto& f) {
        f.component("letterText", &WordBoardCell::letterText);
        f.component("letterBackground", &WordBoardCell::letterBackground);
        f.node("coinObject", &WordBoardCell::coinObject);
        f.value("normalTextColor", &WordBoardCell::normalTextColor);
        f.value("foundTextColor", &WordBoardCell::foundTextColor);
    });
    return list;
}

void WordBoardCell::OnClick() {
    if (OnCellClicked) OnCellClicked(Row, Col);
}

void WordBoardCell::ShowCoinMarker(bool shown) {
    if (coinObject) coinObject->setActive(shown);
}

void WordBoardCell::SetState(State state) {
    CurrentState = state;
    if (letterBackground) letterBackground->node()->setActive(state == State::Found);
    if (letterText) {
        const Color& rgb = state == State::Found ? foundTextColor : normalTextColor;
        // A blank cell keeps its text and only turns fully transparent, so a later state change
        // needs no new letter.
        letterText->setColor(rgb.withAlpha(state == State::Blank ? 0.0f : 1.0f));
    }
    // The marker is only taken away here; a return to Blank leaves it as it is, so boards call
    // ShowCoinMarker themselves.
    if (state != State::Blank && HasCoin) ShowCoinMarker(false);
}

}  // namespace lollan

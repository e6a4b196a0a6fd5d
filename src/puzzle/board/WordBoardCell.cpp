/*
 * Translates a cell's state into the look of its letter, background and coin marker, and passes
 * taps on with the cell's row and column.
 */
#include "puzzle/board/WordBoardCell.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/scene/CloneMap.h"
#include "platform/core/scene/Node.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"

namespace lollan {

void WordBoardCell::configure(ComponentSettings& s) {
    s.readComponent("letterText", letterText);
    s.readComponent("letterBackground", letterBackground);
    s.readNode("coinObject", coinObject);
    s.read("normalTextColor", normalTextColor);
    s.read("foundTextColor", foundTextColor);
}

void WordBoardCell::remapReferences(const CloneMap& map) {
    map.remap(letterText);
    map.remap(letterBackground);
    map.remap(coinObject);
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
        // A blank letter is hidden by alpha alone; its node is not switched off, so the board can
        // fade and scale it right after the state change.
        letterText->setColor(rgb.withAlpha(state == State::Blank ? 0.0f : 1.0f));
    }
    // Only hides the marker. Going back to Blank does not bring it back, so code that reuses a
    // cell has to set HasCoin and call ShowCoinMarker itself.
    if (state != State::Blank && HasCoin) ShowCoinMarker(false);
}

}  // namespace lollan

/*
 * Ties the class names used in scene files to the code that creates the puzzle's components. It
 * has to run before a scene that uses these names is loaded, as the loader can build only what the
 * registry knows.
 */
#include "puzzle/PuzzleComponents.h"

#include "platform/core/loader/ComponentRegistry.h"
#include "puzzle/board/BoardReader.h"
#include "puzzle/board/WordBoardCell.h"
#include "puzzle/board/WordBoardGrid.h"
#include "puzzle/board/WordBoardList.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/screen/CoinController.h"
#include "puzzle/screen/ExtraWords.h"
#include "puzzle/screen/MeaningCard.h"
#include "puzzle/screen/PuzzleButton.h"
#include "puzzle/screen/ScreenManager.h"
#include "puzzle/screen/UIController.h"
#include "puzzle/wheel/LetterUI.h"
#include "puzzle/wheel/LetterWheel.h"
#include "puzzle/wheel/SelectedLetters.h"
#include "puzzle/wheel/UILine.h"

namespace lollan {

void registerPuzzleComponents(ComponentRegistry& registry, const AssetSource& assets) {
    // The controller is registered as "GameController", not under its class name, so scene files
    // must use that name. It needs a constructor argument and therefore its own factory, which
    // holds a copy of `assets` and does not depend on the caller's reference staying valid.
    registry.add("GameController", [assets] { return std::make_unique<PuzzleController>(assets); });
    registry.add<WordBoardGrid>("WordBoardGrid");
    registry.add<BoardReader>("BoardReader");
    registry.add<WordBoardList>("WordBoardList");
    registry.add<WordBoardCell>("WordBoardCell");
    registry.add<LetterWheel>("LetterWheel");
    registry.add<LetterUI>("LetterUI");
    registry.add<UILine>("UILine");
    registry.add<SelectedLetters>("SelectedLetters");
    registry.add<CoinController>("CoinController");
    registry.add<ExtraWords>("ExtraWords");
    registry.add<MeaningCard>("MeaningCard");
    registry.add<UIController>("UIController");
    registry.add<ScreenManager>("ScreenManager");
    registry.add<PuzzleButton>("PuzzleButton");
}

}  // namespace lollan

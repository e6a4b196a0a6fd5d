#pragma once
// The puzzle screen's component classes for scene files.
#include "platform/core/storage/AssetSource.h"

namespace lollan {

class ComponentRegistry;

// PuzzleController, WordBoardGrid, WordBoardList, WordBoardCell, LetterWheel, LetterUI,
// UILine, SelectedLetters, CoinController, ExtraWords, UIController, ScreenManager,
// PuzzleButton (the board adds its ShrinkToFit itself). The controller reads packs,
// levels and the word list from `assets`.
void registerPuzzleComponents(ComponentRegistry& registry, const AssetSource& assets);

}  // namespace lollan

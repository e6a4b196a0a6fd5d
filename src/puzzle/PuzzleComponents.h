#pragma once
// The puzzle screen's component classes for scene files.
#include <filesystem>

namespace lollan {

class ComponentRegistry;

// PuzzleController, WordBoardGrid, WordBoardList, WordBoardCell, LetterWheel, LetterUI,
// UILine, SelectedLetters, CoinController, ExtraWords, UIController, ScreenManager,
// PuzzleButton (the board adds its ShrinkToFit itself). The controller reads packs,
// levels and the word list below `assetDir`.
void registerPuzzleComponents(ComponentRegistry& registry, const std::filesystem::path& assetDir);

}  // namespace lollan

#pragma once

namespace lollan {

// How a level's board is laid out. The values are the "type" numbers of the level files.
enum class LevelBoardType : int {
    Grid = 0,  // crossword: words cross and share cells
    List = 1,  // word list: one row of cells per word
};

}  // namespace lollan

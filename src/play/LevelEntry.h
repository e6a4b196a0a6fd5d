#pragma once
// The one way into a level, shared by the map panels.
namespace lollan {

class PanelBase;
struct BaseLvInfo;

// From the map panel `map` into `level`, played as puzzle `puzzleNumber`: the level
// becomes the session's curPlayingLvInfo, the map hides, "Ca_Gaming" and
// "Ca_GameStartMovie" open, the puzzle screen plays the puzzle and LevelScreen starts the
// level (one life, the countdown). A puzzle the game does not have starts nothing and
// costs nothing: the level screens close again and the map comes back (logged).
// Without a puzzle screen the level screens stay open and nothing starts. True when the
// level runs. The lives are the caller's to check first.
bool enterLevel(PanelBase& map, BaseLvInfo& level, int puzzleNumber);

}  // namespace lollan

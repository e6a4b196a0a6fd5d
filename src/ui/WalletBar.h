#pragma once
// The lives and diamonds bar at the top of the menu, the store, free mode and the level:
// its two counts, and the heart's cover, shown while the player has fewer than 99 lives.
// Each part the layout leaves out is skipped.
namespace lollan {

class Node;
class Text;
struct BaseInfo;

inline constexpr int kLivesCoverBelow = 99;

void showWalletBar(const BaseInfo& info, Text* lives, Node* livesCover, Text* diamonds);

}  // namespace lollan

#pragma once
// WalletBar: the lives and diamonds bar at the top of the menu, the store, free mode and
// the level. A panel that shows it derives from it and lists its scene names once with
// listWalletBar(f) in its fields(). The heart's cover shows while the player has fewer
// than 99 lives; each part the layout leaves out is skipped.
#include "platform/core/loader/Field.h"

namespace lollan {

class Node;
class Text;
struct BaseInfo;

class WalletBar {
public:
    static constexpr int kLivesCoverBelow = 99;

    Node* HP = nullptr;
    Node* HPCover = nullptr;
    Node* Diamond = nullptr;
    Text* HP_txt = nullptr;
    Text* Diamond_txt = nullptr;

    // The two counts and the heart's cover.
    void showWalletBar(const BaseInfo& info) const;

protected:
    template <class Owner>
    static void listWalletBar(FieldList<Owner>& f) {
        f.node("HP", static_cast<Node * Owner::*>(&WalletBar::HP));
        f.node("HPCover", static_cast<Node * Owner::*>(&WalletBar::HPCover));
        f.node("Diamond", static_cast<Node * Owner::*>(&WalletBar::Diamond));
        f.component("HP_txt", static_cast<Text * Owner::*>(&WalletBar::HP_txt));
        f.component("Diamond_txt", static_cast<Text * Owner::*>(&WalletBar::Diamond_txt));
    }
};

}  // namespace lollan

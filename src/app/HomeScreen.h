#pragma once
// The main screen shown under "Canvas" until the menus land: the current land's
// background, the title and a big PLAY button.
//
// PLAY opens the panel named `playTarget` among Canvas's children (the puzzle
// screen "game", included into Main_Grid as its own prefab) and hides this one.
// While no such panel exists it says so in a short notice rather than pretending.
// When the menus arrive, "Ca_CommonMenu" / "Ca_Mode1Menu" replace this node.
#include <string>

#include "platform/core/scene/Component.h"

namespace lollan {

class Button;
class Image;
class Node;
class Text;

class HomeScreen : public ComponentBase<HomeScreen> {
public:
    Button* play = nullptr;
    Image* background = nullptr;  // shows "bigBg/<land>" of the player's current land
    Text* landName = nullptr;   // the land's name
    Text* lives = nullptr;      // the player's lives and diamonds
    Text* diamonds = nullptr;
    Node* notice = nullptr;
    std::string playTarget = "game";
    float noticeSeconds = 2.5f;

    void configure(ComponentSettings& s) override;
    void remapReferences(const CloneMap& map) override;
    void onShow() override;
    void start() override;
    void onHide() override;

    // What PLAY does.
    void onPlay();

    static const char* landTitle(int theme);
};

}  // namespace lollan

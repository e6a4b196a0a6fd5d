#pragma once
// Finer hints on the level screen, offered by a small chooser beside the hint prop: one
// letter of a word still missing, or the meaning of one without the word. Each costs one
// hint prop when the player holds one, else its price in diamonds; a player short of
// both is sent to the store. Only while the level runs.
#include <string>

#include "platform/core/LifeToken.h"
#include "ui/PanelBase.h"

namespace lollan {

class LevelScreen;
class PuzzleController;
class Text;
class Toast;
class WordData;

class FinerHints : public ComponentBase<FinerHints, Component> {
public:
    Node* openBtn = nullptr;  // on the level screen: shows the chooser
    Node* chooser = nullptr;
    Node* letterBtn = nullptr;
    Node* meaningBtn = nullptr;
    Node* closeBtn = nullptr;
    Text* letterPrice = nullptr;
    Text* meaningPrice = nullptr;
    Text* clueTxt = nullptr;  // the meaning shown, until the level ends
    LevelScreen* levelScreen = nullptr;
    PuzzleController* gameController = nullptr;
    Toast* tips = nullptr;

    void start() override;
    void onHide() override;

    bool oneLetter();
    bool meaningClue();
    // The word a meaning clue tells of: the first missing word with a meaning not told yet.
    const WordData* clueWord() const;
    // "hint prop" or "<n> diamonds": what a finer hint costs the player now.
    std::string priceText(int diamonds);

    static const ComponentFields<FinerHints>& fields();

private:
    bool running() const;
    // Takes one hint prop, else `diamonds`; false (store opened) when neither is there.
    bool pay(int diamonds);
    void setChooser(bool shown);

    std::string lastClue_;  // the word last told of, so the next clue tells another
    LifeToken life_;
};

}  // namespace lollan

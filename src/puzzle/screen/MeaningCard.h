#pragma once
// Tells a player what words mean: a tap on the selection display shows the last word found,
// a tap on the extra-word counter lists the level's extra words; a tap on the card closes
// it. The meanings come with the dictionary, so until it has loaded the card says so.
#include <string>

#include "platform/core/scene/Component.h"

namespace lollan {

class Button;
class Node;
class Text;
struct WordMeaning;

class MeaningCard : public ComponentBase<MeaningCard> {
public:
    Node* card = nullptr;  // hidden until asked for
    Text* titleText = nullptr;
    Text* bodyText = nullptr;
    Button* selectionTap = nullptr;
    Button* extraWordsTap = nullptr;
    Button* closeTap = nullptr;
    int maxListed = 7;  // extra words the card has room for; the rest are counted

    void ShowLastFoundWord();
    void ShowExtraWords();
    void Hide();
    bool IsShown() const;

    // "<pos> · a form of <lemma>" then the meaning, as rich text.
    static std::string describe(const WordMeaning& meaning);

    void start() override;
    // A new level closes a card left open on the last one.
    void update(float dt) override;
    static const ComponentFields<MeaningCard>& fields();

private:
    void show(const std::string& title, const std::string& body);
    const void* shownFor_ = nullptr;  // the progress record of the level the card speaks of
};

}  // namespace lollan

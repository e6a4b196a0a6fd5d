#pragma once
// The puzzle screen controller: starts a level by its game-wide number and shows the
// puzzle screen, labels the level, shows the hint prices and the targeted-hint mode.
#include "platform/core/scene/Color.h"
#include "platform/core/scene/Component.h"

namespace lollan {

class Text;
class Image;
class Node;
class ScreenManager;
struct PackInfo;
struct CategoryInfo;

class UIController : public ComponentBase<UIController> {
public:
    Text* gamePointsText = nullptr;  // optional
    Node* playButton = nullptr;      // optional
    Text* playButtonText = nullptr;  // optional
    Text* coinsPerHintText = nullptr;
    Text* coinsPerMultiHintText = nullptr;
    Text* coinsPerTargetHintText = nullptr;
    Color hintSelectIconNormalColor = Color::white();
    Color hintSelectIconActiveColor = Color(1.0f, 0.8f, 0.2f, 1.0f);
    Image* hintSelectIcon = nullptr;
    Node* hintSelectOverlay = nullptr;
    Text* topBarLevelText = nullptr;
    PackInfo* selectedPackInfo = nullptr;
    CategoryInfo* selectedCategoryInfo = nullptr;
    ScreenManager* screenManager = nullptr;

private:
    void enterLevel(int lv, bool continuing);
    bool openingForLevel_ = false;

public:
    void playLevel(int lv);
    // The same, but a level left unfinished goes on with what was found.
    void continueLevel(int lv);
    void OnNewLevelStarted();
    void UpdatePlayerSelectingHint();
    void UpdateUI();

    // Opening the puzzle screen without a level (the home screen's play button)
    // continues the player's next level, with its saved progress if it has any.
    void ContinueGame();
    // Without level rules a completed level leads straight to the next one, if any.
    void ContinueAfterComplete();

    void onShow() override;
    void start() override;
    static const ComponentFields<UIController>& fields();
};

}  // namespace lollan

/*
 * Links the puzzle controller to the widgets around the board: it starts or resumes levels and
 * refreshes the labels, prices and hint markers. Levels are entered either by number through
 * enterLevel(), or by the screen simply being shown, when onShow() picks the next level itself.
 * Both paths can meet in one call, as entering a level may have to show the screen first;
 * openingForLevel_ keeps the second path quiet then. The controller is looked up in every method,
 * because it may not exist until the screen is active.
 */
#include "puzzle/screen/UIController.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/level/LevelCatalog.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/screen/ScreenManager.h"

namespace lollan {

const ComponentFields<UIController>& UIController::fields() {
    static const ComponentFields<UIController> list([](auto& f) {
        f.component("gamePointsText", &UIController::gamePointsText);
        f.node("playButton", &UIController::playButton);
        f.component("playButtonText", &UIController::playButtonText);
        f.component("coinsPerHintText", &UIController::coinsPerHintText);
        f.component("coinsPerMultiHintText", &UIController::coinsPerMultiHintText);
        f.component("coinsPerTargetHintText", &UIController::coinsPerTargetHintText);
        f.value("hintSelectIconNormalColor", &UIController::hintSelectIconNormalColor);
        f.value("hintSelectIconActiveColor", &UIController::hintSelectIconActiveColor);
        f.component("hintSelectIcon", &UIController::hintSelectIcon);
        f.node("hintSelectOverlay", &UIController::hintSelectOverlay);
        f.component("topBarLevelText", &UIController::topBarLevelText);
        f.component("screenManager", &UIController::screenManager);
    });
    return list;
}

void UIController::start() {
    PuzzleController* gc = puzzleOf(*this);
    // Without a controller the texts keep what the layout gave them.
    if (!gc) return;
    if (gamePointsText) gamePointsText->setText(std::to_string(gc->GamePoints()));
    if (coinsPerHintText) coinsPerHintText->setText(std::to_string(gc->CoinCostPerHint()));
    if (coinsPerMultiHintText) coinsPerMultiHintText->setText(std::to_string(gc->CoinCostPerMultiHint()));
    if (coinsPerTargetHintText) coinsPerTargetHintText->setText(std::to_string(gc->CoinCostPerTargetHint()));
    UpdateUI();
    if (playButton) playButton->setActive(!gc->IsLastLevelInGameCompleted());
    UpdatePlayerSelectingHint();
}

void UIController::playLevel(int lv) { enterLevel(lv, false); }

void UIController::continueLevel(int lv) { enterLevel(lv, true); }

void UIController::enterLevel(int lv, bool continuing) {
    logOf(*this).info("<--------进入关卡:" + std::to_string(lv));
    // The flag must be up before setActive(), which can lead to onShow(): ContinueGame() would
    // otherwise start the player's next level just ahead of the one asked for.
    if (!puzzleOf(*this) && !node()->activeInHierarchy()) {
        // The controller starts with the screen; bring it up without continuing a level.
        openingForLevel_ = true;
        node()->setActive(true);
        openingForLevel_ = false;
    }
    // Looked up again, since activating the node may have brought the controller into being.
    if (PuzzleController* gc = puzzleOf(*this)) {
        if (continuing) gc->ContinueLevel(lv);
        else gc->StartLevel(lv);
    }
    if (screenManager) screenManager->Show("game");
}

void UIController::onShow() {
    if (!openingForLevel_) ContinueGame();
}

void UIController::ContinueAfterComplete() {
    PuzzleController* gc = puzzleOf(*this);
    if (!gc) return;
    // With 20 levels in all, finishing 19 plays 20; finishing 20 gives 21, which is past the
    // total, so nothing starts.
    const int next = gc->LastCompletedLevelNumber() + 1;
    if (next <= totalLevelCount(gc->PackInfos())) playLevel(next);
}

void UIController::ContinueGame() {
    PuzzleController* gc = puzzleOf(*this);
    // A level already active is left alone, so showing the screen again does not restart it.
    if (!gc || gc->CurrentActiveLevel) return;
    auto& packs = gc->PackInfos();
    const int total = totalLevelCount(packs);
    if (total <= 0) return;
    // Capped at the total: a player who has completed all 20 of 20 levels gets level 20 again, not
    // a missing 21. The check for an empty catalogue comes first, as the cap would then yield 0.
    const int next = std::min(gc->LastCompletedLevelNumber() + 1, total);
    const auto where = findLevelByNumber(packs, next);
    if (!where) return;
    // Saved progress is handed over inside a ready-made ActiveLevel; without any, starting by
    // number is enough.
    if (auto saved = gc->GetLevelSaveData(where->levelData->Id())) {
        ActiveLevel level{where->packInfo, where->categoryInfo, where->levelData, saved};
        gc->StartLevel(level);
    } else {
        gc->StartLevel(next);
    }
}

void UIController::OnNewLevelStarted() {
    PuzzleController* gc = puzzleOf(*this);
    if (!gc || !gc->CurrentActiveLevel) return;
    // Both pointers are borrowed from the active level and are renewed at each level start.
    selectedPackInfo = gc->CurrentActiveLevel->packInfo;
    selectedCategoryInfo = gc->CurrentActiveLevel->categoryInfo;
    if (topBarLevelText)
        topBarLevelText->setText("LEVEL " + std::to_string(gc->CurrentActiveLevel->levelData->GameLevelNumber));
    UpdateUI();
}

void UIController::UpdateUI() {
    PuzzleController* gc = puzzleOf(*this);
    if (!gc) return;
    // Once the last level is completed the text is left unchanged, so it does not name a level
    // that does not exist.
    if (!gc->IsLastLevelInGameCompleted() && playButtonText) {
        playButtonText->setText("PLAY LEVEL " + std::to_string(gc->LastCompletedLevelNumber() + 1));
    }
}

void UIController::UpdatePlayerSelectingHint() {
    PuzzleController* gc = puzzleOf(*this);
    // No controller counts as the mode being off, which also hides the overlay.
    const bool on = gc && gc->PlayerSelectingHint();
    if (hintSelectIcon) hintSelectIcon->setColor(on ? hintSelectIconActiveColor : hintSelectIconNormalColor);
    if (hintSelectOverlay) hintSelectOverlay->setActive(on);
}

}  // namespace lollan

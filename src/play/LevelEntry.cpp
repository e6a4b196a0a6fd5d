/*
 * Opens a level from a map panel, then checks that a puzzle truly began before the level's own
 * rules are started. Panels change first, the puzzle screen is asked to play next, and
 * LevelScreen::startGame comes last because it reads the active puzzle that the earlier step sets
 * up. The two screens are found through the map's place in the scene, so the map must share a
 * parent with them.
 */
#include "play/LevelEntry.h"

#include "platform/core/Log.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "play/LevelScreen.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/screen/UIController.h"
#include "ui/PanelBase.h"

namespace lollan {
namespace {

UIController* findUIController(const PanelBase& map) {
    Node* canvas = map.node() ? map.node()->parent() : nullptr;
    return canvas ? canvas->getComponentInChildren<UIController>(true) : nullptr;
}

}  // namespace

bool enterLevel(PanelBase& map, BaseLvInfo& level, int puzzleNumber) {
    sessionOf(map).curPlayingLvInfo = &level;
    map.hideSelf();
    map.showPanel(nodes::level);
    map.showPanel(nodes::levelStart);
    UIController* ui = findUIController(map);
    if (!ui) {
        sharedLog().error("level " + level.LvName + ": there is no puzzle screen; nothing is started");
        return false;
    }
    // Each start of a puzzle makes a new progress record: a new one is how a start shows.
    PuzzleController* before = puzzleOf(map);
    // Must be read before playLevel, which may replace the record; started compares against it.
    const auto previous = before && before->CurrentActiveLevel ? before->CurrentActiveLevel->levelSaveData : nullptr;
    ui->playLevel(puzzleNumber);
    PuzzleController* gc = puzzleOf(map);
    // Both tests are needed. Replaying puzzle 7 leaves the number at 7, so only a changed record
    // shows the start; a new record with another number means a different puzzle was opened.
    const bool started = gc && gc->CurrentActiveLevel && gc->CurrentActiveLevel->levelSaveData != previous &&
                         gc->CurrentActiveLevel->levelData->GameLevelNumber == puzzleNumber;
    if (!started) {
        sharedLog().error("level " + level.LvName + ": the game has no puzzle level " + std::to_string(puzzleNumber) +
                          "; the level is not started and no life is spent");
        map.hidePanel(nodes::levelStart);
        map.hidePanel(nodes::level);
        if (map.node()) map.node()->setActive(true);
        return false;
    }
    Node* gaming = map.siblingPanel(nodes::level);
    LevelScreen* rules = gaming ? gaming->getComponent<LevelScreen>() : nullptr;
    if (!rules) {
        sharedLog().error("level " + level.LvName + ": \"Ca_Gaming\" has no level rules; the countdown does not start");
        return false;
    }
    rules->startGame();
    return true;
}

}  // namespace lollan

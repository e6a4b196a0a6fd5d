/*
 * Takes the player from a timed-out level back to the main menu or into the same level again,
 * depending on the button tapped. Showing the panel arms one replay. A tap on replay reaches
 * replayStep through the ad, or directly with no lives left, and replayStep uses up the arming and
 * hands the session's current level to the map for its mode.
 */
#include "play/TimeOutPanel.h"

#include "economy/ads/RewardedAds.h"
#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "play/ILevelMap.h"
#include "state/Develop.h"
#include "ui/SoundManager.h"

namespace lollan {

const ComponentFields<TimeOutPanel>& TimeOutPanel::fields() {
    static const ComponentFields<TimeOutPanel> list([](auto& f) {
        f.node("backBtn", &TimeOutPanel::backBtn);
        f.node("replayBtn", &TimeOutPanel::replayBtn);
        f.component("ca_StoryPanel", &TimeOutPanel::storyLevelMap);
        f.component("ca_Free1Panel", &TimeOutPanel::freeLevelMap);
        f.component("adHelp", &TimeOutPanel::adHelp);
    });
    return list;
}

void TimeOutPanel::onShow() {
    PanelBase::onShow();
    // Each showing gives one replay back; without this a second time-out could not be replayed.
    replayArmed_ = true;
    if (SoundManager* sound = soundOf(*this)) sound->PlayMusic("failed");
}

void TimeOutPanel::start() {
    if (backBtn) Develop::AddEventTrigger(*backBtn, [this] { back(); });
    if (replayBtn) Develop::AddEventTrigger(*replayBtn, [this] { replay(); });
}

void TimeOutPanel::back() {
    logOf(*this).info("点击返回");
    hideSelf();
    hidePanel(nodes::level);
    showMainMenu();
    playClick();
}

void TimeOutPanel::replay() {
    logOf(*this).info("重玩当前关卡,需要看广告后");
    if (sessionOf(*this).baseInfo->hp <= 0) {
        // The map refuses a level at no lives; that needs no ad first.
        replayStep();
    } else if (adHelp) {
        // With lives left, replayStep is reached only through this callback, so without adHelp the
        // tap just plays the click.
        adHelp->OnAdTap(life_.guard([this] { replayStep(); }), nullptr);
    }
    playClick();
}

void TimeOutPanel::replayStep() {
    if (!replayArmed_) {
        logOf(*this).info("Ca_GameOverMovie: the level was already started again from this panel");
        return;
    }
    // Disarmed before the level and map are looked up, so a second callback stops at the check
    // above even if this one finds neither.
    replayArmed_ = false;
    hidePanel(nodes::level);
    hideSelf();
    if (SoundManager* sound = soundOf(*this)) sound->PlayMusic("Gaming");
    BaseLvInfo* level = sessionOf(*this).curPlayingLvInfo;
    if (!level) return;
    // Mode 1 picks the free map and mode 0 the story map; any other mode starts nothing.
    ILevelMap* map = level->mode == 1 ? freeLevelMap : level->mode == 0 ? storyLevelMap : nullptr;
    if (!map) return;
    if (Node* n = map->mapNode()) n->setActive(true);
    map->gotoLevel(level);
}

}  // namespace lollan

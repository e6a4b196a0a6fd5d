/*
 * Runs the panel shown after a lost level, with one way back to the main menu and one to play the
 * level again. A replay with lives left goes through the ad helper, whose callback leads to
 * replayStep(); without lives it goes there directly. replayStep() closes the panels and hands the
 * session's current level to the map of its mode, once per showing of the panel.
 */
#include "play/Ca_GameOverMovie.h"

#include "economy/ads/Ca_AdsHelp.h"
#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "play/ILevelMap.h"
#include "state/Develop.h"
#include "ui/SoundManager.h"
#include "platform/core/scene/NodeNames.h"

namespace lollan {

const ComponentFields<Ca_GameOverMovie>& Ca_GameOverMovie::fields() {
    static const ComponentFields<Ca_GameOverMovie> list([](auto& f) {
        f.node("backBtn", &Ca_GameOverMovie::backBtn);
        f.node("replayBtn", &Ca_GameOverMovie::replayBtn);
        f.component("ca_StoryPanel", &Ca_GameOverMovie::ca_StoryPanel);
        f.component("ca_Free1Panel", &Ca_GameOverMovie::ca_Free1Panel);
        f.component("adHelp", &Ca_GameOverMovie::adHelp);
    });
    return list;
}

void Ca_GameOverMovie::onShow() {
    Ca_BaseUI::onShow();
    // Each showing allows one replay; replayStep() uses it up, so a second callback cannot start
    // the level twice.
    replayArmed_ = true;
    if (SoundManager* sound = soundOf(*this)) sound->PlayMusic("failed");
}

void Ca_GameOverMovie::start() {
    if (backBtn) Develop::AddEventTrigger(*backBtn, [this] { back(); });
    if (replayBtn) Develop::AddEventTrigger(*replayBtn, [this] { replay(); });
}

void Ca_GameOverMovie::back() {
    Log::info("点击返回");
    hideSelf();
    hidePanel(nodes::level);
    showMainMenu();
    playClick();
}

void Ca_GameOverMovie::replay() {
    Log::info("重玩当前关卡,需要看广告后");
    if (sessionOf(*this).baseInfo->hp <= 0) {
        // The map refuses a level at no lives; that needs no ad first.
        replayStep();
    } else if (adHelp) {
        adHelp->OnAdClick(life_.guard([this] { replayStep(); }), nullptr);
    }
    playClick();
}

void Ca_GameOverMovie::replayStep() {
    if (!replayArmed_) {
        Log::info("Ca_GameOverMovie: the level was already started again from this panel");
        return;
    }
    replayArmed_ = false;
    hidePanel(nodes::level);
    hideSelf();
    if (SoundManager* sound = soundOf(*this)) sound->PlayMusic("Gaming");
    // The panels are already hidden by now, so a missing level or an unknown mode ends the step
    // with both closed and no map opened.
    BaseLvInfo* level = sessionOf(*this).curPlayingLvInfo;
    if (!level) return;
    // Mode 1 goes to the free panel and mode 0 to the story panel.
    ILevelMap* map = level->mode == 1 ? ca_Free1Panel : level->mode == 0 ? ca_StoryPanel : nullptr;
    if (!map) return;
    if (Node* n = map->mapNode()) n->setActive(true);
    map->gotoLevel(level);
}

}  // namespace lollan

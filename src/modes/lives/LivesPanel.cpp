/*
 * Turns a finished ad, a diamond refill or a tick of the recovery timer into more lives in the
 * player's record. start() ties the buttons and the timer hook to the methods; the rules functions
 * decide what is granted, and the panel writes the result to the record and saves it. A gain from
 * an ad or a refill also shows the heart effect, and closes the panel if the player had no lives
 * left. References filled from the layout may be null, and their use is then skipped.
 */
#include "modes/lives/LivesPanel.h"

#include "economy/ads/RewardedAds.h"
#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/widgets/Text.h"
#include "play/GameTimers.h"
#include "rules/Grants.h"
#include "state/Develop.h"
#include "ui/LabelText.h"
#include "ui/toast/Toast.h"

namespace lollan {

const ComponentFields<LivesPanel>& LivesPanel::fields() {
    static const ComponentFields<LivesPanel> list([](auto& f) {
        f.node("closeBtn", &LivesPanel::closeBtn);
        f.node("freeBtn", &LivesPanel::freeBtn);
        f.node("Btn360", &LivesPanel::Btn360);
        f.component("adHelp", &LivesPanel::adHelp);
        // The layout key and the member differ here and on the next line, so renaming the member
        // must leave the key alone.
        f.component("gameController", &LivesPanel::gameTimers);
        f.component("xinmov", &LivesPanel::heartBurst);
        f.component("tips", &LivesPanel::tips);
        f.component("hpText", &LivesPanel::hpText);
    });
    return list;
}

void LivesPanel::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    PanelBase::initEnterData(baseInfo, lvList, freeLvList);
    if (hpText) hpText->setText(std::to_string(baseInfo.hp));
    setLabelAt(Btn360, nodes::refillPrice, rules::refillPriceLabel());
    setLabelAt(node(), nodes::lifeInterval, rules::lifeIntervalLabel());
}

void LivesPanel::start() {
    if (closeBtn) Develop::AddEventTrigger(*closeBtn, [this] { close(); });
    if (freeBtn) Develop::AddEventTrigger(*freeBtn, [this] { watchAd(); });
    if (Btn360) Develop::AddEventTrigger(*Btn360, [this] { refill(); });
    if (gameTimers) gameTimers->recoverHPhandle = life_.guard([this] { recoverHP(); });
}

void LivesPanel::close() {
    hideSelf();
    // Changed in the record only; no save is requested here.
    record().isPausing = false;
    playBack();
}

void LivesPanel::recoverHP() {
    logOf(*this).info("恢复血量+1");
    BaseInfo& info = record();
    rules::grantLives(info, 1);
    saveBaseInfo(info);
}

void LivesPanel::watchAd() {
    if (adHelp) adHelp->OnAdTap(life_.guard([this] { adReward(); }), nullptr);
}

void LivesPanel::heart() {
    if (heartBurst) heartBurst->setHeartShow();
}

void LivesPanel::adReward() {
    logOf(*this).info("广告播放完成,血量+1!");
    BaseInfo& info = record();
    if (rules::adAddsLife(info.hp)) {
        // Taken before the grant raises info.hp: from 0 lives the panel closes after the save,
        // from 3 it stays open.
        const bool wasOut = info.hp <= 0;
        rules::grantLives(info, 1);
        saveBaseInfo(info);
        heart();
        // The life the player was stopped for: back to the game at once.
        if (wasOut) close();
    } else if (tips) {
        tips->showTips("Full of blood!", false);
    }
}

void LivesPanel::refill() {
    BaseInfo& info = record();
    // Both refusals below return before the record is touched, so a refused refill costs nothing
    // and saves nothing.
    const rules::RefillOutcome out = rules::refillLives(info.hp, info.diamond, info.vipLeftTime > 0);
    if (out.result == rules::Refill::AlreadyFull) {
        logOf(*this).info("当前为满血量");
        if (tips) tips->showTips("Full of blood!", false);
        return;
    }
    if (out.result == rules::Refill::TooFewDiamonds) {
        if (tips) tips->showTips("Diamond shortage", false);
        logOf(*this).info("钻石不足!!!");
        return;
    }
    heart();
    // Has to be read before info.hp takes the refilled count.
    const bool wasOut = info.hp <= 0;
    info.diamond = out.diamonds;
    info.hp = out.lives;
    saveBaseInfo(info);
    if (wasOut) close();
}

}  // namespace lollan

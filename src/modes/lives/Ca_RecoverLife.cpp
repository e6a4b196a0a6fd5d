/*
 * Offers ways to get lives back: one for watching an ad, or a refill paid in diamonds. It also
 * gives the game controller a handler that adds a single life when called. Each way changes the
 * player's record in memory and then saves it. Results that come later, from the ad or the
 * controller, go through the life_ guard, as they may arrive when the panel no longer exists.
 */
#include "modes/lives/Ca_RecoverLife.h"

#include "economy/ads/Ca_AdsHelp.h"
#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/widgets/Text.h"
#include "play/Ca_GameController.h"
#include "rules/Grants.h"
#include "state/Develop.h"
#include "ui/LabelText.h"
#include "ui/toast/Ca_Tips.h"
#include "platform/core/scene/NodeNames.h"

namespace lollan {

const ComponentFields<Ca_RecoverLife>& Ca_RecoverLife::fields() {
    static const ComponentFields<Ca_RecoverLife> list([](auto& f) {
        f.node("closeBtn", &Ca_RecoverLife::closeBtn);
        f.node("freeBtn", &Ca_RecoverLife::freeBtn);
        f.node("Btn360", &Ca_RecoverLife::Btn360);
        f.component("adHelp", &Ca_RecoverLife::adHelp);
        f.component("gameController", &Ca_RecoverLife::gameController);
        f.component("xinmov", &Ca_RecoverLife::xinmov);
        f.component("tips", &Ca_RecoverLife::tips);
        f.component("hpText", &Ca_RecoverLife::hpText);
    });
    return list;
}

// The controller's handler is set in start() and may run before initEnterData has supplied a
// record, so the session's own is the fallback.
BaseInfo& Ca_RecoverLife::record() { return _baseInfo ? *_baseInfo : sessionOf(*this).baseInfo.get(); }

void Ca_RecoverLife::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    Ca_BaseUI::initEnterData(baseInfo, lvList, freeLvList);
    // Only the address is kept, so the record passed in must outlive its use by this panel.
    _baseInfo = &baseInfo;
    if (hpText) hpText->setText(std::to_string(baseInfo.hp));
    // The price and the interval are taken from the rules, so these labels follow a change there.
    setLabelAt(Btn360, nodes::refillPrice, rules::refillPriceLabel());
    setLabelAt(node(), nodes::lifeInterval, rules::lifeIntervalLabel());
}

void Ca_RecoverLife::start() {
    if (closeBtn) Develop::AddEventTrigger(*closeBtn, [this] { close(); });
    if (freeBtn) Develop::AddEventTrigger(*freeBtn, [this] { watchAd(); });
    if (Btn360) Develop::AddEventTrigger(*Btn360, [this] { refill(); });
    if (gameController) gameController->recoverHPhandle = life_.guard([this] { recoverHP(); });
}

void Ca_RecoverLife::close() {
    hideSelf();
    record().isPausing = false;
    playBack();
}

void Ca_RecoverLife::recoverHP() {
    Log::info("恢复血量+1");
    BaseInfo& info = record();
    rules::grantLives(info, 1);
    saveBaseInfo(info);
}

void Ca_RecoverLife::watchAd() {
    if (adHelp) adHelp->OnAdClick(life_.guard([this] { adReward(); }), nullptr);
}

void Ca_RecoverLife::heart() {
    if (xinmov) xinmov->setHeartShow();
}

// Fullness is tested when the ad ends, not when it is started, because a life may have come back
// meanwhile. When full, nothing is added or saved.
void Ca_RecoverLife::adReward() {
    Log::info("广告播放完成,血量+1!");
    BaseInfo& info = record();
    if (rules::adAddsLife(info.hp)) {
        rules::grantLives(info, 1);
        saveBaseInfo(info);
        heart();
    } else if (tips) {
        tips->showTips("Full of blood!", false);
    }
}

void Ca_RecoverLife::refill() {
    BaseInfo& info = record();
    // The outcome is worked out first and copied into the record only below, after both refusals
    // have returned. A refused refill therefore saves nothing and shows no heart.
    const rules::RefillOutcome out = rules::refillLives(info.hp, info.diamond, info.vipLeftTime > 0);
    if (out.result == rules::Refill::AlreadyFull) {
        Log::info("当前为满血量");
        if (tips) tips->showTips("Full of blood!", false);
        return;
    }
    if (out.result == rules::Refill::TooFewDiamonds) {
        if (tips) tips->showTips("Diamond shortage", false);
        Log::info("钻石不足!!!");
        return;
    }
    heart();
    // Diamonds and lives are both set before the one save, so the payment is not stored without
    // the lives it bought.
    info.diamond = out.diamonds;
    info.hp = out.lives;
    saveBaseInfo(info);
}

}  // namespace lollan

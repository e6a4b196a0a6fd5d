/*
 * Turns the difference between two player records into one gift and shows it as a popup. showGift
 * keeps the caller's action, giftFor chooses kind and amounts, display fills the labels and picks
 * the gift child, and the movie's end or the confirm button runs the action through
 * runCallBackOnce. showing_ carries what these steps share: the pending action, the last noted
 * grant and whether this popup paused the level beneath it.
 */
#include "rewards/RewardPopup.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/time/Clock.h"
#include "platform/core/widgets/Text.h"
#include "rewards/DailySignIn.h"
#include "rewards/GiftDisplay.h"
#include "rewards/LevelResultPanel.h"
#include "rewards/RewardMovie.h"
#include "rewards/SpinWheelPanel.h"
#include "state/Develop.h"
#include "state/NumberFormat.h"
#include "ui/LabelText.h"

namespace lollan {
namespace {

// Covers gift0 to gift6; a further gift child needs a larger count here as well as a case in
// display.
constexpr int kGiftChildren = 7;

std::string times(double v) { return "x" + formatNumber(v); }

}  // namespace

const ComponentFields<RewardPopup>& RewardPopup::fields() {
    static const ComponentFields<RewardPopup> list([](auto& f) {
        f.node("sureBtn", &RewardPopup::sureBtn);
        f.node("gift", &RewardPopup::gift);
        f.component("numtxt", &RewardPopup::numtxt);
        f.component("tip", &RewardPopup::tip);
        f.component("movie", &RewardPopup::movie);
    });
    return list;
}

void RewardPopup::start() {
    if (sureBtn) Develop::AddEventTrigger(*sureBtn, [this] { confirm(); });
}

const char* RewardPopup::kindName(giftType kind) {
    switch (kind) {
        case giftType::CLOCK: return "CLOCK";
        case giftType::SIGN: return "SIGN";
        case giftType::DIAMOND: return "DIAMOND";
        case giftType::GROUP: return "GROUP";
        case giftType::KEY: return "KEY";
        case giftType::MONEY: return "MONEY";
        case giftType::MONEY_DIAMOND: return "MONEY_DIAMOND";
    }
    return "?";
}

// Works on the differences, doubled first: 50 diamonds and 0.5 cash gained with isDouble give
// MONEY_DIAMOND with the amounts 1 and 100.
std::optional<RewardPopup::Gift> RewardPopup::giftFor(const BaseInfo& cur, const BaseInfo& old, bool isDouble,
                                                      bool isKey) {
    const int m = isDouble ? 2 : 1;
    const int dD = (cur.diamond - old.diamond) * m;
    const int dS = (cur.sign_Prop - old.sign_Prop) * m;
    const int dT = (cur.addTime_Prop - old.addTime_Prop) * m;
    const double dC = (cur.coin - old.coin) * m;
    if (dD == 0 && dS == 0 && dT == 0 && dC == 0 && !isKey) return std::nullopt;

    Gift g;
    // Returns before cash is looked at, so a grant of all three plus cash shows as GROUP without
    // the cash.
    if (dD >= 1 && dS >= 1 && dT >= 1) {
        g.kind = giftType::GROUP;
        g.amounts = {double(dD), double(dS), double(dT)};
        return g;
    }
    // Each rule below outranks the ones before it.
    g.kind = giftType::DIAMOND;
    g.amounts[0] = dD >= 1 ? dD : 0;
    // Each assignment replaces the whole gift: 50 diamonds with 1 hint prop become SIGN with
    // amount 1, and the diamonds are not shown.
    if (dS >= 1) g = {giftType::SIGN, {double(dS), 0, 0}};
    if (dT >= 1) g = {giftType::CLOCK, {double(dT), 0, 0}};
    if (isKey) g = {giftType::KEY, {2, 0, 0}};
    if (dC > 0) {
        g = {giftType::MONEY, {dC, 0, 0}};
        if (dD >= 1) g = {giftType::MONEY_DIAMOND, {dC, double(dD), 0}};
    }
    return g;
}

void RewardPopup::showGift(const BaseInfo& curInfo, const BaseInfo& oldInfo, std::function<void()> action,
                           bool isDouble, bool isKey) {
    showing_->callBack = std::move(action);
    const auto g = giftFor(curInfo, oldInfo, isDouble, isKey);
    if (!g) {
        runCallBackOnce();
        return;
    }
    display(*g);
    if (node()) node()->setActive(true);
    // Over a running level the popup is an overlay like any other: the clock waits for it.
    BaseInfo& record = sessionOf(*this).baseInfo;
    Node* level = node() && node()->parent() ? node()->parent()->findChild(nodes::level) : nullptr;
    // Takes the pause only when nothing else holds it, so that confirm does not release a pause
    // set elsewhere. On a second showGift before confirm the record is already pausing and
    // holdsLevel just stays true.
    if (level && level->activeInHierarchy() && !record.isPausing) {
        record.isPausing = true;
        showing_->holdsLevel = true;
    }
    // The movie's end runs the action but neither hides the popup nor releases the level; confirm
    // does both. Without a movie the action waits for confirm.
    if (movie) movie->startPlay(0, 0, true, false, [this] { runCallBackOnce(); });
}

void RewardPopup::display(const Gift& g) {
    std::string main = times(g.amounts[0]);
    const char* shown = nullptr;
    switch (g.kind) {
        case giftType::CLOCK: shown = nodes::gift0; break;
        case giftType::SIGN: shown = nodes::gift2; break;
        case giftType::DIAMOND: shown = nodes::gift1; break;
        case giftType::KEY:
            // A skip adds nothing to count: the popup says what it did instead.
            main.clear();
            shown = nodes::gift4;
            break;
        case giftType::GROUP:
            main.clear();
            shown = nodes::gift3;
            setLabelAt(gift, nodes::bundleDiamonds, times(g.amounts[0]));
            setLabelAt(gift, nodes::bundleHints, times(g.amounts[1]));
            setLabelAt(gift, nodes::bundleTimes, times(g.amounts[2]));
            break;
        case giftType::MONEY:
            main = "$" + formatNumber(g.amounts[0]);
            shown = nodes::gift5;
            break;
        case giftType::MONEY_DIAMOND:
            main.clear();
            shown = nodes::gift6;
            setLabelAt(gift, nodes::cashBundleCash, "$" + formatNumber(g.amounts[0]));
            setLabelAt(gift, nodes::cashBundleDiamonds, times(g.amounts[1]));
            break;
    }
    // Set even when empty, so that the amount of an earlier gift does not linger beside gift3,
    // gift4 or gift6.
    if (numtxt) numtxt->setText(main);
    if (tip) tip->setText(g.kind == giftType::KEY ? "Level skipped" : "Added to your account");
    showOnlyGiftChild(gift, kGiftChildren, shown);
}

// The amounts are the plain difference of the records, with doubled kept only as a flag. When
// nothing changed, the grant noted before stays.
void RewardPopup::noteGrant(const BaseInfo& curInfo, const BaseInfo& oldInfo, bool doubled) {
    const auto g = giftFor(curInfo, oldInfo, false, false);
    if (g) showing_->lastGrant = Grant{*g, doubled};
}

void RewardPopup::confirm() {
    // The flag is cleared together with the pause, so a second confirm cannot release a pause that
    // something else took since.
    if (showing_->holdsLevel) {
        showing_->holdsLevel = false;
        sessionOf(*this).baseInfo->isPausing = false;
    }
    hideSelf();
    playBack();
    // Comes after hiding, because an action that shows the popup again would otherwise have it
    // hidden straight away. If the movie's end already ran the action, nothing is left to run.
    runCallBackOnce();
}

void RewardPopup::runCallBackOnce() {
    // Cleared before it runs: the action may show the popup again.
    auto action = std::move(showing_->callBack);
    // A moved-from std::function may still hold a target, so it is emptied explicitly.
    showing_->callBack = nullptr;
    if (action) action();
}

void RewardPopup::registerAutomation(AutomationRegistry& registry) {
    // Runs at each dump, so the panels are looked up afresh; without a scene their states are
    // built from null. lastGrant is JSON null until a grant is noted.
    registry.addDumpSection("rewards", [this] {
        nlohmann::ordered_json last = nullptr;
        if (showing_->lastGrant) {
            const Gift& g = showing_->lastGrant->gift;
            last = {{"kind", kindName(g.kind)},
                    {"amounts", {g.amounts[0], g.amounts[1], g.amounts[2]}},
                    {"doubled", showing_->lastGrant->doubled}};
        }
        const BaseInfo& info = sessionOf(*this).baseInfo.get();
        const LocalDateTime now = sessionOf(*this).clock().now();
        nlohmann::ordered_json out{{"lastGrant", last}, {"daily", DailySignIn::dumpState(info, now)}};
        const SpinWheelPanel* wheel = scene() ? scene()->findComponent<SpinWheelPanel>() : nullptr;
        out["wheel"] = SpinWheelPanel::dumpState(wheel, info, now);
        out["result"] = LevelResultPanel::dumpState(scene() ? scene()->findComponent<LevelResultPanel>() : nullptr);
        return out;
    });
}

}  // namespace lollan

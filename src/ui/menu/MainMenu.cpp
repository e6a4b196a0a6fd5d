/*
 * Keeps the main menu in step with the player's record and turns clicks into changes of it.
 * initEnterData repaints the texts and, once start() has run, lets updateDialog follow a change of
 * land. The line, portrait and speaker lists are parallel: one index, curDialogIndex, picks from
 * all three. Spending a spin and finishing a dialogue both change the record first and then save
 * it.
 */
#include "ui/menu/MainMenu.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/time/Clock.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "state/Develop.h"
#include "state/NumberFormat.h"
#include "state/Util.h"
#include "ui/IGameTimers.h"
#include "ui/IRandomRewards.h"
#include "ui/SoundManager.h"
#include "ui/WalletBar.h"
#include "ui/toast/Toast.h"

namespace lollan {

void MainMenu::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    PanelBase::initEnterData(baseInfo, lvList, freeLvList);
    // Lives and diamonds are painted by the WalletBar part, the other counters here.
    showWalletBar(baseInfo);
    if (COIN_txt) COIN_txt->setText(formatNumber(baseInfo.coin));
    if (wheelSpanTime_txt) wheelSpanTime_txt->setText(Util::GetTime(baseInfo.wheelLeftTime));
    if (daily_txt) daily_txt->setText("Day" + std::to_string(baseInfo.dailyDays));
    if (vip_txt) vip_txt->setText(std::to_string(baseInfo.vipLeftTime) + "days");
    // The dialogue follows the land: a land changed elsewhere starts its own at once.
    if (started()) updateDialog();
}

// The table is built once, on the first call, and shared by all menus of this type. The strings
// are the layout's keys and need not match the members: "darily" fills dailyBtn, "gameController"
// fills gameTimers. Rename a member freely, but a key only together with the data.
const ComponentFields<MainMenu>& MainMenu::fields() {
    static const ComponentFields<MainMenu> list([](auto& f) {
        f.node("wheelSpan", &MainMenu::wheelSpan);
        f.node("darily", &MainMenu::dailyBtn);
        f.node("VIP", &MainMenu::VIP);
        f.node("wheel", &MainMenu::wheel);
        // Lists the WalletBar part's own fields, among them the nodes start() binds as HP and
        // Diamond.
        listWalletBar(f);
        f.node("Coin", &MainMenu::Coin);
        f.node("Dialog", &MainMenu::Dialog);
        f.component("COIN_txt", &MainMenu::COIN_txt);
        f.component("wheelSpanTime_txt", &MainMenu::wheelSpanTime_txt);
        f.component("dialy_txt", &MainMenu::daily_txt);
        f.component("vip_txt", &MainMenu::vip_txt);
        f.component("dialogName_txt", &MainMenu::dialogName_txt);
        f.component("gameController", &MainMenu::gameTimers);
        f.component("tips", &MainMenu::tips);
        f.value("dialogList1", &MainMenu::dialogList1);
        f.value("dialogList2", &MainMenu::dialogList2);
        f.value("dialogList3", &MainMenu::dialogList3);
        f.value("dialogList4", &MainMenu::dialogList4);
        f.value("dialogList5", &MainMenu::dialogList5);
        f.value("roleHeadList1", &MainMenu::roleHeadList1);
        f.value("roleNameList1", &MainMenu::roleNameList1);
        f.value("roleHeadList2", &MainMenu::roleHeadList2);
        f.value("roleNameList2", &MainMenu::roleNameList2);
        f.value("roleHeadList3", &MainMenu::roleHeadList3);
        f.value("roleNameList3", &MainMenu::roleNameList3);
        f.value("roleHeadList4", &MainMenu::roleHeadList4);
        f.value("roleNameList4", &MainMenu::roleNameList4);
        f.value("roleHeadList5", &MainMenu::roleHeadList5);
        f.value("roleNameList5", &MainMenu::roleNameList5);
    });
    return list;
}

void MainMenu::start() {
    // The totals are copies, indexed by land from 0, so later changes to the single lists do not
    // reach them. They must be filled before updateDialog runs: an empty total looks like a
    // dialogue read to its end, and the land would be saved as greeted unseen.
    dialogListTotal = {dialogList1, dialogList2, dialogList3, dialogList4, dialogList5};
    roleHeadListTotal = {roleHeadList1, roleHeadList2, roleHeadList3, roleHeadList4, roleHeadList5};
    roleNameListTotal = {roleNameList1, roleNameList2, roleNameList3, roleNameList4, roleNameList5};

    // A countdown left in the record goes on from its remaining seconds, not from a full cooldown.
    if (wheelSpan && gameTimers && record().wheelLeftTime > 0) gameTimers->startWheel(record().wheelLeftTime);
    bindShortcut(wheelSpan, [this] { wheelSpanClick(); });
    bindShortcut(dailyBtn, [this] { showPanel(nodes::dailySignIn); });
    bindShortcut(HP, [this] {
        // The pause is noted before the panel opens, so it already holds while the panel starts
        // up.
        record().isPausing = true;
        showPanel(nodes::lives);
    });
    bindShortcut(Coin, [this] { showPanel(nodes::cashOut); });
    bindShortcut(Diamond, [this] {
        record().isPausing = true;
        showPanel(nodes::store);
    });
    bindShortcut(VIP, [this] { showPanel(nodes::vipClub); });
    // A click trigger catches every tap on its node, so it sits on the dialogue box, which
    // covers the whole menu while a line shows, and not on the panel, which would keep the
    // mode menu's buttons from ever being tapped.
    if (Dialog) Develop::AddEventTrigger(*Dialog, [this] { nextDialog(); });
    updateDialog();
}

void MainMenu::wheelSpanClick() {
    BaseInfo& info = record();
    const LocalDateTime now = sessionOf(*this).clock().now();
    // Compares dates, not hours: a spin at 23:59 and a click at 00:01 are on different days, so
    // the count is full again. A clock set back leaves the count as it is.
    if (now.datesSince(info.lastWheelDay) > 0) {
        info.wheelNums = rules::kWheelSpinsPerDay;
        info.lastWheelDay = now;
    }
    // Also covers a layout without a wheel, so no spin is spent on something that cannot be shown.
    if (!wheel || info.wheelNums <= 0) {
        if (tips) tips->showTips("Not enough today!", false);
        logOf(*this).info("转盘次数不够,今日已达上限!!!!!");
    } else if (info.wheelLeftTime > 0) {
        if (tips) tips->showTips("Wait for the countdown!", false);
        logOf(*this).info("等待倒计时完成,才可进行下一次转盘");
    } else {
        info.wheelNums -= 1;
        // With 3 spins, the first leaves 2 and the second leaves 1, and both start the cooldown;
        // the third leaves 0 and starts none.
        if (info.wheelNums > 0 && gameTimers) gameTimers->startWheel(rules::kWheelCooldown);
        // Saves the lowered count before the wheel shows, so quitting during the spin cannot
        // refund it.
        saveBaseInfo(info);
        wheel->setActive(true);
    }
}

bool MainMenu::dialogRunning() const { return Dialog && Dialog->activeInHierarchy(); }

void MainMenu::catchTaps(bool on) {
    if (auto* background = node()->getComponent<Image>()) background->raycastTarget = on;
}

void MainMenu::hideDialog() {
    // The index returns to 0 here, but dialogTheme_ stays: it changes only when updateDialog meets
    // another land with a dialogue still to run.
    curDialogIndex = 0;
    if (Dialog) Dialog->setActive(false);
    catchTaps(false);
}

// Can be called at any time after start(): it redraws the current line and never advances. The
// early returns go from no dialogue due, to all lines read, to no box to draw in.
void MainMenu::updateDialog() {
    BaseInfo& info = record();
    const int t = info.theme;
    // The land test guards the index into themeGreeted, so it must stay on the left.
    if (!Session::isLand(t) || info.themeGreeted[std::size_t(t)]) {
        hideDialog();
        return;
    }
    // dialogTheme_ starts at -1, so the first land always counts as a change.
    if (t != dialogTheme_) {
        dialogTheme_ = t;
        curDialogIndex = 0;
    }
    // The conditional makes a copy, as one side is a temporary; the reference extends its life, so
    // the lines stay valid through the save below.
    const auto& lines =
        dialogListTotal.size() > std::size_t(t) ? dialogListTotal[std::size_t(t)] : std::vector<std::string>{};
    // Keeps the cast below from turning a negative index into a huge one, which would finish the
    // dialogue unseen.
    if (curDialogIndex < 0) curDialogIndex = 0;
    if (std::size_t(curDialogIndex) >= lines.size()) {
        hideDialog();
        // Set before the save, so the saved record already counts this land as greeted.
        info.themeGreeted[std::size_t(t)] = true;
        saveBaseInfo(info);
        return;
    }
    // Without a box the land stays ungreeted while it has lines, since nothing was shown.
    if (!Dialog) return;
    const auto& heads =
        roleHeadListTotal.size() > std::size_t(t) ? roleHeadListTotal[std::size_t(t)] : std::vector<std::string>{};
    // Clears the previous speaker first; the order matters when two lines share a portrait, as
    // hiding it afterwards would leave the line without one.
    for (const auto& name : heads) {
        if (Node* head = Dialog->findDescendant(name)) head->setActive(false);
    }
    if (std::size_t(curDialogIndex) < heads.size()) {
        if (Node* head = Dialog->findDescendant(heads[std::size_t(curDialogIndex)])) head->setActive(true);
    }
    // The tab names who speaks this line, never the player by default: most lines are
    // the land's people talking to the player.
    const auto& names =
        roleNameListTotal.size() > std::size_t(t) ? roleNameListTotal[std::size_t(t)] : std::vector<std::string>{};
    // A line without a listed name empties the tab, so the previous speaker's name does not stay
    // on it.
    if (dialogName_txt)
        dialogName_txt->setText(std::size_t(curDialogIndex) < names.size() ? names[std::size_t(curDialogIndex)] : "");
    if (Node* textNode = Dialog->findDescendant(nodes::dialogText)) {
        if (auto* text = textNode->getComponent<Text>()) text->setText(lines[std::size_t(curDialogIndex)]);
    }
    // The box appears only after portrait, name and text are set, so it never opens with the last
    // line's content.
    Dialog->setActive(true);
    catchTaps(true);
}

void MainMenu::nextDialog() {
    // Ignores a tap when the box is hidden; otherwise the index would move past a line nobody saw.
    if (!dialogRunning()) return;
    if (SoundManager* s = soundOf(*this)) s->PlaySound("dialog", true);
    ++curDialogIndex;
    updateDialog();
}

}  // namespace lollan

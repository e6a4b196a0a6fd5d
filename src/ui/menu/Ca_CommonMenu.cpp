/*
 * Drives the main menu: it paints the counters from the player's record, binds the shortcut
 * buttons and plays a land's dialogue line by line until that land is marked as greeted.
 * initEnterData keeps the record's address, and later clicks read and change that same record.
 * start() gathers the dialogue and portrait lists, which updateDialog needs. From then on
 * updateDialog decides what the box shows from the theme, themeLogined and curDialogIndex, while
 * nextDialog moves the index and calls it again.
 */
#include "ui/menu/Ca_CommonMenu.h"

#include "state/NumberFormat.h"
#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/scene/CloneMap.h"
#include "platform/core/scene/Node.h"
#include "platform/core/time/Clock.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "state/Develop.h"
#include "state/Util.h"
#include "ui/IGameTimers.h"
#include "ui/IRandomRewards.h"
#include "ui/SoundManager.h"
#include "ui/toast/Ca_Tips.h"

namespace lollan {

void Ca_CommonMenu::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    Ca_BaseUI::initEnterData(baseInfo, lvList, freeLvList);
    if (HP_txt) HP_txt->setText(std::to_string(baseInfo.hp));
    // 98 lives show the cover, 99 or more hide it.
    if (HPCover) HPCover->setActive(baseInfo.hp < 99);
    if (Diamond_txt) Diamond_txt->setText(std::to_string(baseInfo.diamond));
    if (COIN_txt) COIN_txt->setText(formatNumber(baseInfo.coin));
    if (wheelSpanTime_txt) wheelSpanTime_txt->setText(Util::GetTime(baseInfo.wheelLeftTime));
    if (dialy_txt) dialy_txt->setText("Day" + std::to_string(baseInfo.diarlyDays));
    if (vip_txt) vip_txt->setText(std::to_string(baseInfo.vipLeftTime) + "days");
    if (dialogName_txt) dialogName_txt->setText(baseInfo.userName);
    // Keeps the address, not a copy: clicks change the caller's record directly, so it must
    // outlive its use here.
    curBaseInfo = &baseInfo;
    // The dialogue follows the land: a land changed elsewhere starts its own at once.
    if (started()) updateDialog();
}

// The strings are lookup keys and keep their spelling ("darily", "randomRwards"); changing one
// here without the data would leave its member unset.
void Ca_CommonMenu::configure(ComponentSettings& s) {
    s.readNode("wheelSpan", wheelSpan);
    s.readNode("darily", darily);
    s.readNode("VIP", VIP);
    s.readNode("wheel", wheel);
    s.readNode("HP", HP);
    s.readNode("HPCover", HPCover);
    s.readNode("Coin", Coin);
    s.readNode("Diamond", Diamond);
    s.readNode("Dialog", Dialog);
    s.readComponent("HP_txt", HP_txt);
    s.readComponent("Diamond_txt", Diamond_txt);
    s.readComponent("COIN_txt", COIN_txt);
    s.readComponent("wheelSpanTime_txt", wheelSpanTime_txt);
    s.readComponent("dialy_txt", dialy_txt);
    s.readComponent("vip_txt", vip_txt);
    s.readComponent("dialogName_txt", dialogName_txt);
    s.readComponent<IGameTimers>("gameController", gameController);
    s.readComponent<IRandomRewards>("randomRwards", randomRwards);
    s.readComponent("tips", tips);
    s.read("dialogList1", dialogList1);
    s.read("dialogList2", dialogList2);
    s.read("dialogList3", dialogList3);
    s.read("dialogList4", dialogList4);
    s.read("dialogList5", dialogList5);
    s.read("roleHeadList1", roleHeadList1);
    s.read("roleHeadList2", roleHeadList2);
    s.read("roleHeadList3", roleHeadList3);
    s.read("roleHeadList4", roleHeadList4);
    s.read("roleHeadList5", roleHeadList5);
}

void Ca_CommonMenu::remapReferences(const CloneMap& map) {
    // Loops over the addresses of the members, so each pointer is replaced in place.
    for (Node** n : {&wheelSpan, &darily, &VIP, &wheel, &HP, &HPCover, &Coin, &Diamond, &Dialog}) map.remap(*n);
    for (Text** t : {&HP_txt, &Diamond_txt, &COIN_txt, &wheelSpanTime_txt, &dialy_txt, &vip_txt, &dialogName_txt}) {
        map.remap(*t);
    }
    map.remap(tips);
}

// Falls back to the session's record while initEnterData has not yet supplied one, so start() and
// the clicks can use it at any time.
BaseInfo& Ca_CommonMenu::record() { return curBaseInfo ? *curBaseInfo : sessionOf(*this).baseInfo.get(); }

void Ca_CommonMenu::bindShortcut(Node* button, std::function<void()> action) {
    if (!button) return;
    Develop::AddEventTrigger(*button, [this, action = std::move(action)] {
        // A true result means the reward took the press: neither the action nor the click sound
        // follows.
        if (randomRwards && randomRwards->showRandomWardPanel()) return;
        action();
        playClick();
    });
}

void Ca_CommonMenu::start() {
    // Must come before updateDialog: with empty totals it would find no lines, mark the land as
    // greeted and save that. initEnterData waits for started() for the same reason. Land 0 uses
    // dialogList1, land 4 dialogList5.
    dialogListTotal = {dialogList1, dialogList2, dialogList3, dialogList4, dialogList5};
    roleHeadListTotal = {roleHeadList1, roleHeadList2, roleHeadList3, roleHeadList4, roleHeadList5};

    if (wheelSpan) {
        // Resumes a countdown that the record says was still running.
        if (gameController && record().wheelLeftTime > 0) gameController->startWheel(record().wheelLeftTime);
        Develop::AddEventTrigger(*wheelSpan, [this] {
            if (randomRwards && randomRwards->showRandomWardPanel()) return;
            wheelSpanClick();
            playClick();
        });
    }
    bindShortcut(darily, [this] { showPanel("Ca_Daily"); });
    bindShortcut(HP, [this] {
        // Set before the panel opens, so code that runs during opening already sees the pause.
        record().isPausing = true;
        showPanel("Ca_RecoverLife");
    });
    bindShortcut(Coin, [this] { showPanel("Ca_Cash"); });
    bindShortcut(Diamond, [this] {
        record().isPausing = true;
        showPanel("Ca_Store");
    });
    bindShortcut(VIP, [this] { showPanel("Ca_VIP"); });
    // A click trigger catches every tap on its node, so it sits on the dialogue box, which
    // covers the whole menu while a line shows, and not on the panel, which would keep the
    // mode menu's buttons from ever being tapped.
    if (Dialog) Develop::AddEventTrigger(*Dialog, [this] { nextDialog(); });
    updateDialog();
}

void Ca_CommonMenu::wheelSpanClick() {
    BaseInfo& info = record();
    const LocalDateTime now = sessionOf(*this).clock().now();
    // Refills the spins on the first click of a later date. A clock moved back gives no refill.
    // The refill is saved together with a spin; if the click is refused, it stays in memory.
    if (now.datesSince(info.lastWheelDay) > 0) {
        info.wheelNums = kWheelSpinsPerDay;
        info.lastWheelDay = now;
    }
    // A missing wheel node is answered like spent spins, which also lets the last branch use wheel
    // without a check. Spent spins are tested before the countdown, so a player with none left is
    // not told to wait.
    if (!wheel || info.wheelNums <= 0) {
        if (tips) tips->showTips("Not enough today!", false);
        Log::info("转盘次数不够,今日已达上限!!!!!");
    } else if (info.wheelLeftTime > 0) {
        if (tips) tips->showTips("Wait for the countdown!", false);
        Log::info("等待倒计时完成,才可进行下一次转盘");
    } else {
        info.wheelNums -= 1;
        // Tested after the decrement: going from 2 to 1 starts a cooldown, going from 1 to 0
        // starts none, as no spin is left to wait for.
        if (info.wheelNums > 0 && gameController) gameController->startWheel(kWheelCooldown);
        // The spent spin is saved before the wheel appears, so closing the game during the spin
        // does not give it back.
        saveBaseInfo(info);
        wheel->setActive(true);
    }
}

bool Ca_CommonMenu::dialogRunning() const { return Dialog && Dialog->activeInHierarchy(); }

void Ca_CommonMenu::catchTaps(bool on) {
    // While on, the panel's background takes taps; when off, they can reach the mode menu
    // underneath. A panel without an Image is left alone.
    if (auto* background = node()->getComponent<Image>()) background->raycastTarget = on;
}

void Ca_CommonMenu::hideDialog() {
    // Rewinds to the first line, so the next dialogue does not begin where this one stopped.
    curDialogIndex = 0;
    if (Dialog) Dialog->setActive(false);
    catchTaps(false);
}

// Shows the state for the current index without advancing it, so a repeated call repeats the same
// line. With three lines, index 2 shows the last; the next tap makes it 3, which hides the box,
// sets the flag and saves.
void Ca_CommonMenu::updateDialog() {
    BaseInfo& info = record();
    const int t = info.theme;
    // isLand comes first because t indexes themeLogined right after it.
    if (!Session::isLand(t) || info.themeLogined[std::size_t(t)]) {
        hideDialog();
        return;
    }
    // An index counted in another land's lines means nothing here, so a change of land restarts at
    // 0.
    if (t != dialogTheme_) {
        dialogTheme_ = t;
        curDialogIndex = 0;
    }
    // Choosing between an element and a temporary yields a copy, which the reference keeps alive
    // to the end of the method.
    const auto& lines = dialogListTotal.size() > std::size_t(t) ? dialogListTotal[std::size_t(t)]
                                                                : std::vector<std::string>{};
    // Cast to std::size_t, a negative index would become huge and end the dialogue as if it had
    // been read.
    if (curDialogIndex < 0) curDialogIndex = 0;
    if (std::size_t(curDialogIndex) >= lines.size()) {
        hideDialog();
        // A land with no lines gets here on its first call and is marked at once.
        info.themeLogined[std::size_t(t)] = true;
        saveBaseInfo(info);
        return;
    }
    if (!Dialog) return;
    const auto& heads = roleHeadListTotal.size() > std::size_t(t) ? roleHeadListTotal[std::size_t(t)]
                                                                  : std::vector<std::string>{};
    for (const auto& name : heads) {
        if (Node* head = Dialog->findDescendant(name)) head->setActive(false);
    }
    // The portrait list may be shorter than the lines; a line beyond it shows without a portrait.
    if (std::size_t(curDialogIndex) < heads.size()) {
        if (Node* head = Dialog->findDescendant(heads[std::size_t(curDialogIndex)])) head->setActive(true);
    }
    if (Node* textNode = Dialog->findDescendant("dialogTxt")) {
        if (auto* text = textNode->getComponent<Text>()) text->setText(lines[std::size_t(curDialogIndex)]);
    }
    Dialog->setActive(true);
    catchTaps(true);
}

void Ca_CommonMenu::nextDialog() {
    // Without a line on show, a tap must not move the index, or the next dialogue would skip a
    // line.
    if (!dialogRunning()) return;
    if (SoundManager* s = soundOf(*this)) s->PlaySound("dialog", true);
    ++curDialogIndex;
    updateDialog();
}

}  // namespace lollan

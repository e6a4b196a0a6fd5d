/*
 * Draws the free list as entries with group and level buttons, and enters the level tapped.
 * initEnterData redraws everything through initPanel: each module gets its titles, badges and
 * group buttons, then the levels of its last open group. Tapping an open group calls updateLvList
 * again to put that group's levels on the same level buttons. Buttons and tap handlers hold
 * pointers into the free list itself, so its groups and levels must stay where they are in memory
 * while the panel uses them.
 */
#include "modes/free/FreeModePanel.h"

#include "modes/StarRow.h"
#include "modes/free/LvMsg.h"
#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/widgets/Button.h"
#include "platform/core/widgets/Text.h"
#include "play/LevelEntry.h"
#include "state/Develop.h"
#include "ui/LabelText.h"
#include "ui/SoundManager.h"
#include "ui/WalletBar.h"
#include "ui/toast/Toast.h"

namespace lollan {
namespace {

// Buttons made by the layout already carry both; older layouts get them here.
LvMsg& buttonWithMsg(Node& button) {
    // Looks before adding, so redrawing a button does not give it a second Button or LvMsg.
    if (!button.getComponent<Button>()) button.addComponent<Button>();
    LvMsg* msg = button.getComponent<LvMsg>();
    return msg ? *msg : *button.addComponent<LvMsg>();
}

void narrowNumber(Node* num, float width) {
    if (num) num->setWidth(width);
}

}  // namespace

const ComponentFields<FreeModePanel>& FreeModePanel::fields() {
    static const ComponentFields<FreeModePanel> list([](auto& f) {
        listWalletBar(f);
        f.node("HPmov", &FreeModePanel::HPmov);
        f.component("tips", &FreeModePanel::tips);
    });
    return list;
}

void FreeModePanel::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    PanelBase::initEnterData(baseInfo, lvList, freeLvList);
    showWalletBar(baseInfo);
    initPanel();
}

void FreeModePanel::onShow() {
    PanelBase::onShow();
    if (SoundManager* sound = soundOf(*this)) sound->PlayMusic("wordMap");
}

void FreeModePanel::start() {
    backBtn = node()->find(nodes::freeBack);
    bindBackToMenu(backBtn);
    bindOverlay(HP, nodes::lives);
    bindOverlay(Diamond, nodes::store);
}

// Entries are numbered from 1, so the first module is itemIdx 1.
Node* FreeModePanel::item(int itemIdx) const { return node()->find(nodes::freeEntry + std::to_string(itemIdx)); }

void FreeModePanel::initPanel() {
    if (!_freeLvList) return;
    int k = 0;
    // Taken by reference, since the buttons keep addresses of the groups and levels; a copy would
    // leave them dangling after the loop.
    for (BaseFreeModuleInfo& module : *_freeLvList) {
        // initItem finds the entry by the module's place in the list, but updateLvList finds it by
        // the group's stored ItemIdx. The two have to match, or a module's levels land in another
        // module's entry.
        initItem(++k, module);
        updateLvList(getUnLockGroup(module.Group));
    }
}

void FreeModePanel::initItem(int itemIdx, BaseFreeModuleInfo& info) {
    Node* entry = item(itemIdx);
    if (!entry) {
        logOf(*this).error("free mode: no entry \"item" + std::to_string(itemIdx) + "\" for module " + info.moduleName +
                           "; it is left out");
        return;
    }
    setLabelAt(entry, nodes::entryTitle, info.moduleName);
    setLabelAt(entry, nodes::entryLevels,
               "levels  " + std::to_string(info.startLv) + " - " + std::to_string(info.endLv));
    updateTips(*entry, info);
    setShown(entry->find(nodes::entryUpdate), false);
    for (BaseFreeGroupInfo& group : info.Group) initGroup(*entry, group);
}

// Searched from the back: with groups open, open, locked the second is returned. If all are locked
// the first is returned, so its levels can still be drawn. An empty list gives null, which
// updateLvList ignores.
BaseFreeGroupInfo* FreeModePanel::getUnLockGroup(std::vector<BaseFreeGroupInfo>& groupList) {
    if (groupList.empty()) return nullptr;
    for (auto it = groupList.rbegin(); it != groupList.rend(); ++it) {
        if (!it->isLock) return &*it;
    }
    return &groupList.front();
}

// At most one badge shows. Levels with 3, 3, 2 and 1 stars give the all-played badge, four times 3
// gives the all-stars badge alone, and a single level with 0 stars hides both.
void FreeModePanel::updateTips(Node& item, const BaseFreeModuleInfo& info) {
    bool allThree = true, allPlayed = true;
    for (const BaseFreeGroupInfo& group : info.Group) {
        for (const BaseLvInfo& level : group.levelList) {
            allThree = allThree && level.lvStar == 3;
            allPlayed = allPlayed && level.lvStar >= 1;
        }
    }
    setShown(item.find(nodes::entryAllStars), allThree);
    setShown(item.find(nodes::entryAllPlayed), !allThree && allPlayed);
}

void FreeModePanel::initGroup(Node& item, BaseFreeGroupInfo& info) {
    Node* button = item.find(nodes::entryGroup + std::to_string(info.GroupIdx));
    if (!button) {
        logOf(*this).error("free mode: module " + std::to_string(info.ItemIdx) + " has no button for group " +
                           std::to_string(info.GroupIdx) + "; it is left out");
        return;
    }
    buttonWithMsg(*button).baseFreeGroupInfo = &info;
    // The lock is read through the pointer at the tap, not fixed at the time of drawing. A locked
    // group still clicks but changes nothing.
    Develop::AddEventTrigger(*button, [this, group = &info] {
        if (!group->isLock) updateLvList(group);
        playClick();
    });
    Node* num = button->findChild(nodes::buttonNumber);
    narrowNumber(num, kNumWidth);
    setLabelAt(num, "", std::to_string(info.GroupIdx));
    // The number and title give way to the lock sign, so a locked button does not show both.
    setShown(num, !info.isLock);
    setShown(button->findChild(nodes::buttonTitle), !info.isLock);
    setShown(button->findChild(nodes::buttonLock), info.isLock);
}

// The copy is found again by its name on later redraws; without that lookup each redraw would add
// another star. Its place is worked out only when it is made, from the first star's position: dx
// to the side and kStarDropY lower.
Node* FreeModePanel::starCopy(Node& star, const char* name, float dx) {
    Node* parent = star.parent();
    if (!parent) return nullptr;
    if (Node* made = parent->findChild(name)) return made;
    Node* copy = parent->addChild(star.clone());
    copy->setName(name);
    copy->setScale(star.scale());
    copy->setAnchoredPosition(star.anchoredPosition() + Vec2{dx, -kStarDropY});
    return copy;
}

// Serves both the full redraw and a tap on a group. It rewrites the level buttons the groups of a
// module share, so the last group passed in is the one shown.
void FreeModePanel::updateLvList(BaseFreeGroupInfo* info) {
    if (!info) return;
    Node* entry = item(info->ItemIdx);
    if (!entry) {
        logOf(*this).error("free mode: no entry \"item" + std::to_string(info->ItemIdx) +
                           "\" for a stored group; it is left out");
        return;
    }
    for (std::size_t j = 0; j < info->levelList.size(); ++j) {
        BaseLvInfo& level = info->levelList[j];
        // Buttons count from 1 while the list counts from 0, so the level at j = 0 goes on button
        // 1.
        Node* button = entry->find(nodes::entryLevel + std::to_string(j + 1));
        if (!button) {
            logOf(*this).error("free mode: module " + std::to_string(info->ItemIdx) + " has no button for level " +
                               level.LvName + "; it is left out");
            // Skips just this level; the ones after it still get their buttons.
            continue;
        }
        // Set again on each call, because the same button stands for a different level once
        // another group is shown.
        buttonWithMsg(*button).info = &level;
        Node* num = button->findChild(nodes::buttonNumber);
        narrowNumber(num, kNumWidth);
        setLabelAt(num, "", level.LvName);
        for (const char* mark : {"w1", "w2", "w3"}) setShown(button->findChild(mark), false);
        Node* star = button->findChild(nodes::levelStar1);
        // The first star is the middle one: the second goes 37 to its left and the third 37 to its
        // right. A button without a first star falls back on whatever second and third stars it
        // has.
        Node* star2 = star ? starCopy(*star, nodes::levelStar2, -kStarSpreadX) : button->findChild(nodes::levelStar2);
        Node* star3 = star ? starCopy(*star, nodes::levelStar3, kStarSpreadX) : button->findChild(nodes::levelStar3);
        setStars(level.lvStar, star, star2, star3);
        setShown(button->findChild(nodes::levelBest), false);
        setShown(button->findChild(nodes::levelTime), false);
        setShown(button->findChild(nodes::buttonLock), level.isLock);
        setShown(num, !level.isLock);
        // Captures the level's address and not j, so the tap reads the level's current lock.
        Develop::AddEventTrigger(*button, [this, lv = &level] {
            if (!lv->isLock) gotoLevel(lv);
            playClick();
        });
    }
}

void FreeModePanel::setStars(int num, Node* star1, Node* star2, Node* star3) { showStars(num, star1, star2, star3); }

void FreeModePanel::gotoLevel(BaseLvInfo* info) {
    if (!info) {
        logOf(*this).info("free mode: there is no level to go on to");
        return;
    }
    // Checked at the tap, so lives gained or lost since the list was drawn count. This method
    // takes no life itself; it only refuses entry at 0 or below.
    if (record().hp <= 0) {
        if (tips) tips->showTips("Not Enough Blood!", false);
        return;
    }
    enterLevel(*this, *info, info->LevelIdx);
}

}  // namespace lollan

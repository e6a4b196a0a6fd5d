/*
 * Connects the land's chapter list to the nodes of the map and starts the chosen level. Each
 * onShow() has initStoryPanel() give every chapter that has a node a StoryBinder, then scrolls to
 * the player's place. Taps come back from the binders into gotoLevel() or showTips(). The binders
 * keep pointers to the entries of _lvList, so the list must stay in place while they are in use.
 */
#include "modes/story/StoryMap.h"

#include <algorithm>

#include "modes/StarRow.h"
#include "modes/story/StoryBinder.h"
#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/widgets/ScrollView.h"
#include "platform/core/widgets/Text.h"
#include "play/LevelEntry.h"
#include "rules/StoryUnlock.h"
#include "state/Develop.h"
#include "ui/SoundManager.h"
#include "ui/toast/Toast.h"

namespace lollan {

const ComponentFields<StoryMap>& StoryMap::fields() {
    static const ComponentFields<StoryMap> list([](auto& f) {
        f.component("totalNum", &StoryMap::totalNum);
        f.node("tips", &StoryMap::tips);
        f.component("starNum", &StoryMap::starNum);
        f.component("ctips", &StoryMap::ctips);
        f.component("scroll", &StoryMap::scroll);
    });
    return list;
}

void StoryMap::onShow() {
    PanelBase::onShow();
    initStoryPanel();
    scrollToOpenNode();
    if (SoundManager* sound = soundOf(*this)) sound->PlayMusic("wordMap");
}

void StoryMap::start() {
    backBtn = node()->findChild(nodes::storyBack);
    bindBackToMenu(backBtn);
}

void StoryMap::initStoryPanel() {
    if (!_lvList) return;
    int total = 0;
    for (BaseStoryModuleInfo& entry : *_lvList) {
        // Counted before the node lookup, so a chapter left out of the map still adds its stars to
        // the total.
        for (const BaseLvInfo& level : entry.Group) total += level.lvStar;
        Node* lvBtn = node()->find(nodes::storyChapter + entry.groupName);
        if (!lvBtn) {
            logOf(*this).error("story map: no node \"lv" + entry.groupName + "\" for a stored chapter; it is left out");
            continue;
        }
        initGroup(*lvBtn, entry);
    }
    if (totalNum) totalNum->setText(timesText(total));
}

void StoryMap::initGroup(Node& lvBtn, BaseStoryModuleInfo& info) {
    // The binder is reused on later showings; adding one each time would pile up components on the
    // node.
    StoryBinder* binder = lvBtn.getComponent<StoryBinder>();
    if (!binder) binder = lvBtn.addComponent<StoryBinder>();
    // The entry itself is passed, not a copy: starsToOpen() finds the chapter's index from its
    // address.
    binder->info = &info;
    binder->needStars = starsToOpen(info);
    binder->gotoLevel = [this](BaseLvInfo* level) { gotoLevel(level); };
    binder->failGotoLevel = [this](BaseStoryModuleInfo* chapter) { showTips(chapter); };
    binder->initStart();
}

int StoryMap::starsToOpen(const BaseStoryModuleInfo& chapter) const {
    // The stored need is an old figure; the padlock shows the one the unlock rule uses.
    if (!_lvList || _lvList->empty()) return 0;
    const BaseStoryModuleInfo* first = _lvList->data();
    // A chapter outside the list's memory has no index, so its stored figure is used. For one
    // inside, the distance from the first entry is the index: the fourth entry gives 3.
    if (&chapter < first || &chapter >= first + _lvList->size()) return chapter.needStars;
    return rules::starsToOpen(std::size_t(&chapter - first));
}

int StoryMap::puzzleNumber(int target, int theme) {
    // Target 6 is puzzle 6 in every land; target 7 is puzzle 7 in land 0 and 7 + 14 * 2 = 35 in
    // land 2.
    return target <= kSharedPuzzles ? target : target + kPuzzlesPerLand * theme;
}

void StoryMap::gotoLevel(BaseLvInfo* info) {
    if (!info) {
        logOf(*this).info("story map: there is no level to go on to");
        return;
    }
    BaseInfo& player = record();
    // Lives are checked before enterLevel(), so a player without any gets the toast and the lives
    // panel and no level starts.
    if (player.hp <= 0) {
        if (ctips) ctips->showTips("Not Enough Blood!", false);
        player.isPausing = true;
        showPanel(nodes::lives);
        return;
    }
    enterLevel(*this, *info, puzzleNumber(info->targetLvNum, player.theme));
}

void StoryMap::showTips(BaseStoryModuleInfo* info) {
    if (!info || !tips) return;
    // Switched off and on again so that a tap while the tip is still showing activates it afresh.
    tips->setActive(false);
    tips->setActive(true);
    if (starNum) starNum->setText(std::to_string(starsToOpen(*info)));
}

void StoryMap::scrollToOpenNode() {
    if (!scroll || !scroll->content || !_lvList) return;
    Node* content = scroll->content;
    Node* view = scroll->viewport ? scroll->viewport : scroll->node();
    // The map climbs in story order: the open node highest up is where the player is.
    const Node* target = nullptr;
    for (const BaseStoryModuleInfo& entry : *_lvList) {
        if (entry.isLock) continue;
        const Node* n = node()->find(nodes::storyChapter + entry.groupName);
        // Positions count down from the top as negative numbers, so the greater y is the higher
        // node: -300 beats -900.
        if (n && (!target || n->anchoredPosition().y > target->anchoredPosition().y)) target = n;
    }
    const float travel = content->height() - view->height();
    // A map no taller than the view has nowhere to scroll, and stopping here also keeps the
    // division below away from zero.
    if (!target || travel <= 0) return;
    // Node positions are taken from the content's top; centre the node in the view.
    const float fromTop = -target->anchoredPosition().y - view->height() / 2;
    // Position 1 is the top and 0 the bottom. With a content height of 3000 and a view of 1000,
    // travel is 2000; a node at -1500 gives fromTop 1000 and position 0.5. A node at -200 gives
    // -300, which is clamped to 0, so the map rests at the top.
    scroll->setVerticalNormalizedPosition(1.0f - std::clamp(fromTop / travel, 0.0f, 1.0f));
}

}  // namespace lollan

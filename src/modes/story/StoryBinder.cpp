/*
 * Draws one chapter node and turns taps into callbacks that its owner supplies. The owner sets
 * info, needStars and the two callbacks, then calls initStart(), which picks the locked or open
 * look and binds the taps. curLvInfo is the shared state: the arrows change it through step(),
 * updateCurLvUI() draws it, and a tap on an open node passes it to gotoLevel. It points into
 * info->Group, so that vector must not be reallocated while the node is in use.
 */
#include "modes/story/StoryBinder.h"

#include <algorithm>

#include "modes/StarRow.h"
#include "platform/core/Log.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/widgets/Text.h"
#include "state/Develop.h"
#include "ui/PanelBase.h"
#include "ui/SoundManager.h"

namespace lollan {

Node* StoryBinder::part(const char* path) const { return node() ? node()->find(path) : nullptr; }

// Stars of 3, 2, 0, 0 give the third level; 3, 2, 1 give the last. The result points into the
// list, not to a copy.
BaseLvInfo* StoryBinder::getCurrentPlayLv(std::vector<BaseLvInfo>& list) {
    for (BaseLvInfo& level : list) {
        if (level.lvStar == 0) return &level;
    }
    return list.empty() ? nullptr : &list.back();
}

void StoryBinder::setStars(int count) {
    showStars(count, part(nodes::chapterStar1), part(nodes::chapterStar2), part(nodes::chapterStar3));
}

void StoryBinder::updateCurLvUI() {
    if (!curLvInfo) return;
    setStars(curLvInfo->lvStar);
    if (Node* num = part(nodes::chapterNumber)) {
        if (auto* text = num->getComponent<Text>()) text->setText(curLvInfo->LvName);
    }
}

void StoryBinder::step(int by) {
    if (!info || info->Group.empty()) return;
    const int last = int(info->Group.size()) - 1;
    // Clamped, so the arrows stop at the ends and do not wrap: with three levels, index 2 stepped
    // by +1 stays 2.
    curIdx = std::clamp(curIdx + by, 0, last);
    curLvInfo = &info->Group[std::size_t(curIdx)];
    updateCurLvUI();
}

void StoryBinder::initStart() {
    if (!info || !node()) return;
    if (Node* need = part(nodes::chapterNeedStars)) {
        if (auto* text = need->getComponent<Text>()) text->setText(timesText(needStars));
    }
    // The same node shows another land's chapter after a land switch: each branch
    // sets the whole look of its state.
    const bool locked = info->isLock;
    if (Node* open = part(nodes::chapterOpen)) open->setActive(!locked);
    if (Node* lock = part(nodes::chapterLock)) lock->setActive(locked);
    if (locked) {
        // Clears the level left from an earlier open chapter, so a locked node holds nothing that
        // could be entered.
        curIdx = 0;
        curLvInfo = nullptr;
        Develop::AddEventTrigger(*node(), [this] {
            if (SoundManager* sound = soundOf(*this)) sound->PlaySound("linkFail", true);
            if (failGotoLevel) failGotoLevel(info);
        });
        return;
    }
    curIdx = 0;
    curLvInfo = nullptr;
    Develop::AddEventTrigger(*node(), [this] {
        if (SoundManager* sound = soundOf(*this)) sound->PlaySound("btnClick", true);
        // curLvInfo is read at the moment of the tap, so the level entered is the one last chosen
        // with the arrows. It is null for a chapter without levels, and then the tap only clicks.
        if (gotoLevel && curLvInfo) gotoLevel(curLvInfo);
    });
    // With one level or none there is nothing to step through, so both arrows are hidden.
    const bool arrows = info->Group.size() > 1;
    Node* left = part(nodes::chapterLeft);
    Node* right = part(nodes::chapterRight);
    for (Node* arrow : {left, right}) {
        if (arrow) arrow->setActive(arrows);
    }
    if (left) {
        Develop::AddEventTrigger(*left, [this] {
            if (SoundManager* sound = soundOf(*this)) sound->PlaySound("btnClick", true);
            logOf(*this).info("左箭头点击......");
            step(-1);
        });
    }
    if (right) {
        Develop::AddEventTrigger(*right, [this] {
            if (SoundManager* sound = soundOf(*this)) sound->PlaySound("btnClick", true);
            logOf(*this).info("右箭头点击......");
            step(+1);
        });
    }
    curLvInfo = getCurrentPlayLv(info->Group);
    if (!curLvInfo) logOf(*this).error("story chapter " + info->groupName + " has no levels; its node starts nothing");
    updateCurLvUI();
}

}  // namespace lollan

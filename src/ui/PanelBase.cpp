/*
 * Gives panels their shared groundwork: pointers to the session's data, saving, finding
 * neighbouring panels, and button wiring. Showing a panel refreshes the pointers through
 * updateUIInfo and initEnterData. Saves go through the session and log a failed record write. The
 * bind helpers join a panel action to its sound, and skip a null button so that a layout may leave
 * one out.
 */
#include "ui/PanelBase.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/time/Clock.h"
#include "state/Develop.h"
#include "ui/SoundManager.h"

namespace lollan {

// Takes this panel out of the list it registered in, which would otherwise keep a dangling
// pointer. A panel that never registered has nothing to remove.
PanelBase::~PanelBase() {
    if (!registeredIn_) return;
    auto& list = registeredIn_->list;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Stores addresses, not copies, so the record and lists must outlive their use here. The story
// list may be null.
void PanelBase::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    logOf(*this).info("初始化UI界面基础数据:>>>>>" + (node() ? node()->name() : std::string()));
    curBaseInfo = &baseInfo;
    _lvList = lvList;
    _freeLvList = &freeLvList;
}

// Falls back to the session's record, so it works before the panel has been shown.
BaseInfo& PanelBase::record() const { return curBaseInfo ? *curBaseInfo : session().baseInfo.get(); }

void PanelBase::onShow() { updateUIInfo(); }

// The story list is chosen by the record's current theme, so after a theme change the pointer
// stays on the old list until this runs again.
void PanelBase::updateUIInfo() {
    Session& game = session();
    BaseInfo& info = game.baseInfo;
    initEnterData(info, game.storyLvList(info.theme), game.freeLvList);
}

bool PanelBase::showsChange(const SaveChange& change) const { return change.record; }

// True when at least one changed field is among those named; an empty list of names never matches.
bool PanelBase::recordChanged(const SaveChange& change, std::initializer_list<std::string_view> fields) {
    if (!change.record) return false;
    return std::any_of(change.recordFields.begin(), change.recordFields.end(), [&](const std::string& name) {
        return std::find(fields.begin(), fields.end(), name) != fields.end();
    });
}

void PanelBase::saveBaseInfo(BaseInfo& baseInfo) {
    if (!session().saveRecord(baseInfo)) {
        logOf(*this).error(
            "saveBaseInfo: the player record could not be written to the device (see the line above); "
            "it stays in memory and goes out with the next save");
    }
}

void PanelBase::saveTogether(BaseInfo& baseInfo, const StoryLvList* lvList, const FreeLvList* freeLvList) {
    if (!session().saveTogether(baseInfo, baseInfo.theme, lvList, freeLvList)) {
        logOf(*this).error(
            "saveTogether: the player record and its level lists could not be written to the device (see the "
            "line above); they stay in memory and go out with the next save");
    }
}

void PanelBase::saveStoryLvList(const StoryLvList& list) {
    // The theme comes from the session's record, so the list is stored under the theme current at
    // the time of the call.
    const int theme = session().baseInfo->theme;
    if (!Session::isLand(theme)) {
        logOf(*this).error("saveStoryLvList: theme " + std::to_string(theme) + " is no land; nothing is stored");
        return;
    }
    session().saveStoryLvList(theme, list);
}

void PanelBase::saveFreeLvList(const FreeLvList& list) { session().saveFreeLvList(list); }

Session& PanelBase::session() const { return sessionOf(*this); }

// Searches the children of this panel's parent, so it finds only panels on the same level. A miss
// is logged here, and callers need not log it again.
Node* PanelBase::siblingPanel(std::string_view name) const {
    Node* parent = node() ? node()->parent() : nullptr;
    Node* found = parent ? parent->findChild(name) : nullptr;
    if (!found)
        logOf(*this).error("panel \"" + std::string(name) + "\" is missing beside " + (node() ? node()->path() : "?"));
    return found;
}

bool PanelBase::showPanel(std::string_view name) {
    Node* n = siblingPanel(name);
    if (n) n->setActive(true);
    return n != nullptr;
}

bool PanelBase::hidePanel(std::string_view name) {
    Node* n = siblingPanel(name);
    if (n) n->setActive(false);
    return n != nullptr;
}

void PanelBase::hideSelf() {
    if (node()) node()->setActive(false);
}

void PanelBase::bindClose(Node* button) {
    if (!button) return;
    Develop::AddEventTrigger(*button, [this] {
        hideSelf();
        playBack();
    });
}

void PanelBase::bindBackToMenu(Node* button) {
    if (!button) return;
    Develop::AddEventTrigger(*button, [this] {
        hideSelf();
        showMainMenu();
        playBack();
    });
}

// The action runs before the click sound, so it must not destroy this panel: playClick still uses
// it afterwards.
void PanelBase::bindClick(Node* button, std::function<void()> action) {
    if (!button) return;
    Develop::AddEventTrigger(*button, [this, action = std::move(action)] {
        action();
        playClick();
    });
}

void PanelBase::bindOverlay(Node* button, std::string_view panel) {
    // The name is copied into a string because the view's text may be gone by the time of the tap.
    // The pause is set before the panel appears, and stays set even if the panel is missing.
    bindClick(button, [this, name = std::string(panel)] {
        record().isPausing = true;
        showPanel(name);
    });
}

void PanelBase::showMainMenu() {
    showPanel(nodes::mainMenu);
    showPanel(nodes::modeMenu);
}

void PanelBase::playClick() {
    if (SoundManager* s = soundOf(*this)) s->PlaySound("btnClick", true);
}

void PanelBase::playBack() {
    if (SoundManager* s = soundOf(*this)) s->PlaySound("back", true);
}

}  // namespace lollan

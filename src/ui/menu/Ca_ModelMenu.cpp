/*
 * Runs the mode menu: onShow picks the music from the record's theme, and start() finds the four
 * buttons and gives each its panel change through bind. Story and free play replace both menus,
 * while the shop and the settings open without hiding them. The record is the one given to
 * initEnterData, or the session's until then.
 */
#include "ui/menu/Ca_ModelMenu.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "state/Develop.h"
#include "ui/IRandomRewards.h"
#include "ui/SoundManager.h"

namespace lollan {

void Ca_ModelMenu::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    Ca_BaseUI::initEnterData(baseInfo, lvList, freeLvList);
    curBaseInfo = &baseInfo;
}

void Ca_ModelMenu::onShow() {
    Ca_BaseUI::onShow();
    // The menu may be shown before initEnterData has set the record, hence the fallback.
    const int theme = curBaseInfo ? curBaseInfo->theme : sessionOf(*this).baseInfo->theme;
    if (Session::isLand(theme)) {
        // Themes count from 0 and the music names from 1: theme 0 plays "theme1".
        if (SoundManager* s = soundOf(*this)) s->PlayMusic("theme" + std::to_string(theme + 1));
    }
}

const ComponentFields<Ca_ModelMenu>& Ca_ModelMenu::fields() {
    static const ComponentFields<Ca_ModelMenu> list(
        [](auto& f) { f.component("randomRwards", &Ca_ModelMenu::randomRwards); });
    return list;
}

void Ca_ModelMenu::bind(Node* button, std::function<void()> action) {
    if (!button) return;
    Develop::AddEventTrigger(*button, [this, action = std::move(action)] {
        // When the reward takes the press, the panel change and the click sound are both skipped.
        if (randomRwards && randomRwards->showRandomWardPanel()) return;
        action();
        playClick();
    });
}

void Ca_ModelMenu::start() {
    storyBtn = node()->find("Main/Story");
    freeBtn = node()->find("Main/Free");
    shopBtn = node()->find("Main/Shop");
    setBtn = node()->find("Main/Set");
    // Reports the gap without stopping: bind skips a null button, so the buttons that were found
    // still work.
    if (!storyBtn || !freeBtn || !shopBtn || !setBtn) Log::error("Ca_ModelMenu: a button under \"Main\" is missing");
    bind(storyBtn, [this] {
        Log::info("storyBtn点击事件");
        hideSelf();
        // The main menu is a panel of its own, so hiding this one would leave it on screen.
        hidePanel("Ca_CommonMenu");
        showPanel("Ca_Story1Panel");
    });
    bind(freeBtn, [this] {
        Log::info("freeBtn点击事件");
        hideSelf();
        hidePanel("Ca_CommonMenu");
        showPanel("Ca_Free1Panel");
    });
    bind(shopBtn, [this] {
        Log::info("shopBtn点击事件");
        (curBaseInfo ? *curBaseInfo : sessionOf(*this).baseInfo.get()).isPausing = true;
        showPanel("Ca_Store");
    });
    bind(setBtn, [this] {
        Log::info("setBtn点击事件");
        showPanel("Ca_Setting");
    });
}

}  // namespace lollan

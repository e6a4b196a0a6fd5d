/*
 * Starts the land's music whenever the mode menu is shown and wires its four buttons through
 * bindShortcut. Two of them leave the menus for a play panel; the other two open a panel and keep
 * both menus in place.
 */
#include "ui/menu/ModeMenu.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "state/Develop.h"
#include "ui/IRandomRewards.h"
#include "ui/SoundManager.h"

namespace lollan {

void ModeMenu::onShow() {
    PanelBase::onShow();
    // Reads the session's record when the panel has not been given one yet.
    const int theme = curBaseInfo ? curBaseInfo->theme : sessionOf(*this).baseInfo->theme;
    if (Session::isLand(theme)) {
        // The track number is the theme plus one, so theme 4 plays "theme5".
        if (SoundManager* s = soundOf(*this)) s->PlayMusic("theme" + std::to_string(theme + 1));
    }
}

void ModeMenu::start() {
    storyBtn = node()->find(nodes::storyButton);
    freeBtn = node()->find(nodes::freeButton);
    shopBtn = node()->find(nodes::shopButton);
    setBtn = node()->find(nodes::setButton);
    // Only logged: bindShortcut passes over a null button, and the rest of the menu still works.
    if (!storyBtn || !freeBtn || !shopBtn || !setBtn)
        logOf(*this).error("Ca_ModelMenu: a button under \"Main\" is missing");
    bindShortcut(storyBtn, [this] {
        logOf(*this).info("storyBtn点击事件");
        hideSelf();
        // Both menus have to go, as the main menu is drawn over this one as a separate panel.
        hidePanel(nodes::mainMenu);
        showPanel(nodes::storyMap);
    });
    bindShortcut(freeBtn, [this] {
        logOf(*this).info("freeBtn点击事件");
        hideSelf();
        hidePanel(nodes::mainMenu);
        showPanel(nodes::freeList);
    });
    bindShortcut(shopBtn, [this] {
        logOf(*this).info("shopBtn点击事件");
        // Unlike the settings button, the shop marks the game as paused before its panel opens.
        record().isPausing = true;
        showPanel(nodes::store);
    });
    bindShortcut(setBtn, [this] {
        logOf(*this).info("setBtn点击事件");
        showPanel(nodes::settings);
    });
}

}  // namespace lollan

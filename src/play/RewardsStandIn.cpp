/*
 * Shows the stars and name of the level last entered and leads back to where it was chosen. The
 * record is read at each showing, so the result has to be stored in it before the panel opens.
 */
#include "play/RewardsStandIn.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/scene/CloneMap.h"
#include "platform/core/scene/Node.h"
#include "platform/core/widgets/Text.h"
#include "state/Develop.h"
#include "ui/Ca_BaseUI.h"

namespace lollan {

void RewardsStandIn::configure(ComponentSettings& s) {
    s.readNode("backBtn", backBtn);
    s.readNodeList("stars", stars);
    s.readComponent("levelText", levelText);
}

void RewardsStandIn::remapReferences(const CloneMap& map) {
    map.remap(backBtn);
    for (Node*& n : stars) map.remap(n);
    map.remap(levelText);
}

void RewardsStandIn::onShow() {
    const BaseLvInfo* level = PublicLollan::curPlayingLvInfo;
    const int earned = level ? level->lvStar : 0;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // With 2 stars earned and three nodes, indexes 0 and 1 are switched on and 2 off; without
        // a level all go off.
        if (stars[i]) stars[i]->setActive(int(i) < earned);
    }
    if (levelText) levelText->setText("WORD " + (level ? level->LvName : std::string()));
}

void RewardsStandIn::start() {
    if (backBtn) Develop::AddEventTrigger(*backBtn, [this] { back(); });
}

void RewardsStandIn::back() {
    // Hiding and showing panels is done through the enclosing panel, so without one the button
    // does nothing.
    Ca_BaseUI* panel = node()->getComponentInParent<Ca_BaseUI>();
    if (!panel) return;
    PublicLollan::baseInfo->isPausing = false;
    panel->hideSelf();
    panel->hidePanel("Ca_Gaming");
    const BaseLvInfo* level = PublicLollan::curPlayingLvInfo;
    // No level gives -1, which matches neither map and so ends at the main menu.
    const int mode = level ? level->mode : -1;
    if (mode == 0) panel->showPanel("Ca_Story1Panel");
    else if (mode == 1) panel->showPanel("Ca_Free1Panel");
    else panel->showMainMenu();
    Ca_BaseUI::playBack();
}

}  // namespace lollan

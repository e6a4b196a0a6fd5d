/*
 * Sets the land's sprites and name when entry data arrives, then leaves through endUnlockMovie,
 * called either by the animation's event or straight from start(). Unlike initEnterData, which
 * works on the record passed to it, start() asks record() for the one to judge by.
 */
#include "modes/unlock/LandUnlockPanel.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "play/LandTheme.h"
#include "ui/menu/MainMenu.h"

namespace lollan {

const ComponentFields<LandUnlockPanel>& LandUnlockPanel::fields() {
    static const ComponentFields<LandUnlockPanel> list([](auto& f) {
        f.component("emblem", &LandUnlockPanel::emblem);
        f.component("rays", &LandUnlockPanel::rays);
        f.component("banner", &LandUnlockPanel::banner);
        f.component("landName", &LandUnlockPanel::landName);
    });
    return list;
}

void LandUnlockPanel::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    PanelBase::initEnterData(baseInfo, lvList, freeLvList);
    const int theme = baseInfo.theme;
    // A theme that is no land stops here, before it can index landName; the sprites and text then
    // keep what they had.
    if (!Session::isLand(theme)) return;
    const std::string n = std::to_string(theme + 1);
    if (emblem) emblem->sprite = "unlock/land" + n;
    if (rays) rays->sprite = "unlock/rays" + n;
    if (banner) banner->sprite = "unlock/banner" + n;
    if (landName) landName->setText(LandTheme::landName[std::size_t(theme)]);
}

void LandUnlockPanel::start() {
    const BaseInfo& info = record();
    // isLand has to be tested first, because the theme is the index into themeGreeted.
    if (Session::isLand(info.theme) && info.themeGreeted[std::size_t(info.theme)]) endUnlockMovie();
}

void LandUnlockPanel::onAnimationEvent(const std::string& name) {
    if (name == "endUnlockMovie") endUnlockMovie();
}

void LandUnlockPanel::endUnlockMovie() {
    logOf(*this).info("开始动画播放结束!");
    hideSelf();
    showPanel(nodes::modeMenu);
    Node* menu = siblingPanel(nodes::mainMenu);
    // With no main menu beside this panel the handover ends here, with this panel already hidden
    // and the mode menu shown.
    if (!menu) return;
    if (Node* dialog = menu->findChild(nodes::dialog)) dialog->setActive(true);
    menu->setActive(true);
    if (auto* common = menu->getComponent<MainMenu>()) common->updateDialog();
}

}  // namespace lollan

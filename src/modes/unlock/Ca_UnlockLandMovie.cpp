/*
 * Dresses a panel in the pictures and name of the land found in the entry data, then hands the
 * screen over to the mode menu and the main menu. initEnterData keeps a pointer to the record,
 * which start() reads to decide whether to hand over at once. Otherwise the handover waits for the
 * animation event of the same name; both ways run endUnlockMovie.
 */
#include "modes/unlock/Ca_UnlockLandMovie.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "play/Ca_GameTheme.h"
#include "ui/menu/Ca_CommonMenu.h"
#include "platform/core/scene/NodeNames.h"

namespace lollan {

const ComponentFields<Ca_UnlockLandMovie>& Ca_UnlockLandMovie::fields() {
    static const ComponentFields<Ca_UnlockLandMovie> list([](auto& f) {
        f.component("emblem", &Ca_UnlockLandMovie::emblem);
        f.component("rays", &Ca_UnlockLandMovie::rays);
        f.component("banner", &Ca_UnlockLandMovie::banner);
        f.component("landName", &Ca_UnlockLandMovie::landName);
    });
    return list;
}

void Ca_UnlockLandMovie::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    Ca_BaseUI::initEnterData(baseInfo, lvList, freeLvList);
    _baseInfo = &baseInfo;
    const int theme = baseInfo.theme;
    if (!Session::isLand(theme)) return;
    // Picture names count from 1 and themes from 0, so theme 2 asks for "unlock/land3", while
    // landName below is indexed by the theme itself.
    const std::string n = std::to_string(theme + 1);
    if (emblem) emblem->sprite = "unlock/land" + n;
    if (rays) rays->sprite = "unlock/rays" + n;
    if (banner) banner->sprite = "unlock/banner" + n;
    if (landName) landName->setText(Ca_GameTheme::landName[std::size_t(theme)]);
}

void Ca_UnlockLandMovie::start() {
    // If start() runs before any entry data has come, the session's own record stands in for it.
    const BaseInfo& info = _baseInfo ? *_baseInfo : sessionOf(*this).baseInfo.get();
    if (Session::isLand(info.theme) && info.themeLogined[std::size_t(info.theme)]) endUnlockMovie();
}

void Ca_UnlockLandMovie::onAnimationEvent(const std::string& name) {
    if (name == "endUnlockMovie") endUnlockMovie();
}

void Ca_UnlockLandMovie::endUnlockMovie() {
    Log::info("开始动画播放结束!");
    hideSelf();
    showPanel(nodes::modeMenu);
    Node* menu = siblingPanel(nodes::mainMenu);
    if (!menu) return;
    // The box is made active before updateDialog runs, so that call has the last word on it.
    if (Node* dialog = menu->findChild(nodes::dialog)) dialog->setActive(true);
    menu->setActive(true);
    if (auto* common = menu->getComponent<Ca_CommonMenu>()) common->updateDialog();
}

}  // namespace lollan

#include "play/Ca_GameTheme.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/storage/SpriteFolder.h"
#include "platform/core/widgets/Image.h"
#include "puzzle/board/WordBoardGrid.h"

namespace lollan {

void Ca_GameTheme::configure(ComponentSettings& s) {
    s.readComponent("unlockMovieBg", unlockMovieBg);
    s.readComponent("Ca_Model1MenuBg", Ca_Model1MenuBg);
    s.readComponent("story", story);
    s.readComponent("free", free);
    s.readComponent("shop", shop);
    s.readComponent("set", set);
    s.readComponent("Ca_CommonMenuBg", Ca_CommonMenuBg);
    s.readComponent("Ca_Story1PanelBg", Ca_Story1PanelBg);
    s.readComponent("Ca_Free1PanelBg", Ca_Free1PanelBg);
    s.readComponent("Ca_GamingBg", Ca_GamingBg);
    s.readComponent("Ca_GamingTopBg", Ca_GamingTopBg);
    s.readComponent("Ca_GamingSlider", Ca_GamingSlider);
    s.readComponent("Ca_GameStartMovieWord", Ca_GameStartMovieWord);
    s.readComponent("Ca_PauseSettingBg", Ca_PauseSettingBg);
    s.readComponent("Ca_PauseSettingItem0", Ca_PauseSettingItem0);
    s.readComponent("Ca_PauseSettingItem1", Ca_PauseSettingItem1);
    s.readComponent("Ca_CashBg", Ca_CashBg);
    s.readComponent("Ca_CashBg2", Ca_CashBg2);
    s.readComponent("Ca_CashItem0", Ca_CashItem0);
    s.readComponent("MainSettingBg", MainSettingBg);
    for (std::size_t i = 0; i < MainSettingItem.size(); ++i) {
        s.readComponent("MainSettingItem" + std::to_string(i), MainSettingItem[i]);
    }
    s.readComponent("AboutUsBg", AboutUsBg);
    s.readComponent("ChangeNameBg", ChangeNameBg);
    s.readComponent("ChangeNameItem0", ChangeNameItem0);
    s.readComponent("ChangeNameItem1", ChangeNameItem1);
    s.readComponent("ConnectUsBg", ConnectUsBg);
    s.readComponent("ConnectUsItem0", ConnectUsItem0);
    s.readComponent("ConnectUsItem1", ConnectUsItem1);
    s.readComponent("ConnectUsItem2", ConnectUsItem2);
    s.readComponent("Ca_storeBg", Ca_storeBg);
    s.readComponentList("Ca_storeItems", Ca_storeItems);
    s.readComponent("Ca_RecoverLifeBg", Ca_RecoverLifeBg);
    s.readComponent("wordBoardGrid", wordBoardGrid);
    s.readComponent("Ca_RandomRwardsBg", Ca_RandomRwardsBg);
    s.readComponent("Ca_AcceptSettingBg", Ca_AcceptSettingBg);
}

std::vector<std::pair<std::string, Image*>> Ca_GameTheme::themedImages() const {
    std::vector<std::pair<std::string, Image*>> out = {
        {"unlockMovieBg", unlockMovieBg},
        {"Ca_Model1MenuBg", Ca_Model1MenuBg},
        {"story", story},
        {"free", free},
        {"shop", shop},
        {"set", set},
        {"Ca_CommonMenuBg", Ca_CommonMenuBg},
        {"Ca_Story1PanelBg", Ca_Story1PanelBg},
        {"Ca_Free1PanelBg", Ca_Free1PanelBg},
        {"Ca_GamingBg", Ca_GamingBg},
        {"Ca_GamingTopBg", Ca_GamingTopBg},
        {"Ca_GamingSlider", Ca_GamingSlider},
        {"Ca_GameStartMovieWord", Ca_GameStartMovieWord},
        {"Ca_PauseSettingBg", Ca_PauseSettingBg},
        {"Ca_PauseSettingItem0", Ca_PauseSettingItem0},
        {"Ca_PauseSettingItem1", Ca_PauseSettingItem1},
        {"Ca_CashBg", Ca_CashBg},
        {"Ca_CashBg2", Ca_CashBg2},
        {"Ca_CashItem0", Ca_CashItem0},
        {"MainSettingBg", MainSettingBg},
    };
    for (std::size_t i = 0; i < MainSettingItem.size(); ++i) {
        out.emplace_back("MainSettingItem" + std::to_string(i), MainSettingItem[i]);
    }
    const std::pair<const char*, Image*> rest[] = {
        {"AboutUsBg", AboutUsBg},           {"ChangeNameBg", ChangeNameBg},       {"ChangeNameItem0", ChangeNameItem0},
        {"ChangeNameItem1", ChangeNameItem1}, {"ConnectUsBg", ConnectUsBg},       {"ConnectUsItem0", ConnectUsItem0},
        {"ConnectUsItem1", ConnectUsItem1}, {"ConnectUsItem2", ConnectUsItem2},   {"Ca_storeBg", Ca_storeBg},
        {"Ca_RecoverLifeBg", Ca_RecoverLifeBg}, {"Ca_RandomRwardsBg", Ca_RandomRwardsBg},
        {"Ca_AcceptSettingBg", Ca_AcceptSettingBg},
    };
    for (const auto& [key, image] : rest) out.emplace_back(key, image);
    for (std::size_t i = 0; i < Ca_storeItems.size(); ++i) {
        out.emplace_back("Ca_storeItems[" + std::to_string(i) + "]", Ca_storeItems[i]);
    }
    return out;
}

void Ca_GameTheme::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    Ca_BaseUI::initEnterData(baseInfo, lvList, freeLvList);
    _baseInfo = &baseInfo;
}

void Ca_GameTheme::onShow() {
    Ca_BaseUI::onShow();
    installBoardHook();
}

void Ca_GameTheme::installBoardHook() {
    if (!wordBoardGrid || wordBoardGrid->changeWordBoardCell) return;
    wordBoardGrid->changeWordBoardCell = [this](Node& cell) { changeWordBoardCell(cell); };
}

std::string Ca_GameTheme::spriteOrNone(const std::string& sprite) const {
    const SpriteLookup* sprites = scene() ? context().sprites : nullptr;
    if (sprites && !sprites->hasSprite(sprite)) {
        Log::warning("theme: no sprite \"" + sprite + "\"; the image is cleared");
        return {};
    }
    return sprite;
}

void Ca_GameTheme::assign(Image* image, const std::string& sprite) const {
    if (image) image->sprite = sprite;
}

void Ca_GameTheme::updateTheme() {
    if (!_baseInfo) _baseInfo = &sessionOf(*this).baseInfo.get();
    const int t = _baseInfo->theme;
    if (!Session::isLand(t)) {
        Log::error("theme: " + std::to_string(t) + " is no land (0 to 4); the screens keep their look");
        return;
    }
    const std::string n = std::to_string(t + 1);
    const std::string bigBg = spriteOrNone("bigBg/" + n);
    const std::string smallBg = spriteOrNone("smallBg/" + n);
    const std::string topBg = spriteOrNone("topBg/" + n);
    const std::string commonBg = spriteOrNone("commonBg/" + n);
    const std::string inputBg = spriteOrNone("inputBg/" + n);
    const std::string storeBg = spriteOrNone("store/" + n);
    std::string menuItem[4];
    for (int i = 0; i < 4; ++i) menuItem[i] = spriteOrNone("menuItems/" + n + "_" + std::to_string(i + 1));

    for (Image* image : {unlockMovieBg, Ca_Model1MenuBg, Ca_Free1PanelBg, Ca_GamingBg}) assign(image, smallBg);
    assign(Ca_Story1PanelBg, bigBg);
    for (Image* image : {Ca_CommonMenuBg, Ca_GamingTopBg}) assign(image, topBg);
    assign(story, menuItem[0]);
    assign(free, menuItem[1]);
    assign(shop, menuItem[2]);
    assign(set, menuItem[3]);
    for (Image* image : {Ca_PauseSettingBg, Ca_CashBg, Ca_CashBg2, MainSettingBg, AboutUsBg, ChangeNameBg, ConnectUsBg,
                         ConnectUsItem2, Ca_RecoverLifeBg, Ca_RandomRwardsBg, Ca_AcceptSettingBg}) {
        assign(image, commonBg);
    }
    for (Image* image : {Ca_PauseSettingItem0, Ca_PauseSettingItem1, Ca_CashItem0, ChangeNameItem0, ChangeNameItem1,
                         ConnectUsItem0, ConnectUsItem1}) {
        assign(image, inputBg);
    }
    for (Image* image : MainSettingItem) assign(image, inputBg);
    assign(Ca_storeBg, storeBg);
    for (Image* image : Ca_storeItems) assign(image, storeBg);

    if (Ca_GamingSlider) {
        if (auto c = Color::parseHtml(colorsSlider[std::size_t(t)])) Ca_GamingSlider->setColor(*c);
    }
    if (auto c = Color::parseHtml(colors[std::size_t(t)])) sessionOf(*this).packInfoColor = *c;

    if (wordBoardGrid) {
        installBoardHook();
        // The prototype too: the pool copies it for every cell made from now on.
        if (Node* prototype = wordBoardGrid->wordBoardCellPrototype) changeWordBoardCell(*prototype);
        wordBoardGrid->changeAllWordBoardCellPool();
    }
}

void Ca_GameTheme::changeWordBoardCell(Node& obj) {
    const int t = _baseInfo ? _baseInfo->theme : sessionOf(*this).baseInfo->theme;
    if (!Session::isLand(t)) return;
    const std::string n = std::to_string(t + 1);
    if (auto* image = obj.getComponent<Image>()) image->sprite = spriteOrNone("block/" + n);
    if (Node* letter = obj.findChild("LetterBackground")) {
        if (auto* image = letter->getComponent<Image>()) image->sprite = spriteOrNone("block/" + n + "_1");
    }
}

}  // namespace lollan

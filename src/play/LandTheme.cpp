/*
 * Dresses the screens in the look of the player's current land. updateTheme() turns the record's
 * theme number into sprite names, gives them to the wired images, sets two colours, and then
 * repaints the word board. Board cells come from a pool, so the board gets a hook to
 * changeWordBoardCell() that paints cells one by one. A sprite that does not exist is logged and
 * clears its image, and an image that is not wired is passed over.
 */
#include "play/LandTheme.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/storage/SpriteFolder.h"
#include "platform/core/widgets/Image.h"
#include "puzzle/board/WordBoardGrid.h"

namespace lollan {

// The keys are the names used in the scene data and often differ from the members: "Ca_GamingBg"
// fills LevelScreenBg. Renaming a member is free, but changing a key cuts the link to the scene.
const ComponentFields<LandTheme>& LandTheme::fields() {
    static const ComponentFields<LandTheme> list([](auto& f) {
        f.component("unlockMovieBg", &LandTheme::unlockMovieBg);
        f.component("Ca_Model1MenuBg", &LandTheme::ModeMenuBg);
        f.component("story", &LandTheme::story);
        f.component("free", &LandTheme::free);
        f.component("shop", &LandTheme::shop);
        f.component("set", &LandTheme::set);
        f.component("Ca_CommonMenuBg", &LandTheme::MainMenuBg);
        f.component("Ca_Story1PanelBg", &LandTheme::StoryMapBg);
        f.component("Ca_Free1PanelBg", &LandTheme::FreeModePanelBg);
        f.component("Ca_GamingBg", &LandTheme::LevelScreenBg);
        f.component("Ca_GamingTopBg", &LandTheme::LevelScreenTopBg);
        f.component("Ca_GamingSlider", &LandTheme::LevelScreenSlider);
        f.component("Ca_GameStartMovieWord", &LandTheme::LevelStartWord);
        f.component("Ca_PauseSettingBg", &LandTheme::PausePanelBg);
        f.component("Ca_PauseSettingItem0", &LandTheme::PausePanelItem0);
        f.component("Ca_PauseSettingItem1", &LandTheme::PausePanelItem1);
        f.component("Ca_CashBg", &LandTheme::CashOutPanelBg);
        f.component("Ca_CashBg2", &LandTheme::CashOutPanelBg2);
        f.component("Ca_CashItem0", &LandTheme::CashOutPanelItem0);
        f.component("MainSettingBg", &LandTheme::MainSettingBg);
        // The six setting items have one key each and fill the array by index, while
        // "Ca_storeItems" below is a single key for the whole list.
        f.component("MainSettingItem0", &LandTheme::MainSettingItem, 0);
        f.component("MainSettingItem1", &LandTheme::MainSettingItem, 1);
        f.component("MainSettingItem2", &LandTheme::MainSettingItem, 2);
        f.component("MainSettingItem3", &LandTheme::MainSettingItem, 3);
        f.component("MainSettingItem4", &LandTheme::MainSettingItem, 4);
        f.component("MainSettingItem5", &LandTheme::MainSettingItem, 5);
        f.component("AboutUsBg", &LandTheme::AboutUsBg);
        f.component("ChangeNameBg", &LandTheme::ChangeNameBg);
        f.component("ChangeNameItem0", &LandTheme::ChangeNameItem0);
        f.component("ChangeNameItem1", &LandTheme::ChangeNameItem1);
        f.component("ConnectUsBg", &LandTheme::ConnectUsBg);
        f.component("ConnectUsItem0", &LandTheme::ConnectUsItem0);
        f.component("ConnectUsItem1", &LandTheme::ConnectUsItem1);
        f.component("ConnectUsItem2", &LandTheme::ConnectUsItem2);
        f.component("Ca_storeBg", &LandTheme::StorePanelBg);
        f.component("Ca_storeItems", &LandTheme::StorePanelItems);
        f.component("Ca_RecoverLifeBg", &LandTheme::LivesPanelBg);
        f.component("wordBoardGrid", &LandTheme::wordBoardGrid);
        f.component("Ca_RandomRwardsBg", &LandTheme::RandomRewardPanelBg);
        f.component("Ca_AcceptSettingBg", &LandTheme::ConsentPanelBg);
    });
    return list;
}

// Pairs the images with their scene keys, so a caller can report them by the name the scene uses.
// Images that are not wired are listed too, as null, so callers must test each one. The board is
// left out, as it is no single image.
std::vector<std::pair<std::string, Image*>> LandTheme::themedImages() const {
    std::vector<std::pair<std::string, Image*>> out = {
        {"unlockMovieBg", unlockMovieBg},
        {"Ca_Model1MenuBg", ModeMenuBg},
        {"story", story},
        {"free", free},
        {"shop", shop},
        {"set", set},
        {"Ca_CommonMenuBg", MainMenuBg},
        {"Ca_Story1PanelBg", StoryMapBg},
        {"Ca_Free1PanelBg", FreeModePanelBg},
        {"Ca_GamingBg", LevelScreenBg},
        {"Ca_GamingTopBg", LevelScreenTopBg},
        {"Ca_GamingSlider", LevelScreenSlider},
        {"Ca_GameStartMovieWord", LevelStartWord},
        {"Ca_PauseSettingBg", PausePanelBg},
        {"Ca_PauseSettingItem0", PausePanelItem0},
        {"Ca_PauseSettingItem1", PausePanelItem1},
        {"Ca_CashBg", CashOutPanelBg},
        {"Ca_CashBg2", CashOutPanelBg2},
        {"Ca_CashItem0", CashOutPanelItem0},
        {"MainSettingBg", MainSettingBg},
    };
    for (std::size_t i = 0; i < MainSettingItem.size(); ++i) {
        // Builds the same keys that fields() reads, "MainSettingItem0" and on; the two must be
        // changed together.
        out.emplace_back("MainSettingItem" + std::to_string(i), MainSettingItem[i]);
    }
    const std::pair<const char*, Image*> rest[] = {
        {"AboutUsBg", AboutUsBg},
        {"ChangeNameBg", ChangeNameBg},
        {"ChangeNameItem0", ChangeNameItem0},
        {"ChangeNameItem1", ChangeNameItem1},
        {"ConnectUsBg", ConnectUsBg},
        {"ConnectUsItem0", ConnectUsItem0},
        {"ConnectUsItem1", ConnectUsItem1},
        {"ConnectUsItem2", ConnectUsItem2},
        {"Ca_storeBg", StorePanelBg},
        {"Ca_RecoverLifeBg", LivesPanelBg},
        {"Ca_RandomRwardsBg", RandomRewardPanelBg},
        {"Ca_AcceptSettingBg", ConsentPanelBg},
    };
    for (const auto& [key, image] : rest) out.emplace_back(key, image);
    for (std::size_t i = 0; i < StorePanelItems.size(); ++i) {
        // The store items share one key in the scene, so the index is added in brackets to tell
        // them apart, as in "Ca_storeItems[0]".
        out.emplace_back("Ca_storeItems[" + std::to_string(i) + "]", StorePanelItems[i]);
    }
    return out;
}

void LandTheme::onShow() {
    PanelBase::onShow();
    // Done as soon as the component shows, so cells painted before the first updateTheme() can get
    // the land's look as well.
    installBoardHook();
}

void LandTheme::installBoardHook() {
    // A hook already there is kept, whoever set it. That also lets onShow() and updateTheme() both
    // call this, in either order.
    if (!wordBoardGrid || wordBoardGrid->changeWordBoardCell) return;
    wordBoardGrid->changeWordBoardCell = [this](Node& cell) { changeWordBoardCell(cell); };
}

// Gives the name back if the sprite exists, else an empty name, which clears the image. With no
// scene or no sprite lookup there is nothing to check against, and the name passes unchanged.
std::string LandTheme::spriteOrNone(const std::string& sprite) const {
    const SpriteLookup* sprites = scene() ? context().sprites : nullptr;
    if (sprites && !sprites->hasSprite(sprite)) {
        logOf(*this).warning("theme: no sprite \"" + sprite + "\"; the image is cleared");
        return {};
    }
    return sprite;
}

void LandTheme::assign(Image* image, const std::string& sprite) const {
    if (image) image->sprite = sprite;
}

void LandTheme::updateTheme() {
    // Keeps the session's record if none was given, so later cell repaints read the theme from the
    // same place.
    if (!curBaseInfo) curBaseInfo = &sessionOf(*this).baseInfo.get();
    const int t = curBaseInfo->theme;
    // Tested before anything is touched: a bad number leaves the old look whole, and below this
    // line `t` is fit to index the colour tables.
    if (!Session::isLand(t)) {
        logOf(*this).error("theme: " + std::to_string(t) + " is no land (0 to 4); the screens keep their look");
        return;
    }
    // Themes count from 0 but sprite names from 1: theme 2 uses "bigBg/3", "smallBg/3" and
    // "menuItems/3_1" to "menuItems/3_4".
    const std::string n = std::to_string(t + 1);
    // Each name is looked up once here rather than for each image, so a missing sprite gives one
    // warning per update even where ten panels share it.
    const std::string bigBg = spriteOrNone("bigBg/" + n);
    const std::string smallBg = spriteOrNone("smallBg/" + n);
    const std::string topBg = spriteOrNone("topBg/" + n);
    const std::string commonBg = spriteOrNone("commonBg/" + n);
    const std::string inputBg = spriteOrNone("inputBg/" + n);
    const std::string storeBg = spriteOrNone("store/" + n);
    std::string menuItem[4];
    for (int i = 0; i < 4; ++i) menuItem[i] = spriteOrNone("menuItems/" + n + "_" + std::to_string(i + 1));

    for (Image* image : {unlockMovieBg, ModeMenuBg, FreeModePanelBg, LevelScreenBg}) assign(image, smallBg);
    assign(StoryMapBg, bigBg);
    for (Image* image : {MainMenuBg, LevelScreenTopBg}) assign(image, topBg);
    // The order is fixed by the sprite numbers: _1 is story, _2 free, _3 shop and _4 set.
    assign(story, menuItem[0]);
    assign(free, menuItem[1]);
    assign(shop, menuItem[2]);
    assign(set, menuItem[3]);
    for (Image* image : {PausePanelBg, CashOutPanelBg, CashOutPanelBg2, MainSettingBg, AboutUsBg, ChangeNameBg,
                         ConnectUsBg, LivesPanelBg, RandomRewardPanelBg, ConsentPanelBg}) {
        assign(image, commonBg);
    }
    // The message box is a plain rounded panel in every land: a card stretched to it reads
    // as a pill.
    assign(ConnectUsItem2, {});
    for (Image* image : {PausePanelItem0, PausePanelItem1, CashOutPanelItem0, ChangeNameItem0, ChangeNameItem1,
                         ConnectUsItem0, ConnectUsItem1}) {
        assign(image, inputBg);
    }
    for (Image* image : MainSettingItem) assign(image, inputBg);
    assign(StorePanelBg, storeBg);
    for (Image* image : StorePanelItems) assign(image, storeBg);

    if (LevelScreenSlider) {
        // The slider keeps its sprite and changes colour only. A colour text that does not parse
        // leaves the former colour.
        if (auto c = Color::parseHtml(colorsSlider[std::size_t(t)])) LevelScreenSlider->setColor(*c);
    }
    // Kept in the session rather than on an image, so that other screens can read the land's
    // colour from there.
    if (auto c = Color::parseHtml(colors[std::size_t(t)])) sessionOf(*this).packInfoColor = *c;

    if (wordBoardGrid) {
        // The hook goes in before the pool is asked to change, so it is there for any cell the
        // board repaints through it.
        installBoardHook();
        // The prototype too: the pool copies it for every cell made from now on.
        if (Node* prototype = wordBoardGrid->wordBoardCellPrototype) changeWordBoardCell(*prototype);
        wordBoardGrid->changeAllWordBoardCellPool();
    }
}

void LandTheme::changeWordBoardCell(Node& obj) {
    // The board can call this through the hook before updateTheme() has run, when no record is
    // held yet; the theme then comes from the session.
    const int t = curBaseInfo ? curBaseInfo->theme : sessionOf(*this).baseInfo->theme;
    // Silent on a bad number, since this runs for each cell and updateTheme() already logs the
    // error.
    if (!Session::isLand(t)) return;
    const std::string n = std::to_string(t + 1);
    // The cell and its letter background take a pair of sprites: theme 0 gives "block/1" and
    // "block/1_1". A cell that lacks one of the two images still gets the other.
    if (auto* image = obj.getComponent<Image>()) image->sprite = spriteOrNone("block/" + n);
    if (Node* letter = obj.findChild(nodes::letterBackground)) {
        if (auto* image = letter->getComponent<Image>()) image->sprite = spriteOrNone("block/" + n + "_1");
    }
}

}  // namespace lollan

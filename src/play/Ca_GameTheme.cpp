/*
 * Turns the land number in the player's record into sprites and colours and puts them on the
 * images wired in from the scene. updateTheme() does the whole pass: it looks up the land's
 * sprites, assigns them by group, sets the two colours and then restyles the board. Board cells
 * take a second path, a hook on the grid that calls changeWordBoardCell(), so cells can be styled
 * apart from a full pass. Both paths read the theme from the record at the time of the call, so a
 * changed land shows on the panels after updateTheme() is called.
 */
#include "play/Ca_GameTheme.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/storage/SpriteFolder.h"
#include "platform/core/widgets/Image.h"
#include "puzzle/board/WordBoardGrid.h"
#include "platform/core/scene/NodeNames.h"

namespace lollan {

const ComponentFields<Ca_GameTheme>& Ca_GameTheme::fields() {
    static const ComponentFields<Ca_GameTheme> list([](auto& f) {
        f.component("unlockMovieBg", &Ca_GameTheme::unlockMovieBg);
        f.component("Ca_Model1MenuBg", &Ca_GameTheme::Ca_Model1MenuBg);
        f.component("story", &Ca_GameTheme::story);
        f.component("free", &Ca_GameTheme::free);
        f.component("shop", &Ca_GameTheme::shop);
        f.component("set", &Ca_GameTheme::set);
        f.component("Ca_CommonMenuBg", &Ca_GameTheme::Ca_CommonMenuBg);
        f.component("Ca_Story1PanelBg", &Ca_GameTheme::Ca_Story1PanelBg);
        f.component("Ca_Free1PanelBg", &Ca_GameTheme::Ca_Free1PanelBg);
        f.component("Ca_GamingBg", &Ca_GameTheme::Ca_GamingBg);
        f.component("Ca_GamingTopBg", &Ca_GameTheme::Ca_GamingTopBg);
        f.component("Ca_GamingSlider", &Ca_GameTheme::Ca_GamingSlider);
        f.component("Ca_GameStartMovieWord", &Ca_GameTheme::Ca_GameStartMovieWord);
        f.component("Ca_PauseSettingBg", &Ca_GameTheme::Ca_PauseSettingBg);
        f.component("Ca_PauseSettingItem0", &Ca_GameTheme::Ca_PauseSettingItem0);
        f.component("Ca_PauseSettingItem1", &Ca_GameTheme::Ca_PauseSettingItem1);
        f.component("Ca_CashBg", &Ca_GameTheme::Ca_CashBg);
        f.component("Ca_CashBg2", &Ca_GameTheme::Ca_CashBg2);
        f.component("Ca_CashItem0", &Ca_GameTheme::Ca_CashItem0);
        f.component("MainSettingBg", &Ca_GameTheme::MainSettingBg);
        // The six scene keys fill slots 0 to 5 of one array, so the number in the key and the
        // index must stay equal.
        f.component("MainSettingItem0", &Ca_GameTheme::MainSettingItem, 0);
        f.component("MainSettingItem1", &Ca_GameTheme::MainSettingItem, 1);
        f.component("MainSettingItem2", &Ca_GameTheme::MainSettingItem, 2);
        f.component("MainSettingItem3", &Ca_GameTheme::MainSettingItem, 3);
        f.component("MainSettingItem4", &Ca_GameTheme::MainSettingItem, 4);
        f.component("MainSettingItem5", &Ca_GameTheme::MainSettingItem, 5);
        f.component("AboutUsBg", &Ca_GameTheme::AboutUsBg);
        f.component("ChangeNameBg", &Ca_GameTheme::ChangeNameBg);
        f.component("ChangeNameItem0", &Ca_GameTheme::ChangeNameItem0);
        f.component("ChangeNameItem1", &Ca_GameTheme::ChangeNameItem1);
        f.component("ConnectUsBg", &Ca_GameTheme::ConnectUsBg);
        f.component("ConnectUsItem0", &Ca_GameTheme::ConnectUsItem0);
        f.component("ConnectUsItem1", &Ca_GameTheme::ConnectUsItem1);
        f.component("ConnectUsItem2", &Ca_GameTheme::ConnectUsItem2);
        f.component("Ca_storeBg", &Ca_GameTheme::Ca_storeBg);
        f.component("Ca_storeItems", &Ca_GameTheme::Ca_storeItems);
        f.component("Ca_RecoverLifeBg", &Ca_GameTheme::Ca_RecoverLifeBg);
        f.component("wordBoardGrid", &Ca_GameTheme::wordBoardGrid);
        f.component("Ca_RandomRwardsBg", &Ca_GameTheme::Ca_RandomRwardsBg);
        f.component("Ca_AcceptSettingBg", &Ca_GameTheme::Ca_AcceptSettingBg);
    });
    return list;
}

// Pairs each image with its key for callers that walk them all. A pointer may be null where the
// scene wired no image, so callers must check it. A new image field has to be added here as well
// as in fields().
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
    // Rebuilds the keys used in fields(): index 0 gives "MainSettingItem0".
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
    // The store items are a list of open length, so their keys carry an index in brackets, as in
    // "Ca_storeItems[0]"; an empty list adds nothing.
    for (std::size_t i = 0; i < Ca_storeItems.size(); ++i) {
        out.emplace_back("Ca_storeItems[" + std::to_string(i) + "]", Ca_storeItems[i]);
    }
    return out;
}

void Ca_GameTheme::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    Ca_BaseUI::initEnterData(baseInfo, lvList, freeLvList);
    // Keeps the address, not a copy, so later theme changes in the record are seen without another
    // call.
    _baseInfo = &baseInfo;
}

void Ca_GameTheme::onShow() {
    Ca_BaseUI::onShow();
    // Done on show as well as in updateTheme(), so the hook is there even when no theme pass has
    // run yet.
    installBoardHook();
}

void Ca_GameTheme::installBoardHook() {
    // A hook already set is left alone, which makes repeated calls harmless and keeps one
    // installed by someone else.
    if (!wordBoardGrid || wordBoardGrid->changeWordBoardCell) return;
    // The hook holds a bare pointer to this component, so it must not be called after the
    // component is gone.
    wordBoardGrid->changeWordBoardCell = [this](Node& cell) { changeWordBoardCell(cell); };
}

std::string Ca_GameTheme::spriteOrNone(const std::string& sprite) const {
    // Without a scene or a sprite lookup nothing can be checked, and the name is passed through as
    // given.
    const SpriteLookup* sprites = scene() ? context().sprites : nullptr;
    if (sprites && !sprites->hasSprite(sprite)) {
        Log::warning("theme: no sprite \"" + sprite + "\"; the image is cleared");
        return {};
    }
    return sprite;
}

void Ca_GameTheme::assign(Image* image, const std::string& sprite) const {
    // References are optional: an image the scene did not wire is skipped. An empty name is
    // assigned too, which is how a missing sprite clears the image.
    if (image) image->sprite = sprite;
}

void Ca_GameTheme::updateTheme() {
    // Falls back to the session's record when initEnterData() has not run, and keeps it for later
    // calls.
    if (!_baseInfo) _baseInfo = &sessionOf(*this).baseInfo.get();
    const int t = _baseInfo->theme;
    // Checked before anything is touched: the theme indexes the colour arrays below, and an early
    // return leaves no screen half changed.
    if (!Session::isLand(t)) {
        Log::error("theme: " + std::to_string(t) + " is no land (0 to 4); the screens keep their look");
        return;
    }
    // Lands count from 0 and sprite names from 1, so theme 2 gives "3" and names such as
    // "bigBg/3".
    const std::string n = std::to_string(t + 1);
    // Each shared background is looked up once here, before the groups, so a missing sprite logs
    // one warning rather than one for each image that uses it.
    const std::string bigBg = spriteOrNone("bigBg/" + n);
    const std::string smallBg = spriteOrNone("smallBg/" + n);
    const std::string topBg = spriteOrNone("topBg/" + n);
    const std::string commonBg = spriteOrNone("commonBg/" + n);
    const std::string inputBg = spriteOrNone("inputBg/" + n);
    const std::string storeBg = spriteOrNone("store/" + n);
    std::string menuItem[4];
    // For theme 2 this gives "menuItems/3_1" to "menuItems/3_4", which go to story, free, shop and
    // set in that order.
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
        // The colour tables are indexed by the theme itself, not by the sprite number. Text that
        // does not parse leaves the present colour in place.
        if (auto c = Color::parseHtml(colorsSlider[std::size_t(t)])) Ca_GamingSlider->setColor(*c);
    }
    // Kept in the session rather than on an image, so this is set even when no slider is wired.
    if (auto c = Color::parseHtml(colors[std::size_t(t)])) sessionOf(*this).packInfoColor = *c;

    if (wordBoardGrid) {
        // The hook goes in before the pool is asked to change its cells, so it is already set when
        // that call runs.
        installBoardHook();
        // The prototype too: the pool copies it for every cell made from now on.
        if (Node* prototype = wordBoardGrid->wordBoardCellPrototype) changeWordBoardCell(*prototype);
        // Covers the cells already made, which a change to the prototype would not reach.
        wordBoardGrid->changeAllWordBoardCellPool();
    }
}

void Ca_GameTheme::changeWordBoardCell(Node& obj) {
    // May be called through the hook before any record was handed over, so it reads the session's
    // record in that case, without keeping it.
    const int t = _baseInfo ? _baseInfo->theme : sessionOf(*this).baseInfo->theme;
    // Returns silently and leaves the cell as it is, unlike updateTheme(), which logs the bad
    // theme.
    if (!Session::isLand(t)) return;
    const std::string n = std::to_string(t + 1);
    // For theme 2 the cell gets "block/3" and its letter background "block/3_1". Each part is
    // optional: a cell without an image can still have its letter background changed.
    if (auto* image = obj.getComponent<Image>()) image->sprite = spriteOrNone("block/" + n);
    if (Node* letter = obj.findChild(nodes::letterBackground)) {
        if (auto* image = letter->getComponent<Image>()) image->sprite = spriteOrNone("block/" + n + "_1");
    }
}

}  // namespace lollan

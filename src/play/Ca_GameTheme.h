#pragma once
// Ca_GameTheme: the five lands' names, colours and art, applied to the panels. It sits
// under "Canvas" beside the panels ("/Canvas/Ca_GameTheme") and holds a reference to
// every themed image; each is named in the layout after its field and lives in the
// panel its name tells ("Ca_Cash/Ca_CashBg").
//
// updateTheme() applies the land of the kept record (N = land + 1): the small, big,
// top, common and input backgrounds, the four menu cards and the store picture of land
// N (sprites "smallBg/N", "menuItems/N_1", ...; a sprite that does not exist clears the
// image), the countdown bar colour, the session's packInfoColor, and the board cells:
// the cell prototype and every cell made so far get "block/N", their "LetterBackground"
// child "block/N_1" (so cells made after a land change are of the new land too). A
// theme outside 0..4 changes nothing and is logged.
#include <array>
#include <string>
#include <vector>

#include "ui/Ca_BaseUI.h"

namespace lollan {

class Image;
class WordBoardGrid;

class Ca_GameTheme : public ComponentBase<Ca_GameTheme, Ca_BaseUI> {
public:
    static constexpr std::array<const char*, 5> landName{"DARK LAND", "MAGIC LAND", "MAGMA LAND", "SWEET LAND",
                                                          "RAINBOW LAND"};
    static constexpr std::array<const char*, 5> titleColors{"#3360b4", "#2d5caa", "#a04124", "#385302", "#f4aada"};
    static constexpr std::array<const char*, 5> colorsSlider{"#151264", "#100243", "#a8312a", "#6f9d2d", "#ba529d"};
    static constexpr std::array<const char*, 5> colors{"#4f20aa", "#4f20aa", "#ff3b57", "#2dc326", "#a54e93"};

    Image* unlockMovieBg = nullptr;
    Image* Ca_Model1MenuBg = nullptr;
    Image* story = nullptr;
    Image* free = nullptr;
    Image* shop = nullptr;
    Image* set = nullptr;
    Image* Ca_CommonMenuBg = nullptr;
    Image* Ca_Story1PanelBg = nullptr;
    Image* Ca_Free1PanelBg = nullptr;
    Image* Ca_GamingBg = nullptr;
    Image* Ca_GamingTopBg = nullptr;
    Image* Ca_GamingSlider = nullptr;
    Image* Ca_GameStartMovieWord = nullptr;
    Image* Ca_PauseSettingBg = nullptr;
    Image* Ca_PauseSettingItem0 = nullptr;
    Image* Ca_PauseSettingItem1 = nullptr;
    Image* Ca_CashBg = nullptr;
    Image* Ca_CashBg2 = nullptr;
    Image* Ca_CashItem0 = nullptr;
    Image* MainSettingBg = nullptr;
    std::array<Image*, 6> MainSettingItem{};  // MainSettingItem0 to MainSettingItem5
    Image* AboutUsBg = nullptr;
    Image* ChangeNameBg = nullptr;
    Image* ChangeNameItem0 = nullptr;
    Image* ChangeNameItem1 = nullptr;
    Image* ConnectUsBg = nullptr;
    Image* ConnectUsItem0 = nullptr;
    Image* ConnectUsItem1 = nullptr;
    Image* ConnectUsItem2 = nullptr;
    Image* Ca_storeBg = nullptr;
    std::vector<Image*> Ca_storeItems;
    Image* Ca_RecoverLifeBg = nullptr;
    WordBoardGrid* wordBoardGrid = nullptr;
    Image* Ca_RandomRwardsBg = nullptr;
    BaseInfo* _baseInfo = nullptr;
    Image* Ca_AcceptSettingBg = nullptr;

    void initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) override;
    // A save changes nothing it shows: it keeps only the record's address.
    bool showsChange(const SaveChange&) const override { return false; }
    void updateTheme();
    // Restyles one board cell for the kept record's land.
    void changeWordBoardCell(Node& obj);

    // Every themed image field with its scene key, in field order.
    std::vector<std::pair<std::string, Image*>> themedImages() const;

    static const ComponentFields<Ca_GameTheme>& fields();
    void onShow() override;

private:
    void installBoardHook();
    // `sprite` when it exists, else none.
    std::string spriteOrNone(const std::string& sprite) const;
    void assign(Image* image, const std::string& sprite) const;
};

}  // namespace lollan

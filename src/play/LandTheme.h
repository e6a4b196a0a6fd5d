#pragma once
// LandTheme: the five lands' names, colours and art, applied to the panels. It sits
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

#include "ui/PanelBase.h"

namespace lollan {

class Image;
class WordBoardGrid;

class LandTheme : public ComponentBase<LandTheme, PanelBase> {
public:
    static constexpr std::array<const char*, 5> landName{"DARK LAND", "MAGIC LAND", "MAGMA LAND", "SWEET LAND",
                                                         "RAINBOW LAND"};
    static constexpr std::array<const char*, 5> titleColors{"#3360b4", "#2d5caa", "#a04124", "#385302", "#f4aada"};
    static constexpr std::array<const char*, 5> colorsSlider{"#151264", "#100243", "#a8312a", "#6f9d2d", "#ba529d"};
    // The land's own colour behind white letters (the selected letters, the word made, the
    // list board's found cells): dark enough for 7 : 1, so they read with any setting.
    static constexpr std::array<const char*, 5> colors{"#4f20aa", "#4f20aa", "#9e2536", "#166113", "#7f3c71"};

    Image* unlockMovieBg = nullptr;
    Image* ModeMenuBg = nullptr;
    Image* story = nullptr;
    Image* free = nullptr;
    Image* shop = nullptr;
    Image* set = nullptr;
    Image* MainMenuBg = nullptr;
    Image* StoryMapBg = nullptr;
    Image* FreeModePanelBg = nullptr;
    Image* LevelScreenBg = nullptr;
    Image* LevelScreenTopBg = nullptr;
    Image* LevelScreenSlider = nullptr;
    Image* LevelStartWord = nullptr;
    Image* PausePanelBg = nullptr;
    Image* PausePanelItem0 = nullptr;
    Image* PausePanelItem1 = nullptr;
    Image* CashOutPanelBg = nullptr;
    Image* CashOutPanelBg2 = nullptr;
    Image* CashOutPanelItem0 = nullptr;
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
    Image* StorePanelBg = nullptr;
    std::vector<Image*> StorePanelItems;
    Image* LivesPanelBg = nullptr;
    WordBoardGrid* wordBoardGrid = nullptr;
    Image* RandomRewardPanelBg = nullptr;
    Image* ConsentPanelBg = nullptr;

    // A save changes nothing it shows: it keeps only the record's address.
    bool showsChange(const SaveChange&) const override { return false; }
    void updateTheme();
    // Restyles one board cell for the kept record's land.
    void changeWordBoardCell(Node& obj);

    // Every themed image field with its scene key, in field order.
    std::vector<std::pair<std::string, Image*>> themedImages() const;

    static const ComponentFields<LandTheme>& fields();
    void onShow() override;

private:
    void installBoardHook();
    // `sprite` when it exists, else none.
    std::string spriteOrNone(const std::string& sprite) const;
    void assign(Image* image, const std::string& sprite) const;
};

}  // namespace lollan

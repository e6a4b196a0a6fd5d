#pragma once
// MainMenu: the main menu ("Ca_CommonMenu"), drawn over the mode menu: the
// player's counters, the shortcut buttons and, on the first visit of each land, the
// land's dialogue.
//
// Every button first offers the random reward (MenuPanel). The spin-wheel
// button allows three spins per calendar day, 600 s apart (the last of the day starts
// no cooldown), through the game timers (gameTimers).
//
// The dialogue: the lines of land t (dialogListTotal[t]) with, for each, the name of
// the speaker's portrait inside `Dialog` (roleHeadListTotal[t]) and the speaker's name
// for the name tab (roleNameListTotal[t]); the text goes to Dialog's child "dialogTxt". While a line shows (Dialog
// covers the whole panel), a tap anywhere on it plays "dialog" and moves on; after the last line the box hides and
// themeGreeted[t] is saved, so a land's dialogue runs once. A land change starts its dialogue from the first line.
#include <string>
#include <vector>

#include "rules/WheelPrizes.h"
#include "ui/WalletBar.h"
#include "ui/menu/MenuPanel.h"

namespace lollan {

class Toast;
class IGameTimers;
class Text;

class MainMenu : public ComponentBase<MainMenu, MenuPanel>, public WalletBar {
public:
    Node* wheelSpan = nullptr;
    Node* dailyBtn = nullptr;
    Node* VIP = nullptr;
    Node* wheel = nullptr;
    Node* Coin = nullptr;
    Node* Dialog = nullptr;
    Text* COIN_txt = nullptr;
    Text* wheelSpanTime_txt = nullptr;
    Text* daily_txt = nullptr;
    Text* vip_txt = nullptr;
    Text* dialogName_txt = nullptr;
    IGameTimers* gameTimers = nullptr;
    Toast* tips = nullptr;
    int curDialogIndex = 0;
    std::vector<std::string> dialogList1, dialogList2, dialogList3, dialogList4, dialogList5;
    std::vector<std::string> roleHeadList1, roleHeadList2, roleHeadList3, roleHeadList4, roleHeadList5;
    // The speaker of each line, as its portrait shows: the name tab's text.
    std::vector<std::string> roleNameList1, roleNameList2, roleNameList3, roleNameList4, roleNameList5;
    std::vector<std::vector<std::string>> dialogListTotal;
    std::vector<std::vector<std::string>> roleHeadListTotal;
    std::vector<std::vector<std::string>> roleNameListTotal;

    void initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) override;
    // The counters, the names and the land's dialogue.
    bool showsChange(const SaveChange& change) const override {
        return recordChanged(change, {"hp", "diamond", "coin", "wheelLeftTime", "diarlyDays", "vipLeftTime", "userName",
                                      "theme", "themeLogined"});
    }
    static const ComponentFields<MainMenu>& fields();
    void start() override;

    // The spin-wheel button's steps.
    void wheelSpanClick();
    // Shows the dialogue state of the current land.
    void updateDialog();
    // A tap on the menu while a line shows.
    void nextDialog();
    // Whether a dialogue line is on show.
    bool dialogRunning() const;

private:
    void hideDialog();
    void catchTaps(bool on);

    int dialogTheme_ = -1;  // the land the index counts lines of
};

}  // namespace lollan

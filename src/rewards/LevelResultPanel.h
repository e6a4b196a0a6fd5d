#pragma once
// LevelResultPanel: the result of a level won ("Ca_Rewards"), opened by the level rules once
// the stars are stored. It picks one of three layouts, "Rewards0" to "Rewards2" (each
// revealed by its RewardMovie: title, stars, then the rest), grants what the level
// gives, unlocks what it opens and decides where the back buttons lead.
//
//   layout 0  a story level that does not close its chapter: the chapter's progress
//             ("3 OF 6"); filmBtn0 skips the next level after an ad
//   layout 1  a chapter's sixth level with 12 stars per chapter so far (the box: 1000
//             diamonds the first time while the player holds fewer than 1000, else
//             350 / 150 / 250 / 500 by weights 15 / 60 / 20 / 5; 20 diamonds when the
//             chapter was rewarded before), "STORY1" and "STORY2" (20 diamonds, once),
//             a free level (20 diamonds, once per level); filmBtn1 doubles
//   layout 2  "BOSS": 100 diamonds and 0.5 cash, once; filmBtn2 doubles
// Chapter 3 opens "STORY1", chapter 9 "STORY2", chapter 11 "BOSS", any other the next
// chapter; "STORY1" opens chapter 4, "STORY2" chapter 10. A grant and the flag that
// says it was given are stored in one write. A reward given before shows no gift but
// the layout's claimed note, and no double button: what shows is what is granted.
//
// When the panel opens, one result in four first shows a rewarded ad (none in test
// mode); the result is set up once whether the ad is watched, closed early, fails to
// show or is not ready. Doubling adds again exactly what this result granted (diamonds
// from the board's coins meanwhile are not doubled), at most once. The skip marks the
// next level won with at least 2 stars (a better result is kept), grants and unlocks
// what it gives (shown in the popup too) and goes on to the one after; it runs once
// and spends one life, and its button shows only when there is a next level.
//
// Moving on (the back buttons, and after an ad): with no lives left the lives panel over
// the menus; after "BOSS" the unlocked-land mark is raised to the land (kept even with
// no lives left), the theme applied again and the land unlock shown; otherwise the
// record and lists are stored and the next level starts from its map, or the menus
// show when this result has none (a chapter's sixth level short of stars, the last free
// level). The back buttons' "Label" says which: NEXT LEVEL or CONTINUE.
//
// Scripts: under a script the opening ad never comes until {"result_ad":"drawn"} (one
// in four, as played) or {"result_ad":"always"}; {"result_ad":"never"} pins it off.
// The dump's "rewards" section holds "result" (dumpState) beside "lastGrant".
#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Automation.h"
#include "platform/core/LifeToken.h"
#include "rewards/ScriptedChance.h"
#include "rules/ResultRewards.h"
#include "state/RandomItem.h"
#include "ui/PanelBase.h"

namespace lollan {

class RewardedAds;
class LandTheme;
class RewardPopup;
class ILevelMap;
class Image;
class Text;

class LevelResultPanel : public ComponentBase<LevelResultPanel, PanelBase>, public IAutomationProvider {
public:
    static constexpr int kLayouts = 3;

    ILevelMap* storyLevelMap = nullptr;
    ILevelMap* freeLevelMap = nullptr;
    std::array<Node*, 5> backBtn{};  // backBtn0 to backBtn4
    Node* filmBtn0 = nullptr;
    Node* filmBtn1 = nullptr;
    Node* filmBtn2 = nullptr;
    RewardedAds* adHelp = nullptr;
    std::vector<Node*> reward;
    Image* progress = nullptr;
    Text* progressTxt = nullptr;
    LandTheme* themeController = nullptr;
    RewardPopup* publicRewards = nullptr;
    Text* rewards0Txt1 = nullptr;
    Text* rewards0Txt2 = nullptr;
    Text* rewards1Txt1 = nullptr;
    Text* rewards1Txt2 = nullptr;
    Text* rewards2Txt1 = nullptr;
    Text* rewards2Txt2 = nullptr;
    int curBigLv = 0;
    std::vector<RandomItem> ItemRandoms = rules::chapterBoxOdds();
    double baseCoin = 0;
    int baseDiamond = 0;
    std::vector<RandomItem> random25 = rules::openingAdOdds();
    bool canNotEnterNextLv = false;

    // Layout: the notes of layouts 1 and 2 for a reward given before.
    Node* claimedNote1 = nullptr;
    Node* claimedNote2 = nullptr;

    LevelResultPanel() = default;
    // A copy is configuration only: no result set up.

    void initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) override;
    void onShow() override;
    void start() override;
    void update(float dt) override;

    void initWord();
    void initRewardsPanel();
    void initPanel(bool isMovieUnLockLv);
    void showPanel(int pName);
    void setStars(int stars, int idx, int progress, bool isShowGift, bool isFreeMode);
    void completeStoryMode(const std::string& lv, int curStar, bool isMovieUnLockLv);
    void completeFreeMode(int curStar, bool isMovieUnLockLv);
    void getRewards();
    int getTotalStars() const;
    int getTotalProgress() const;
    void setProgress(int pro);
    void addReward();
    void backBtnHandle();

    // The ad buttons' steps after their ad (or at once without one).
    void doubleAndMoveOn();
    void doubleAndSkip();
    void skipLevel();

    // What this result granted, for doubling.
    int grantedDiamonds() const { return grantedDiamonds_; }
    double grantedCoin() const { return grantedCoin_; }
    // The layout shown (-1 before the result is set up) and the level the back buttons start.
    int layout() const { return layout_; }
    BaseLvInfo* nextLevel() const { return sessionOf(*this).nextPlayingLvInfo; }
    bool isSetUp() const { return setUp_; }
    static nlohmann::ordered_json dumpState(const LevelResultPanel* panel);

    static const ComponentFields<LevelResultPanel>& fields();
    void registerAutomation(AutomationRegistry& registry) override;

private:
    enum class Special { None, Story1, Story2, Boss };

    void setUpOnce();
    void resetResult();
    void completeSpecial(Special which, int stars, bool isMovieUnLockLv);
    // Adds a grant and notes it; counted for doubling unless it comes from a skipped level.
    void grant(int diamonds, double coin);
    void showGiftItems(bool diamonds, bool cash, int amount);
    void setClaimed(Node* note, bool claimed);
    void refreshButtons();
    static Special specialOf(const std::string& name);

    bool setUp_ = false;
    bool waitingForAd_ = false;
    bool doubled_ = false;
    bool skipArmed_ = false;
    bool movedOn_ = false;
    bool silent_ = false;
    int layout_ = -1;
    int grantedDiamonds_ = 0;
    double grantedCoin_ = 0;
    ScriptedChance openingAd_;
    LifeToken life_;  // ads and the popup may answer after the panel is gone
};

}  // namespace lollan

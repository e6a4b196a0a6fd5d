/*
 * Shows the result of the level just played, grants its reward and sends the player on. onShow
 * resets the state, may run an ad first, and reaches initRewardsPanel through setUpOnce; initPanel
 * then picks a branch by level name or mode, and that branch sets the layout, the rewards and
 * nextPlayingLvInfo. grant adds up what this result gave, which the ad buttons later pay again.
 * The flags setUp_, doubled_, skipArmed_ and movedOn_ keep these steps from running twice, since
 * ads and popups answer late. backBtnHandle saves and opens the next level or the menus.
 */
#include "rewards/LevelResultPanel.h"

#include <algorithm>

#include "economy/ads/RewardedAds.h"
#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "play/ILevelMap.h"
#include "play/LandTheme.h"
#include "play/StoryChapters.h"
#include "rewards/RewardMovie.h"
#include "rewards/RewardPopup.h"
#include "rules/Labels.h"
#include "rules/StoryUnlock.h"
#include "state/Develop.h"
#include "state/Util.h"
#include "ui/LabelText.h"
#include "ui/SoundManager.h"

namespace lollan {
namespace {

void setText(Text* t, const std::string& s) {
    if (t) t->setText(s);
}

// A record holding only these amounts, to describe a grant to the popup and the dump.
BaseInfo amounts(int diamonds, double coin) {
    // The other fields keep BaseInfo's defaults, so comparing this with a plain BaseInfo() leaves
    // just these two amounts as the difference.
    BaseInfo b;
    b.diamond = diamonds;
    b.coin = coin;
    return b;
}

}  // namespace

const ComponentFields<LevelResultPanel>& LevelResultPanel::fields() {
    static const ComponentFields<LevelResultPanel> list([](auto& f) {
        f.component("ca_StoryPanel", &LevelResultPanel::storyLevelMap);
        f.component("ca_Free1Panel", &LevelResultPanel::freeLevelMap);
        f.node("backBtn0", &LevelResultPanel::backBtn, 0);
        f.node("backBtn1", &LevelResultPanel::backBtn, 1);
        f.node("backBtn2", &LevelResultPanel::backBtn, 2);
        f.node("backBtn3", &LevelResultPanel::backBtn, 3);
        f.node("backBtn4", &LevelResultPanel::backBtn, 4);
        f.node("filmBtn0", &LevelResultPanel::filmBtn0);
        f.node("filmBtn1", &LevelResultPanel::filmBtn1);
        f.node("filmBtn2", &LevelResultPanel::filmBtn2);
        f.component("adHelp", &LevelResultPanel::adHelp);
        f.node("reward", &LevelResultPanel::reward);
        f.component("progress", &LevelResultPanel::progress);
        f.component("progressTxt", &LevelResultPanel::progressTxt);
        f.component("themeController", &LevelResultPanel::themeController);
        f.component("publicRewards", &LevelResultPanel::publicRewards);
        f.component("rewards0Txt1", &LevelResultPanel::rewards0Txt1);
        f.component("rewards0Txt2", &LevelResultPanel::rewards0Txt2);
        f.component("rewards1Txt1", &LevelResultPanel::rewards1Txt1);
        f.component("rewards1Txt2", &LevelResultPanel::rewards1Txt2);
        f.component("rewards2Txt1", &LevelResultPanel::rewards2Txt1);
        f.component("rewards2Txt2", &LevelResultPanel::rewards2Txt2);
        f.node("claimedNote1", &LevelResultPanel::claimedNote1);
        f.node("claimedNote2", &LevelResultPanel::claimedNote2);
    });
    return list;
}

// ---------------------------------------------------------------- showing

void LevelResultPanel::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    PanelBase::initEnterData(baseInfo, lvList, freeLvList);
    initWord();
    // The record may be handed in again while the result is up; the buttons then follow it, for
    // example when hp has changed. Before set-up there is no result to follow.
    if (setUp_) refreshButtons();
}

void LevelResultPanel::onShow() {
    PanelBase::onShow();
    // The reset comes before the ad, so nothing of the previous result is seen or can be doubled
    // while it runs.
    resetResult();
    initWord();
    const bool wantAd = openingAd_.comes([this] {
        const RandomItem* drawn = Util::RandomVal(random25, sessionOf(*this).random());
        return drawn && drawn->value == 1;
    });
    if (wantAd && !sessionOf(*this).isTestMode && adHelp) {
        // Watched, closed early or failed to show: the result comes all the same, once.
        auto setUp = life_.guard([this] { setUpOnce(); });
        if (adHelp->OnAdClick(setUp, setUp)) {
            // OnAdClick may have run setUp before returning; there is then nothing to wait for,
            // and setUp_ tells the two cases apart. When it returns false the result is set up
            // below at once.
            if (!setUp_) waitingForAd_ = true;
            return;
        }
    }
    setUpOnce();
}

// Runs as a fallback to the ad's callbacks: once no ad is showing, a result still waiting is set
// up. setUpOnce clears waitingForAd_, so this happens once.
void LevelResultPanel::update(float /*dt*/) {
    // A display failure runs neither of the ad's actions; the ad is over all the same.
    if (waitingForAd_ && !setUp_ && (!adHelp || !adHelp->adShowing())) setUpOnce();
}

void LevelResultPanel::start() {
    for (Node* b : backBtn) {
        if (b) Develop::AddEventTrigger(*b, [this] { backBtnHandle(); });
    }
    // One helper wires the three ad buttons; they differ in the step that runs when the ad is
    // completed. The guard ties that step to the panel's life, as the ad may answer late.
    auto adButton = [this](Node* button, void (LevelResultPanel::*step)()) {
        if (!button) return;
        Develop::AddEventTrigger(*button, [this, step] {
            playClick();
            if (adHelp) adHelp->OnAdTap(life_.guard([this, step] { (this->*step)(); }), nullptr);
        });
    };
    adButton(filmBtn0, &LevelResultPanel::doubleAndSkip);
    adButton(filmBtn1, &LevelResultPanel::doubleAndMoveOn);
    adButton(filmBtn2, &LevelResultPanel::doubleAndMoveOn);
}

void LevelResultPanel::resetResult() {
    setUp_ = false;
    waitingForAd_ = false;
    doubled_ = false;
    skipArmed_ = true;
    movedOn_ = false;
    layout_ = -1;
    grantedDiamonds_ = 0;
    grantedCoin_ = 0;
    for (Node* n : reward) setShown(n, false);
    setClaimed(claimedNote1, false);
    setClaimed(claimedNote2, false);
    for (Node* b : {filmBtn0, filmBtn1, filmBtn2}) setShown(b, false);
}

void LevelResultPanel::setUpOnce() {
    if (setUp_) return;
    // Set before the work, so that a second ad callback arriving later finds it true and cannot
    // grant the reward again.
    setUp_ = true;
    waitingForAd_ = false;
    initRewardsPanel();
}

void LevelResultPanel::initWord() {
    const BaseLvInfo* level = sessionOf(*this).curPlayingLvInfo;
    const std::string word = "WORD " + (level ? level->LvName : std::string());
    setText(rewards0Txt1, "COMPLETED");
    setText(rewards1Txt1, "COMPLETED");
    setText(rewards0Txt2, word);
    setText(rewards1Txt2, word);
    const int theme = record().theme;
    setText(rewards2Txt1, Session::isLand(theme) ? LandTheme::landName[std::size_t(theme)] : "");
    setText(rewards2Txt2, "COMPLETED");
}

void LevelResultPanel::initRewardsPanel() {
    baseCoin = record().coin;
    baseDiamond = record().diamond;
    initPanel(false);
    // Comes after initPanel because it reads the layout, the granted sums and the next level set
    // there.
    refreshButtons();
    if (SoundManager* sound = soundOf(*this)) sound->PlaySound("Sucessed", true);
}

void LevelResultPanel::showPanel(int pName) {
    layout_ = pName;
    const std::string name = nodes::resultLayout + std::to_string(pName);
    // Layout nodes are matched by name, not by position: for pName 1 the node named resultLayout
    // plus "1" is shown and the rest are hidden.
    for (Node* n : reward) setShown(n, n && n->name() == name);
}

void LevelResultPanel::setStars(int stars, int idx, int pro, bool isShowGift, bool isFreeMode) {
    Node* layout = node() ? node()->findChild(nodes::resultLayout + std::to_string(idx)) : nullptr;
    RewardMovie* movie = layout ? layout->getComponent<RewardMovie>() : nullptr;
    if (movie) movie->startPlay(stars, pro, isShowGift, isFreeMode, nullptr);
}

// ---------------------------------------------------------------- the result

LevelResultPanel::Special LevelResultPanel::specialOf(const std::string& name) {
    if (name == "STORY1") return Special::Story1;
    if (name == "STORY2") return Special::Story2;
    if (name == "BOSS") return Special::Boss;
    return Special::None;
}

void LevelResultPanel::initPanel(bool isMovieUnLockLv) {
    const BaseLvInfo* level = sessionOf(*this).curPlayingLvInfo;
    if (!level) {
        logOf(*this).error("Ca_Rewards: no level was played; the result shows nothing");
        return;
    }
    const int stars = level->lvStar;
    // A level skipped after the doubling: what it gives is not this result's to double.
    silent_ = isMovieUnLockLv;
    // The name is tested before the mode, so a special level takes its own branch whatever mode it
    // carries.
    if (const Special s = specialOf(level->LvName); s != Special::None) {
        completeSpecial(s, stars, isMovieUnLockLv);
    } else if (level->mode == 1) {
        completeFreeMode(stars, isMovieUnLockLv);
    } else if (level->mode == 0) {
        completeStoryMode(level->LvName, stars, isMovieUnLockLv);
    } else {
        logOf(*this).error("Ca_Rewards: level " + level->LvName + " is of no map (mode " + std::to_string(level->mode) +
                           "); nothing is granted and the menus follow");
        // With no next level, backBtnHandle opens menus instead of a level.
        canNotEnterNextLv = true;
        sessionOf(*this).nextPlayingLvInfo = nullptr;
    }
}

void LevelResultPanel::completeSpecial(Special which, int stars, bool isMovieUnLockLv) {
    struct Rule {
        const char* name;
        std::size_t entry;
        int unlocks;  // the chapter entry opened, -1 none
        int layout;
        int diamonds;
        double coin;
    };
    static const Rule kRules[] = {
        {"STORY1", story::kStory1Entry, int(*rules::entryOpenedBySingle(rules::kStory1Entry)), 1, rules::kSmallGift, 0},
        {"STORY2", story::kStory2Entry, int(*rules::entryOpenedBySingle(rules::kStory2Entry)), 1, rules::kSmallGift, 0},
        {"BOSS", story::kBossEntry, -1, 2, rules::kBossDiamonds, rules::kBossCash},
    };
    // The rows follow the order of Special after None, so Story1 must be 1, Story2 2 and Boss 3; a
    // new special level needs its row in the same place. None must not get here, as it would index
    // row -1.
    const Rule& r = kRules[int(which) - 1];
    const bool boss = which == Special::Boss;
    const int shownStars = boss ? 0 : stars;
    if (!isMovieUnLockLv) showPanel(r.layout);

    // The level after it: what the level rules chose; the boss leads to the land unlock.
    sessionOf(*this).nextPlayingLvInfo =
        r.unlocks >= 0 ? story::firstLevelOf(_lvList, std::size_t(r.unlocks)) : nullptr;
    // For the boss this stays false although there is no next level: backBtnHandle recognises the
    // boss by name and leaves before it looks at the next level.
    canNotEnterNextLv = !boss && !sessionOf(*this).nextPlayingLvInfo;

    if (!_lvList || r.entry >= _lvList->size()) {
        logOf(*this).error(std::string("level ") + r.name + ": the chapter list has no entry " +
                           std::to_string(r.entry) + "; nothing is granted");
        if (r.layout == 1) showGiftItems(false, false, 0);
        if (!isMovieUnLockLv) setStars(shownStars, r.layout, 0, false, false);
        return;
    }
    BaseStoryModuleInfo& entry = (*_lvList)[r.entry];
    // A reward taken before is not given again. The granted sums stay 0, so refreshButtons offers
    // no ad to double it, and nothing needs saving.
    if (entry.isGetRewards) {
        if (r.layout == 1) showGiftItems(false, false, 0);
        setClaimed(boss ? claimedNote2 : claimedNote1, !isMovieUnLockLv);
        if (!isMovieUnLockLv) setStars(shownStars, r.layout, 0, false, false);
        return;
    }
    if (!isMovieUnLockLv) setStars(shownStars, r.layout, 0, true, false);
    grant(r.diamonds, r.coin);
    if (r.layout == 1) showGiftItems(true, false, r.diamonds);
    // The flag and the unlocked entry are changed before saveTogether, so the reward is stored
    // with the mark that it was taken. Saving in between could leave a reward that can be had
    // again.
    entry.isGetRewards = true;
    if (r.unlocks >= 0) {
        if (std::size_t(r.unlocks) < _lvList->size()) (*_lvList)[std::size_t(r.unlocks)].isLock = false;
        else
            logOf(*this).error(std::string("level ") + r.name + ": the chapter list has no entry " +
                               std::to_string(r.unlocks) + " to open");
    }
    saveTogether(record(), _lvList, nullptr);
}

void LevelResultPanel::completeStoryMode(const std::string& lv, int curStar, bool isMovieUnLockLv) {
    canNotEnterNextLv = false;
    int chapter = 0, index = 0;
    const bool named = story::chapterAndLevel(lv, chapter, index);
    // chapter - 1 is compared unsigned, so a chapter of 0 wraps to a huge number and fails the
    // test as well. Entries from kStory1Entry on are not ordinary chapters, and a shorter list
    // lowers the limit.
    if (!named || !_lvList || std::size_t(chapter - 1) >= std::min(_lvList->size(), story::kStory1Entry)) {
        logOf(*this).error("story level \"" + lv +
                           "\" is no chapter level of this land; nothing is granted and the menus follow");
        canNotEnterNextLv = true;
        sessionOf(*this).nextPlayingLvInfo = nullptr;
        setProgress(0);
        if (!isMovieUnLockLv) {
            showPanel(0);
            setStars(curStar, 0, 0, false, false);
        }
        return;
    }
    curBigLv = chapter - 1;
    const int pro = getTotalProgress();
    setProgress(pro);
    const int total = getTotalStars();
    StoryLvList& list = *_lvList;

    if (rules::closesChapter(curBigLv + 1, index, total)) {
        if (!isMovieUnLockLv) showPanel(1);
        const std::size_t t = rules::entryOpenedBy(curBigLv + 1);
        // The claimed flag of a chapter sits on the entry after it: for chapter 3, curBigLv is 2
        // and the flag is on entry 3. The entry to unlock, t, is worked out by the rules and need
        // not be the same one, so both are checked.
        const std::size_t flagEntry = std::size_t(curBigLv + 1);
        if (t >= list.size() || flagEntry >= list.size()) {
            logOf(*this).error("story level " + lv + ": the chapter list has no entry " +
                               std::to_string(std::max(t, flagEntry)) +
                               " to open; nothing is granted and the menus follow");
            showGiftItems(false, false, 0);
            canNotEnterNextLv = true;
            sessionOf(*this).nextPlayingLvInfo = nullptr;
            if (!isMovieUnLockLv) setStars(curStar, 1, 0, false, false);
            return;
        }
        list[t].isLock = false;
        if (list[flagEntry].isGetRewards) {
            // Finished before: a small gift each time.
            grant(rules::kSmallGift, 0);
            showGiftItems(true, false, rules::kSmallGift);
            if (!isMovieUnLockLv) setStars(curStar, 1, 0, false, false);
        } else {
            getRewards();
            if (!isMovieUnLockLv) setStars(curStar, 1, 0, true, false);
            list[flagEntry].isGetRewards = true;
        }
        saveTogether(record(), _lvList, nullptr);
        sessionOf(*this).nextPlayingLvInfo = story::firstLevelOf(_lvList, t);
        canNotEnterNextLv = !sessionOf(*this).nextPlayingLvInfo;
        return;
    }

    const auto& levels = list[std::size_t(curBigLv)].Group;
    // index counts from 1, so Group[index] is the level after this one: level 2 leads to Group[2],
    // the third. The last level of a chapter fails the first tests and leads nowhere from here.
    if (index >= 1 && index < story::kLevelsPerChapter && std::size_t(index) < levels.size()) {
        sessionOf(*this).nextPlayingLvInfo = &list[std::size_t(curBigLv)].Group[std::size_t(index)];
    } else {
        // The chapter's last level short of stars, or a level past the chapter's end.
        canNotEnterNextLv = true;
        sessionOf(*this).nextPlayingLvInfo = nullptr;
    }
    // An ordinary level grants nothing, so there is no reward to save at this point and none for
    // an ad to double.
    if (!isMovieUnLockLv) {
        showPanel(0);
        setStars(curStar, 0, pro, true, false);
    }
}

void LevelResultPanel::getRewards() {
    BaseInfo& info = record();
    // The box is worked out from the prize table, one draw, the first-box flag and the diamonds
    // held now, so it must run before grant changes them.
    const rules::ChapterBox box = rules::openChapterBox(ItemRandoms, rules::drawPerMille(sessionOf(*this).random()),
                                                        info.isFirstOpenBox, info.diamond);
    // Only a table that sums to nothing draws nothing; the smallest prize then.
    if (box.drewNothing)
        logOf(*this).error("Ca_Rewards: the chapter box drew nothing; it gives " + std::to_string(box.diamonds));
    if (box.firstBox) info.isFirstOpenBox = false;
    grant(box.diamonds, 0);
    showGiftItems(true, false, box.diamonds);
}

void LevelResultPanel::completeFreeMode(int curStar, bool isMovieUnLockLv) {
    BaseLvInfo* level = sessionOf(*this).curPlayingLvInfo;
    // The level rules chose what follows; a result without one leads to the menus.
    BaseLvInfo* next = sessionOf(*this).nextPlayingLvInfo;
    // A next level equal to the one just played, or one outside free mode, is dropped;
    // backBtnHandle would otherwise start the same level again or leave the free map.
    if (next && (next == level || next->mode != 1)) next = nullptr;
    sessionOf(*this).nextPlayingLvInfo = next;
    canNotEnterNextLv = !next;
    if (!isMovieUnLockLv) showPanel(1);
    if (level->isGetRewards) {
        showGiftItems(false, false, 0);
        setClaimed(claimedNote1, !isMovieUnLockLv);
        if (!isMovieUnLockLv) setStars(curStar, 1, 0, false, false);
        return;
    }
    if (!isMovieUnLockLv) setStars(curStar, 1, 0, true, true);
    grant(rules::kSmallGift, 0);
    showGiftItems(true, false, rules::kSmallGift);
    level->isGetRewards = true;
    saveTogether(record(), nullptr, _freeLvList);
}

int LevelResultPanel::getTotalStars() const {
    int total = 0;
    if (!_lvList) return 0;
    for (const auto& entry : *_lvList) {
        for (const auto& level : entry.Group) total += level.lvStar;
    }
    return total;
}

int LevelResultPanel::getTotalProgress() const {
    if (!_lvList || curBigLv < 0 || std::size_t(curBigLv) >= _lvList->size()) return 0;
    const auto& levels = (*_lvList)[std::size_t(curBigLv)].Group;
    // A level counts when it has at least one star: stars 3, 1, 0, 2, 0, 0 give 3, shown as "3 OF
    // 6".
    return int(std::count_if(levels.begin(), levels.end(), [](const BaseLvInfo& l) { return l.lvStar > 0; }));
}

void LevelResultPanel::setProgress(int pro) {
    setText(progressTxt, std::to_string(pro) + " OF 6");
    if (progress && progress->node()) progress->node()->setWidth(0);
}

void LevelResultPanel::grant(int diamonds, double coin) {
    BaseInfo& info = record();
    // Changes the record in memory; the caller saves it together with the flag that marks the
    // reward as taken.
    rules::applyGrant(info, {diamonds, coin, 0, 0, 0});
    // Under silent_ the sums stay as they were, so the gift of a skipped level is paid but cannot
    // enter this result's doubling.
    if (!silent_) {
        grantedDiamonds_ += diamonds;
        grantedCoin_ += coin;
    }
    if (publicRewards) {
        if (auto g = RewardPopup::giftFor(amounts(diamonds, coin), BaseInfo(), false, false)) {
            publicRewards->noteGrant(*g, false);
        }
    }
}

void LevelResultPanel::showGiftItems(bool diamonds, bool cash, int amount) {
    // Works on layout 1 alone. Here gift0 is the diamonds and gift1 the cash, unlike the children
    // named in GiftDisplay.h, so giftChildFor must not be used for this area.
    Node* layout = reward.size() > 1 ? reward[1] : nullptr;
    RewardMovie* movie = layout ? layout->getComponent<RewardMovie>() : nullptr;
    Node* area = movie && !movie->gift.empty() ? movie->gift.front() : nullptr;
    if (!area) return;
    Node* gift0 = area->findChild(nodes::gift0);
    setShown(gift0, diamonds);
    setShown(area->findChild(nodes::gift1), cash);
    if (diamonds && gift0) {
        if (Node* label = gift0->findChild(nodes::text))
            setText(label->getComponent<Text>(), rules::amountLabel(amount));
    }
}

void LevelResultPanel::setClaimed(Node* note, bool claimed) { setShown(note, claimed); }

void LevelResultPanel::refreshButtons() {
    const bool granted = grantedDiamonds_ > 0 || grantedCoin_ > 0;
    const BaseLvInfo* next = sessionOf(*this).nextPlayingLvInfo;
    // The skip button needs a story level to skip to. The two doubling buttons need something
    // granted and not yet doubled.
    setShown(filmBtn0, layout_ == 0 && skipArmed_ && !canNotEnterNextLv && next && next->mode == 0);
    setShown(filmBtn1, layout_ == 1 && granted && !doubled_);
    setShown(filmBtn2, layout_ == 2 && granted && !doubled_);
    const BaseLvInfo* level = sessionOf(*this).curPlayingLvInfo;
    // The label mirrors backBtnHandle: without lives, without a next level or after the boss, the
    // button does not lead into a level.
    const bool goesOn = record().hp > 0 && !canNotEnterNextLv && next && !(level && level->LvName == "BOSS");
    for (Node* b : backBtn) {
        Node* label = b ? b->findChild(nodes::label) : nullptr;
        if (label) setText(label->getComponent<Text>(), goesOn ? "NEXT LEVEL" : "CONTINUE");
    }
}

// ---------------------------------------------------------------- ads

void LevelResultPanel::addReward() {
    if (doubled_) return;
    doubled_ = true;
    if (grantedDiamonds_ == 0 && grantedCoin_ == 0) return;
    BaseInfo& info = record();
    // Applied directly and not through grant(), which would add to the sums again. After a grant
    // of 50 diamonds this gives another 50, 100 in total.
    rules::applyGrant(info, {grantedDiamonds_, grantedCoin_, 0, 0, 0});
    saveBaseInfo(info);
    if (publicRewards) {
        if (auto g = RewardPopup::giftFor(amounts(grantedDiamonds_, grantedCoin_), BaseInfo(), true, false)) {
            publicRewards->noteGrant(*g, true);
        }
    }
}

void LevelResultPanel::doubleAndMoveOn() {
    if (!setUp_ || doubled_ || movedOn_) {
        logOf(*this).info("Ca_Rewards: this result was doubled or left already");
        return;
    }
    // Taken before the game moves on: backBtnHandle may change the record, and the popup must show
    // the doubled reward alone. So `after` is built from this copy and not from record().
    const BaseInfo before = Util::DeepCopy(record());
    const BaseInfo gained = amounts(grantedDiamonds_, grantedCoin_);
    logOf(*this).info("广告播放完成,奖励加倍!");
    addReward();
    backBtnHandle();
    if (publicRewards) {
        BaseInfo after = before;
        rules::applyGrant(after, {gained.diamond, gained.coin, 0, 0, 0});
        publicRewards->showGift(after, before, life_.guard([this] { hideSelf(); }), true, false);
    }
}

void LevelResultPanel::doubleAndSkip() {
    if (!setUp_ || !skipArmed_ || movedOn_) {
        logOf(*this).info("Ca_Rewards: the next level was skipped or left already");
        return;
    }
    // Disarmed before the popup opens, so a second ad completed meanwhile cannot skip another
    // level.
    skipArmed_ = false;
    const BaseInfo before = Util::DeepCopy(record());
    // The button shows on layout 0, whose branches grant nothing, so the sums are 0 here and
    // `after` equals `before`.
    BaseInfo after = before;
    rules::applyGrant(after, {grantedDiamonds_, grantedCoin_, 0, 0, 0});
    addReward();
    if (publicRewards) publicRewards->showGift(after, before, life_.guard([this] { skipLevel(); }), true, true);
    else skipLevel();
}

void LevelResultPanel::skipLevel() {
    // The popup's callback may come after the player has left by the back button.
    if (movedOn_) return;
    hideSelf();
    logOf(*this).info("广告播放完成,解锁两个关卡!");
    BaseLvInfo* skipped = sessionOf(*this).nextPlayingLvInfo;
    if (!skipped) {
        backBtnHandle();
        return;
    }
    // The skipped level becomes the current one, and initPanel works out what follows it. After
    // level 2 with level 3 next, 3 is marked as played and the game goes on to 4.
    sessionOf(*this).curPlayingLvInfo = skipped;
    skipped->lvStar = rules::skippedLevelStars(skipped->lvStar);
    const BaseInfo before = Util::DeepCopy(record());
    initPanel(true);
    // What the skipped level gave shows too, before the game goes on.
    if (publicRewards && RewardPopup::giftFor(record(), before, false, false)) {
        publicRewards->showGift(record(), before, life_.guard([this] { backBtnHandle(); }), false, false);
    } else {
        backBtnHandle();
    }
}

// ---------------------------------------------------------------- moving on

void LevelResultPanel::backBtnHandle() {
    if (movedOn_) return;
    // The first call wins: a second press or a late popup callback returns above.
    movedOn_ = true;
    waitingForAd_ = false;
    playClick();
    hideSelf();
    PanelBase::hidePanel(nodes::level);
    BaseInfo& info = record();
    const BaseLvInfo* level = sessionOf(*this).curPlayingLvInfo;
    const bool boss = level && level->LvName == "BOSS";
    if (boss) {
        // The land stays unlocked even when the player must wait for lives first.
        if (info.themeUnlock < info.theme) info.themeUnlock = info.theme;
    }
    // With no lives left no level is started and the lives panel is opened over the menus. The
    // boss case must save here, because this branch returns before the saves below.
    if (info.hp <= 0) {
        if (boss) {
            saveBaseInfo(info);
            if (themeController) themeController->updateTheme();
        }
        // Qualified because showPanel(int) of this class hides the base's showPanel, which takes a
        // name.
        PanelBase::showPanel(nodes::mainMenu);
        PanelBase::showPanel(nodes::modeMenu);
        PanelBase::showPanel(nodes::lives);
        return;
    }
    info.isPausing = false;
    if (boss) {
        saveBaseInfo(info);
        if (themeController) themeController->updateTheme();
        PanelBase::showPanel(nodes::landUnlock);
        return;
    }
    saveTogether(info, _lvList, _freeLvList);
    BaseLvInfo* next = sessionOf(*this).nextPlayingLvInfo;
    // The map is chosen by the next level's mode, 1 for free and 0 for story; another mode, or no
    // next level, leaves it null and leads to the main menu.
    ILevelMap* map = !next ? nullptr : next->mode == 1 ? freeLevelMap : next->mode == 0 ? storyLevelMap : nullptr;
    if (!canNotEnterNextLv && map) {
        map->gotoLevel(next);
    } else {
        showMainMenu();
    }
}

// ---------------------------------------------------------------- automation

nlohmann::ordered_json LevelResultPanel::dumpState(const LevelResultPanel* panel) {
    // A null panel gives JSON null, tested first because the session is reached through the panel.
    if (!panel) return nullptr;
    const BaseLvInfo* next = sessionOf(*panel).nextPlayingLvInfo;
    return {{"setUp", panel->setUp_},
            {"layout", panel->layout_},
            {"canNotEnterNextLv", panel->canNotEnterNextLv},
            {"next", next ? nlohmann::ordered_json(next->LvName) : nlohmann::ordered_json(nullptr)},
            {"granted", {{"diamonds", panel->grantedDiamonds_}, {"coin", panel->grantedCoin_}}},
            {"doubled", panel->doubled_}};
}

void LevelResultPanel::registerAutomation(AutomationRegistry& registry) {
    openingAd_.registerCommand(registry, "result_ad");
}

}  // namespace lollan

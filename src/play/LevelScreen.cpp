/*
 * Runs one level on top of the puzzle board: the clock, the props, the life spent, the stars and
 * what is unlocked next. The puzzle controller reports found words, combos and completion through
 * callbacks, and a one-second timer drives the countdown. Both sides meet in state_, which
 * startGame sets to Running and which then moves to Won, Lost or Left, so a late callback can be
 * told from a valid one. Player data is changed in the kept record and saved at once. The session
 * carries the level being played and the next one to the other panels. startGame needs an active
 * puzzle, so the puzzle must be opened before it.
 */
#include "play/LevelScreen.h"

#include <algorithm>

#include "economy/ads/RewardedAds.h"
#include "platform/core/Log.h"
#include "platform/core/input/InputRouter.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/time/TimerService.h"
#include "platform/core/widgets/Text.h"
#include "play/FirstLevelCoach.h"
#include "play/LandTheme.h"
#include "play/StoryChapters.h"
#include "play/effects/ComboPraise.h"
#include "play/effects/FrameAnimation.h"
#include "puzzle/controller/LevelSaveData.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/controller/Utf16.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/screen/CoinController.h"
#include "puzzle/wheel/LetterWheel.h"
#include "puzzle/wheel/SelectedLetters.h"
#include "rules/DailyPuzzleRules.h"
#include "rules/Grants.h"
#include "state/Develop.h"
#include "state/Util.h"
#include "ui/ConfirmPanel.h"
#include "ui/LabelText.h"
#include "ui/SoundManager.h"
#include "ui/WalletBar.h"
#include "ui/toast/Toast.h"

namespace lollan {
namespace {

void playSound(const Component& from, const char* id, bool isStopOther) {
    if (SoundManager* sound = soundOf(from)) sound->PlaySound(id, isStopOther);
}

void setText(Text* text, int value) {
    if (text) text->setText(std::to_string(value));
}

}  // namespace

// ---------------------------------------------------------------- scene

const ComponentFields<LevelScreen>& LevelScreen::fields() {
    // Built once, on the first call. The strings are keys, and some differ from the member they
    // fill, such as "pasueBtn" for pauseBtn and "gameController" for puzzleController, so renaming
    // a member must leave its key alone.
    static const ComponentFields<LevelScreen> list([](auto& f) {
        f.node("backBtn", &LevelScreen::backBtn);
        f.node("pasueBtn", &LevelScreen::pauseBtn);
        listWalletBar(f);
        f.node("HPmov", &LevelScreen::HPmov);
        f.node("timePropBtn", &LevelScreen::timePropBtn);
        f.node("numberPropBtn", &LevelScreen::numberPropBtn);
        f.component("title", &LevelScreen::title);
        f.component("adHelp", &LevelScreen::adHelp);
        f.component("countDown", &LevelScreen::countDown);
        f.node("countDownSlider", &LevelScreen::countDownSlider);
        f.component("timeProp_txt", &LevelScreen::timeProp_txt);
        f.component("numberProp_txt", &LevelScreen::numberProp_txt);
        f.node("timeProp_common", &LevelScreen::timeProp_common);
        f.node("numberProp_common", &LevelScreen::numberProp_common);
        f.node("timeProp_buy", &LevelScreen::timeProp_buy);
        f.node("numberProp_buy", &LevelScreen::numberProp_buy);
        f.node("processTimeMov", &LevelScreen::processTimeMov);
        f.node("zsMov", &LevelScreen::zsMov);
        f.component("gameController", &LevelScreen::puzzleController);
        f.component("gameMovie", &LevelScreen::gameMovie);
        f.component("frameRoleAnimation", &LevelScreen::frameRoleAnimation);
        f.component("coinController", &LevelScreen::coinController);
        f.component("tips", &LevelScreen::tips);
        f.component("confirm", &LevelScreen::confirm);
        f.component("coach", &LevelScreen::coach);
        f.value("GAME_TOTAL_TIME", &LevelScreen::GAME_TOTAL_TIME);
        f.node("hideWhilePlaying", &LevelScreen::hideWhilePlaying);
        f.node("coinTarget", &LevelScreen::coinTarget);
        f.node("puzzleScreen", &LevelScreen::puzzleScreen);
    });
    return list;
}

// ---------------------------------------------------------------- the hand-off and the HUD

std::string LevelScreen::titleText(int theme, const std::string& lvName) {
    // Theme 1 with the name "3-2" gives "MAGIC LAND" in #2d5caa followed by " WORD3-2" in white.
    // The check comes before the array access, so a theme that is no land yields just the white
    // part.
    std::string out;
    if (Session::isLand(theme)) {
        const auto t = std::size_t(theme);
        out = std::string("<color=") + LandTheme::titleColors[t] + ">" + LandTheme::landName[t] + "</color>";
    }
    return out + "<color=#FFFFFF> WORD" + lvName + "</color>";
}

void LevelScreen::setTitle() {
    const BaseLvInfo* level = sessionOf(*this).curPlayingLvInfo;
    if (title) title->setText(titleText(record().theme, level ? level->LvName : std::string()));
}

// The common and buy nodes of a prop exclude each other: a count of 2 shows the first, a count of
// 0 the second. timeProp and signProp repeat this for the one prop they spend, so a change here
// belongs there too.
void LevelScreen::updatePropIcons() {
    const BaseInfo& info = record();
    setShown(timeProp_common, info.addTime_Prop > 0);
    setShown(numberProp_common, info.sign_Prop > 0);
    setShown(timeProp_buy, info.addTime_Prop == 0);
    setShown(numberProp_buy, info.sign_Prop == 0);
}

void LevelScreen::refreshHud() {
    const BaseInfo& info = record();
    showWalletBar(info);
    setText(timeProp_txt, info.addTime_Prop);
    setText(numberProp_txt, info.sign_Prop);
    updatePropIcons();
}

void LevelScreen::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    PanelBase::initEnterData(baseInfo, lvList, freeLvList);
    setTitle();
    refreshHud();
}

void LevelScreen::onShow() {
    PanelBase::onShow();
    // This panel lies over the puzzle screen, also after the bare puzzle was brought forward.
    if (puzzleScreen && node() && puzzleScreen->parent() == node()->parent() &&
        puzzleScreen->siblingIndex() > node()->siblingIndex()) {
        puzzleScreen->setSiblingIndex(node()->siblingIndex());
    }
    setTitle();
    if (SoundManager* sound = soundOf(*this)) sound->PlayMusic("Gaming");
    // Only nodes that were active are hidden and remembered, so onHide does not bring up something
    // that was already off. A second show without a hide finds them inactive and adds none twice.
    for (Node* n : hideWhilePlaying) {
        if (n && n->activeSelf()) {
            n->setActive(false);
            hiddenByUs_.push_back(n);
        }
    }
    // Coins fly to this panel's target while it is open. The test for an empty puzzleCoinTarget_
    // keeps a repeated show from saving our own target as the one to restore.
    if (coinController && coinTarget && !puzzleCoinTarget_) {
        puzzleCoinTarget_ = coinController->animateTo;
        coinController->animateTo = coinTarget;
    }
}

// Undoes what onShow borrowed: the hidden nodes come back and the coin controller gets its earlier
// target again. Clearing both memories makes a second hide harmless to them and lets the next show
// record afresh.
void LevelScreen::onHide() {
    // A level left before its first word keeps the coach for the next one.
    if (coach && coach->showing()) coach->end();
    // Time_count leaves the clock alone while this is true, so a hold must not outlive the level
    // that set it.
    coachHolds_ = false;
    for (Node* n : hiddenByUs_) n->setActive(true);
    hiddenByUs_.clear();
    if (coinController && puzzleCoinTarget_) coinController->animateTo = puzzleCoinTarget_;
    puzzleCoinTarget_ = nullptr;
    // The puzzle screen belongs to the level screen: leaving the level leaves it too.
    if (puzzleScreen) puzzleScreen->setActive(false);
}

void LevelScreen::start() {
    bindButtons();
    installHooks();
    listenToComfort();
}

void LevelScreen::installHooks() {
    if (puzzleController) {
        // The controller's completion is only a request: gameCompleteHandle checks the state and
        // the board itself before it counts a win.
        puzzleController->completeHandle = life_.guard([this](const void* obj) { gameCompleteHandle(obj); });
        puzzleController->comboBroken = life_.guard([this] { reduceTime(); });
        // Combos count only while the level runs, otherwise a late one would raise the counter
        // that gameCompleteHandle has just set to zero.
        puzzleController->AddCombo = life_.guard([this] {
            if (gameMovie && state_ == LevelState::Running) gameMovie->addCombo();
        });
        // The event goes out only for a running level, while the animation and the end of the
        // coach follow every found word that is reported.
        puzzleController->foundWord = life_.guard([this](int found, int total) {
            if (state_ == LevelState::Running) sessionOf(*this).events.invoke(GameEvent{GameEvent::Kind::WordFound});
            if (frameRoleAnimation) frameRoleAnimation->foundWord(found, total);
            endCoach();
        });
    }
    if (coinController) coinController->getCoinReward = life_.guard([this] { getCoinReward(); });
}

// The flag alone makes heldBy() non-empty, so the countdown stands still from here on, whatever
// the panel covers. startGame clears it for a new level.
void LevelScreen::openOverLevel(const char* panel) {
    record().isPausing = true;
    showPanel(panel);
}

void LevelScreen::bindButtons() {
    using Action = Develop::Action;
    if (backBtn) Develop::AddEventTrigger(*backBtn, Action([this] { askToLeave(); }));
    if (pauseBtn) {
        Develop::AddEventTrigger(*pauseBtn, Action([this] {
            openOverLevel(nodes::pause);
            playClick();
        }));
    }
    if (HP) {
        Develop::AddEventTrigger(*HP, Action([this] {
            openOverLevel(nodes::lives);
            playClick();
        }));
    }
    if (Diamond) {
        Develop::AddEventTrigger(*Diamond, Action([this] {
            openOverLevel(nodes::store);
            playClick();
        }));
    }
    if (timePropBtn) {
        Develop::AddEventTrigger(*timePropBtn, Action([this] {
            logOf(*this).info("时间道具点击.....");
            // The sound answers the press itself. It plays before timeProp() decides, so it is
            // also heard when the prop is kept or offered for sale.
            playSound(*this, "addtime", true);
            timeProp();
        }));
    }
    if (numberPropBtn) {
        Develop::AddEventTrigger(*numberPropBtn, Action([this] {
            playSound(*this, "addsign", true);
            logOf(*this).info("次数加成道具点击.....");
            signProp();
        }));
    }
}

// running() is also false once the board is complete, so the question is put only while words are
// still missing. Without a confirm panel the level is left at once.
void LevelScreen::askToLeave() {
    // The life went at the start: leaving a running level must not cost it unnoticed.
    if (!running() || !confirm) {
        backToMap();
        return;
    }
    playClick();
    confirm->ask({"Leave the level?", "Your life is spent.", "LEAVE", "STAY"}, life_.guard([this] { backToMap(); }));
}

// Spends nothing itself: the purchase happens in the callback handed to the confirm panel. Without
// that panel the player is sent to the store instead.
void LevelScreen::offerProp(rules::PropKind kind) {
    if (!confirm) {
        openOverLevel(nodes::store);
        return;
    }
    const rules::PropPrice& price = rules::propPrice(kind);
    const std::string message =
        "One for " + rules::propPriceLabel(kind) + " diamonds?\nYou have " + std::to_string(record().diamond) + ".";
    confirm->ask({price.title, message, "BUY", "CANCEL"}, life_.guard([this, kind] { buyProp(kind); }));
}

// Called from the confirm panel's callback, so the record is read again here and not carried over
// from the offer. A purchase only adds to the stock: neither timeProp nor signProp is called, and
// the player presses the prop button again to use it.
void LevelScreen::buyProp(rules::PropKind kind) {
    BaseInfo& info = record();
    if (rules::buyProp(info, kind) == rules::PropPurchase::TooFewDiamonds) {
        if (tips) tips->showTips("Not enough diamonds!", false);
        openOverLevel(nodes::store);
        return;
    }
    refreshHud();
    saveBaseInfo(info);
    if (tips) tips->showTips(rules::propPrice(kind).title, true);
}

// Ends the level without a result. Only Running becomes Left, so a level already Won or Lost keeps
// that state, and gameCompleteHandle then ignores a completion that arrives afterwards.
void LevelScreen::backToMap() {
    context().timers->cancel(kCountdownTimer);
    if (state_ == LevelState::Running) state_ = LevelState::Left;
    hideSelf();
    // The start overlay belongs to the level: leaving in its first seconds takes it along.
    hidePanel(nodes::levelStart);
    const BaseLvInfo* level = sessionOf(*this).curPlayingLvInfo;
    // With no level record the mode is -1, which matches no branch: this panel closes and no map
    // is opened.
    const int mode = level ? level->mode : -1;
    if (mode == 0) showPanel(nodes::storyMap);
    else if (mode == 1) showPanel(nodes::freeList);
    else if (mode == BaseLvInfo::kDailyMode) showPanel(nodes::dailyPuzzle);
    playBack();
}

// ---------------------------------------------------------------- the level

bool LevelScreen::running() const { return state_ == LevelState::Running && !boardComplete(); }

// Judges by the words marked found in the save data, not by state_, so it can be true before the
// completion callback arrives. An empty word list counts as not complete; without that test the
// loop would find nothing missing and report a finished board.
bool LevelScreen::boardComplete() const {
    if (!puzzleController || !puzzleController->CurrentActiveLevel) return false;
    const ActiveLevel& level = *puzzleController->CurrentActiveLevel;
    if (!level.levelData || !level.levelSaveData || level.levelData->Words().empty()) return false;
    for (const WordData& w : level.levelData->Words()) {
        if (!level.levelSaveData->IsFound(w.Word)) return false;
    }
    return true;
}

bool LevelScreen::daily() const {
    const BaseLvInfo* level = sessionOf(*this).curPlayingLvInfo;
    return level && level->mode == BaseLvInfo::kDailyMode;
}

// Counts the hint flags set in the puzzle's own record: {true, false, true} for one word and
// {false, true} for another give 3. This is not helpsUsed_, which counts hint props spent through
// signProp since startGame.
int LevelScreen::hintsTaken() const {
    if (!puzzleController || !puzzleController->CurrentActiveLevel ||
        !puzzleController->CurrentActiveLevel->levelSaveData)
        return 0;
    int hints = 0;
    for (const auto& [word, flags] : puzzleController->CurrentActiveLevel->levelSaveData->hintIndicesUsed)
        hints += int(std::count(flags.begin(), flags.end(), true));
    return hints;
}

void LevelScreen::showCountdown() {
    // The daily's clock counts up: the bar stays full and the text is the time taken.
    if (daily()) {
        if (countDownSlider) countDownSlider->setWidth(kSliderWidth);
        if (countDown) countDown->setText(Util::GetTime(curGameTime));
        return;
    }
    if (countDownSlider) {
        // The width is the share of time left: with a total of 120 and 30 left the bar is a
        // quarter of kSliderWidth. The casts to float keep the fraction.
        const float width = kSliderWidth / float(GAME_TOTAL_TIME) * float(curGameTime);
        countDownSlider->setWidth(width);
    }
    if (countDown) countDown->setText(Util::GetTime(curGameTime));
}

// Sets up a fresh run from the active puzzle. The early return comes before anything is changed,
// so a missing puzzle costs no life and starts no timer.
void LevelScreen::startGame() {
    const ActiveLevel* level =
        puzzleController && puzzleController->CurrentActiveLevel ? &*puzzleController->CurrentActiveLevel : nullptr;
    if (!level || !level->levelData) {
        logOf(*this).error("Ca_Gaming: no puzzle level is running; the level does not start");
        return;
    }
    // Counted in UTF-16 units and not in bytes, so that a letter taking several bytes in the
    // string does not inflate the time budget.
    const int letters = int(toUtf16(level->levelData->Letters()).size());
    const int words = int(level->levelData->Words().size());
    baseBudget_ = budgetFor(letters, words);
    helpsUsed_ = 0;
    timeMode_ = sessionOf(*this).access().time;
    GAME_TOTAL_TIME = budgetUnder(timeMode_);
    // The daily clock measures time taken and begins at 0; the other modes begin with the full
    // budget and count down.
    curGameTime = daily() ? 0 : GAME_TOTAL_TIME;
    record().isPausing = false;
    if (gameMovie) gameMovie->comboNum = 0;
    TimerService& timers = *context().timers;
    // A timer left over from an earlier run is stopped first, so that one tick per second reaches
    // Time_count.
    timers.cancel(kCountdownTimer);
    timers.start(kCountdownTimer, 1.0, life_.guard([this] { Time_count(); }));
    // Must be set before the first tick, because Time_count cancels its own timer in any other
    // state.
    state_ = LevelState::Running;
    showCountdown();
    applyComfort(sessionOf(*this).access());
    // The daily puzzle costs no life.
    if (!daily()) firstReduceHP();
    startCoach();
    sayLevelStart();
}

// Expects at least one life: hp is lowered without a test, and the check is left to whoever enters
// the level.
void LevelScreen::firstReduceHP() {
    BaseInfo& info = record();
    info.hp -= 1;
    restart(HPmov);
    setText(HP_txt, info.hp);
    saveBaseInfo(info);
}

// One step of the clock, called by the timer and directly by reduceTime. It stops its own timer
// when the level is over, and it is the one place here where a level becomes Lost.
void LevelScreen::Time_count() {
    if (state_ != LevelState::Running) {
        context().timers->cancel(kCountdownTimer);
        return;
    }
    // The board is done and its completion is on the way: the clock stands still.
    if (boardComplete() || coachHolds_) return;
    const bool shown = node() && node()->activeInHierarchy();
    // The daily puzzle's clock counts up, whatever the time mode: its result shows the time.
    if (daily()) {
        if (shown && heldBy().empty()) {
            ++curGameTime;
            showCountdown();
        }
        return;
    }
    if (untimed()) return;
    // Time is taken only while the panel is visible and nothing holds the clock. A time already at
    // 0, as after a penalty, skips this block and goes straight to the loss below.
    if (shown && curGameTime > 0 && countDown && countDownSlider && heldBy().empty()) {
        --curGameTime;
        showCountdown();
        // Going from 11 to 10 plays the first warning and 2 to 1 the last. At 0 there is no
        // warning, since the same call goes on to the time-out.
        if (curGameTime >= 1 && curGameTime <= 10) playSound(*this, "leftTime", true);
    }
    if (curGameTime > 0) return;
    logOf(*this).info("<------游戏结束");
    context().timers->cancel(kCountdownTimer);
    // The state changes before the swipe is dropped and the panel opens, so a completion arriving
    // from then on is turned away by gameCompleteHandle.
    state_ = LevelState::Lost;
    dropSwipe();
    showPanel(nodes::levelTimeOut);
}

// Tells why the clock stands, or returns an empty string when it may run. The callers only test
// for emptiness, while the automation dump prints the reason, so the order of the checks decides
// which of several reasons is named.
std::string LevelScreen::heldBy() const {
    if (background_) return "background";
    if (adHelp && adHelp->adShowing()) return "ad";
    // Panels are drawn in their order under the canvas: any shown after this one covers
    // it, but for toasts and the level's own start overlay (the countdown starts with it).
    if (const Node* self = node(); self && self->parent()) {
        bool above = false;
        const Node* cover = nullptr;
        // Only siblings after this node count. The loop does not stop at the first match, so with
        // panels A and then B shown above, the name returned is B, the topmost.
        for (const auto& sibling : self->parent()->children()) {
            if (sibling.get() == self) above = true;
            else if (above && sibling->activeSelf() && sibling->name() != nodes::levelStart &&
                     !sibling->getComponent<Toast>())
                cover = sibling.get();
        }
        if (cover) return cover->name();
    }
    if (record().isPausing) return "isPausing";
    return "";
}

// The penalty for a broken combo. In the untimed mode and in the daily puzzle it resets the combo
// but touches no clock.
void LevelScreen::reduceTime() {
    if (!running()) return;
    playSound(*this, "linkFail", true);
    restart(processTimeMov);
    if (gameMovie) gameMovie->comboNum = 0;
    if (untimed() || daily()) return;
    curGameTime = rules::afterWrongWord(curGameTime);
    // Called so that the new time is shown at once and a time of 0 loses the level without waiting
    // for the timer. When the clock is not held this also takes the ordinary second: 20 after the
    // penalty shows as 19.
    Time_count();
}

// Each reason to refuse is tested before the stock is touched: level over, daily puzzle, no prop
// left, clock already full. Only then are the prop and the time changed together and saved.
void LevelScreen::timeProp() {
    if (!running()) return;
    if (daily()) {
        logOf(*this).info("time prop: the daily puzzle has no countdown; the prop is kept");
        return;
    }
    BaseInfo& info = record();
    if (info.addTime_Prop <= 0) {
        offerProp(rules::PropKind::Time);
        return;
    }
    // Spent only when it adds time: a full clock keeps the prop.
    if (rules::afterTimeProp(curGameTime, GAME_TOTAL_TIME) <= curGameTime) {
        logOf(*this).info("time prop: the clock is full; the prop is kept");
        if (tips) tips->showTips("The clock is full!", false);
        return;
    }
    --info.addTime_Prop;
    setShown(timeProp_common, info.addTime_Prop > 0);
    setShown(timeProp_buy, info.addTime_Prop == 0);
    setText(timeProp_txt, info.addTime_Prop);
    // The same rule and inputs as in the check above, so the time surely grows. The bar and the
    // text are not redrawn here; the next counted tick does it.
    curGameTime = rules::afterTimeProp(curGameTime, GAME_TOTAL_TIME);
    saveBaseInfo(info);
    sessionOf(*this).events.invoke(GameEvent{GameEvent::Kind::TimePropUsed});
}

// Unlike the time prop, this one also works in the daily puzzle, where the hints taken decide the
// stars.
void LevelScreen::signProp() {
    if (!running()) return;
    BaseInfo& info = record();
    if (info.sign_Prop <= 0) {
        offerProp(rules::PropKind::Hint);
        return;
    }
    // Spent only on a hint that shows something: a word with a letter still to reveal.
    const ActiveLevel* level =
        puzzleController && puzzleController->CurrentActiveLevel ? &*puzzleController->CurrentActiveLevel : nullptr;
    // An index of 0 or more means the word still has a letter to reveal. Once one such word is
    // found, the || no longer calls GetHintIndex for the rest.
    bool reveals = false;
    if (level && level->levelData) {
        for (const WordData& w : level->levelData->Words())
            reveals = reveals || puzzleController->GetHintIndex(*level, w) >= 0;
    }
    if (!reveals) {
        logOf(*this).info("hint prop: nothing is left to reveal; the prop is kept");
        return;
    }
    --info.sign_Prop;
    setShown(numberProp_common, info.sign_Prop > 0);
    setShown(numberProp_buy, info.sign_Prop == 0);
    setText(numberProp_txt, info.sign_Prop);
    puzzleController->ShowHint();
    // In the untimed mode getCompleteStars rates the level by this number.
    ++helpsUsed_;
    saveBaseInfo(info);
    sessionOf(*this).events.invoke(GameEvent{GameEvent::Kind::HintUsed});
}

int LevelScreen::budgetFor(int letters, int words) { return rules::levelBudget(letters, words); }

int LevelScreen::starsFor(int total, int left) { return rules::starsFor(total, left); }

// Without a countdown there is no time left to rate, so the helps used decide the stars. The daily
// puzzle does not come here; gameCompleteHandle rates it by hints taken.
int LevelScreen::getCompleteStars() const {
    if (untimed()) return rules::starsForHelp(helpsUsed_);
    return starsFor(GAME_TOTAL_TIME, curGameTime);
}

// Turns a completed board into a win exactly once per run: the state leaves Running at the start,
// so a repeated call is only logged. The stars are then written, the win is announced and the
// result panel opens, in that order.
void LevelScreen::gameCompleteHandle(const void* /*obj*/) {
    if (state_ != LevelState::Running || !boardComplete()) {
        logOf(*this).info("Ca_Gaming: a completion for a level that is over, or not this one, changes nothing");
        return;
    }
    state_ = LevelState::Won;
    context().timers->cancel(kCountdownTimer);
    dropSwipe();
    BaseLvInfo* level = sessionOf(*this).curPlayingLvInfo;
    // Reads the stars from the level record when it is called, so it must run after lvStar has
    // been set. A missing record sends mode 0, an empty name and 0 stars.
    const auto tellWon = [this, level] {
        GameEvent won{GameEvent::Kind::LevelWon};
        won.mode = level ? level->mode : 0;
        won.level = level ? level->LvName : std::string();
        won.stars = level ? level->lvStar : 0;
        won.hints = hintsTaken();
        const ActiveLevel* active =
            puzzleController && puzzleController->CurrentActiveLevel ? &*puzzleController->CurrentActiveLevel : nullptr;
        won.bonusWords = active && active->levelSaveData ? active->levelSaveData->extraWords : 0;
        sessionOf(*this).events.invoke(won);
    };
    if (daily()) {
        // No null check is needed: daily() is true only when the session has a level record.
        level->lvStar = rules::dailyStars(hintsTaken());
        tellWon();
        record().isPausing = true;
        if (gameMovie) {
            gameMovie->comboNum = 0;
            gameMovie->hideAllLabels();
        }
        showPanel(nodes::dailyResult);
        return;
    }
    const int stars = getCompleteStars();
    if (level) {
        storeResult(stars);
        // The record being played gets the stars as well, even when storeResult found no matching
        // list entry, because the win event reads them from it.
        level->lvStar = stars;
    } else {
        logOf(*this).error("Ca_Gaming: the level won has no level record; no stars are stored");
    }
    logOf(*this).info("当前游戏结束,获得关卡奖励!");
    record().isPausing = true;
    if (gameMovie) {
        gameMovie->comboNum = 0;
        gameMovie->hideAllLabels();
    }
    tellWon();
    showPanel(nodes::levelResult);
}

// Needs a current level, which gameCompleteHandle checks before calling. The three special names
// go to the story list whatever their mode; a mode other than 0 or 1 stores nothing.
void LevelScreen::storeResult(int stars) {
    const BaseLvInfo& level = *sessionOf(*this).curPlayingLvInfo;
    const std::string& name = level.LvName;
    if (name == "STORY1" || name == "STORY2" || name == "BOSS" || level.mode == 0) {
        storeStoryResult(name, stars);
    } else if (level.mode == 1) {
        storeFreeResult(level, stars);
    }
}

// Handles two kinds of names. STORY1, STORY2 and BOSS have fixed entries in the chapter list,
// while all others must read as chapter-level and are looked up by those numbers.
void LevelScreen::storeStoryResult(const std::string& name, int stars) {
    StoryLvList* list = _lvList;
    struct Special {
        const char* name;
        std::size_t entry;
        int next;  // the chapter entry whose first level follows; -1 none
    };
    // Winning STORY1 leads on to the first level of entry 3, STORY2 to that of entry 9. BOSS has
    // -1 and leaves nextPlayingLvInfo as it was.
    for (const Special& sp : {Special{"STORY1", story::kStory1Entry, 3}, Special{"STORY2", story::kStory2Entry, 9},
                              Special{"BOSS", story::kBossEntry, -1}}) {
        if (name != sp.name) continue;
        BaseLvInfo* here = story::firstLevelOf(list, sp.entry);
        if (!here) {
            logOf(*this).error("level " + name + ": the chapter list has no entry " + std::to_string(sp.entry) +
                               " with a level; its stars are not stored");
            return;
        }
        here->lvStar = stars;
        if (sp.next >= 0) {
            if (BaseLvInfo* next = story::firstLevelOf(list, std::size_t(sp.next)))
                sessionOf(*this).nextPlayingLvInfo = next;
            else
                logOf(*this).error("level " + name + ": the chapter list has no entry " + std::to_string(sp.next) +
                                   " to go on to");
        }
        saveStoryLvList(*list);
        return;
    }
    int chapter = 0, number = 0;
    if (!story::chapterAndLevel(name, chapter, number)) {
        logOf(*this).error("story level \"" + name + "\" is not named chapter-level; its stars are not stored");
        return;
    }
    // Names count from 1 and the list from 0: "3-2" becomes chapter index 2 and level index 1. A 0
    // in the name wraps to a huge unsigned value, which the bounds check below rejects.
    const auto c = std::size_t(chapter - 1), l = std::size_t(number - 1);
    if (!list || c >= list->size() || l >= (*list)[c].Group.size()) {
        logOf(*this).error("story level " + name + " is not in the chapter list; its stars are not stored");
        return;
    }
    (*list)[c].Group[l].lvStar = stars;
    saveStoryLvList(*list);
}

// Stores the stars of a free level and unlocks the one after it. ItemIdx and GroupIdx count from 1
// but index counts from 0, hence the uneven subtraction in the lookup.
void LevelScreen::storeFreeResult(const BaseLvInfo& level, int stars) {
    FreeLvList* list = _freeLvList;
    auto groupAt = [list](int module, int group) -> BaseFreeGroupInfo* {
        // Negative values are refused before the cast, and a bad position gives null, which
        // levelIn accepts. That lets the two lookups be chained without checks in between.
        if (!list || module < 0 || std::size_t(module) >= list->size()) return nullptr;
        auto& groups = (*list)[std::size_t(module)].Group;
        if (group < 0 || std::size_t(group) >= groups.size()) return nullptr;
        return &groups[std::size_t(group)];
    };
    auto levelIn = [](BaseFreeGroupInfo* group, int index) -> BaseLvInfo* {
        if (!group || index < 0 || std::size_t(index) >= group->levelList.size()) return nullptr;
        return &group->levelList[std::size_t(index)];
    };
    const int I = level.ItemIdx, G = level.GroupIdx, X = level.index;
    BaseLvInfo* here = levelIn(groupAt(I - 1, G - 1), X);
    if (!here) {
        logOf(*this).error("free level " + level.LvName + " (module " + std::to_string(I) + ", group " +
                           std::to_string(G) + ", level " + std::to_string(X) +
                           ") is not in the module list; its stars are not stored");
        return;
    }
    here->lvStar = stars;
    // Finds the next position, taking four levels to a group and three groups to a module. For
    // module 1, group 2, level index 1 it is index 2 of the same group.
    int module = I - 1, group = G - 1, index = X >= 3 ? X : X + 1;
    if (G == 3 && X == 3) {
        module = I;
        group = 0;
        index = 0;
    } else if (G < 3 && X == 3) {
        // The same shift for groups: after level index 3 of group 2, G is the zero-based index of
        // the third group.
        group = G;
        index = 0;
    }
    BaseFreeGroupInfo* nextGroup = groupAt(module, group);
    if (BaseLvInfo* next = levelIn(nextGroup, index)) {
        // The group is opened along with its level, as the next level may be the first of a group
        // that is still locked.
        nextGroup->isLock = false;
        next->isLock = false;
        sessionOf(*this).nextPlayingLvInfo = next;
    } else {
        logOf(*this).info("free level " + level.LvName + " is the last one; nothing more is unlocked");
        // Cleared so that the level set by an earlier win is not taken for the one after this.
        sessionOf(*this).nextPlayingLvInfo = nullptr;
    }
    // Saved in both cases, because the stars changed even when nothing was unlocked.
    saveFreeLvList(*list);
}

void LevelScreen::getCoinReward() {
    BaseInfo& info = record();
    rules::grantDiamonds(info, rules::kDiamondsPerCoin);
    saveBaseInfo(info);
}

// Switching off and on again replays an effect that starts when its node becomes active; setting
// an active node active would change nothing.
void LevelScreen::restart(Node* effect) {
    if (!effect) return;
    effect->setActive(false);
    effect->setActive(true);
}

void LevelScreen::showZsMov(int num) {
    if (!zsMov) return;
    setLabelAt(zsMov, nodes::reduceHP, std::to_string(num));
    restart(zsMov);
}

void LevelScreen::dropSwipe() {
    // A finger still on the wheel when the level ends lifts without its word being judged.
    LetterWheel* wheel = puzzleController ? puzzleController->letterWheel : nullptr;
    InputRouter* input = scene() ? context().input : nullptr;
    // Nothing is cancelled unless a selection is in progress, so a press elsewhere on the screen
    // is left alone.
    if (!wheel || !input || wheel->state != LetterWheel::State::Selecting) return;
    // The handler is taken away while the pointer is cancelled and put back afterwards, so the
    // next level judges words as before. The explicit nullptr is needed because a moved-from
    // function object is not guaranteed to be empty.
    auto judge = std::move(wheel->OnWordSelected);
    wheel->OnWordSelected = nullptr;
    input->pointerCancel(0);
    wheel->OnWordSelected = std::move(judge);
    if (puzzleController->selectedLetters) puzzleController->selectedLetters->SetAlreadyFound();
}

// ---------------------------------------------------------------- automation

const char* LevelScreen::stateName(LevelState state) {
    // There is no default branch, so a compiler can warn when a new state is added without a name.
    switch (state) {
        case LevelState::Running: return "running";
        case LevelState::Won: return "won";
        case LevelState::Lost: return "lost";
        case LevelState::Left: return "left";
        case LevelState::None: break;
    }
    return "none";
}

void LevelScreen::registerAutomation(AutomationRegistry& registry) {
    registry.addDumpSection("level", [this] {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        const BaseLvInfo* level = sessionOf(*this).curPlayingLvInfo;
        // Without a current level these three entries are JSON null, so the keys are present in
        // every dump.
        out["LvName"] = level ? nlohmann::ordered_json(level->LvName) : nlohmann::ordered_json();
        out["mode"] = level ? nlohmann::ordered_json(level->mode) : nlohmann::ordered_json();
        out["lvStar"] = level ? nlohmann::ordered_json(level->lvStar) : nlohmann::ordered_json();
        out["curGameTime"] = curGameTime;
        out["GAME_TOTAL_TIME"] = GAME_TOTAL_TIME;
        out["isPausing"] = record().isPausing;
        out["held"] = heldBy();
        out["combo"] = gameMovie ? gameMovie->comboNum : 0;
        out["state"] = stateName(state_);
        return out;
    });
}

}  // namespace lollan

// Statistics and achievements counted from the game's events: the counters each event
// moves, each achievement granted once with its diamonds and announced, the grant and
// the mark stored together, and stores from before them (or damaged ones) read as zero.
#include <gtest/gtest.h>

#include <set>

#include "rewards/AchievementKeeper.h"
#include "rules/Achievements.h"
#include "state/PlayStats.h"
#include "state/StateFixture.h"
#include "state/StoredKeys.h"

namespace lollan {
namespace {

using Kind = GameEvent::Kind;

// The default level is an ordinary one; a boss win has to pass "BOSS" as its level.
GameEvent won(int mode, int stars, int hints, int bonus = 0, const std::string& level = "1-1") {
    GameEvent e{Kind::LevelWon};
    e.mode = mode;
    e.stars = stars;
    e.hints = hints;
    e.bonusWords = bonus;
    e.level = level;
    return e;
}

GameEvent daily(int seconds, int streak) {
    GameEvent e{Kind::DailyWon};
    e.seconds = seconds;
    e.streak = streak;
    return e;
}

TEST(PlayStats, EachEventMovesItsCounters) {
    // One object takes the whole list in turn, so the expected numbers below are sums and bests
    // over all eleven events.
    PlayStats s;
    for (const GameEvent& e : {GameEvent{Kind::WordFound}, GameEvent{Kind::WordFound}, GameEvent{Kind::HintUsed},
                               GameEvent{Kind::TimePropUsed}, won(0, 3, 0, 2), won(1, 1, 2, 1), won(2, 2, 1),
                               won(0, 2, 0, 0, "BOSS"), daily(95, 1), daily(70, 2), daily(120, 1)}) {
        s.apply(e);
    }
    EXPECT_EQ(s.words, 2);
    // Only the HintUsed event counts here. The hints carried by the won levels, 2 and 1, decide
    // the no-hint wins instead.
    EXPECT_EQ(s.hints, 1);
    EXPECT_EQ(s.timeProps, 1);
    // The index is the mode. The boss was won in mode 0 and counts there too.
    EXPECT_EQ(s.levelsWon[0], 2);
    EXPECT_EQ(s.levelsWon[1], 1);
    EXPECT_EQ(s.levelsWon[2], 1);
    // 3 + 1 + 2 + 2 stars from the four wins.
    EXPECT_EQ(s.stars, 8);
    EXPECT_EQ(s.bonusWords, 3);
    EXPECT_EQ(s.noHintWins, 2);
    EXPECT_EQ(s.perfectWins, 1);
    EXPECT_EQ(s.bossWins, 1);
    EXPECT_EQ(s.dailyWins, 3);
    // The shortest of 95, 70 and 120 is kept, and below it the longest streak, although the last
    // event brought a streak of 1.
    EXPECT_EQ(s.bestDailySeconds, 70);
    EXPECT_EQ(s.bestStreak, 2);
    // Writing and reading back must lose nothing, the list of earned marks included.
    EXPECT_EQ(PlayStats::read(s.text()), s);
}

// The texts are empty, not JSON, JSON of the wrong type, and an object whose fields have wrong
// types or negative counts. None may throw.
TEST(PlayStats, DamagedOrMissingEntriesReadAsZero) {
    for (const char* text :
         {"", "nope", "[]", R"({"words":-3,"stars":"x","levelsWon":[1,-2],"earned":[1,"boss","boss"]})"}) {
        SCOPED_TRACE(text);
        const PlayStats s = PlayStats::read(text);
        EXPECT_EQ(s.words, 0);
        EXPECT_EQ(s.stars, 0);
        EXPECT_EQ(s.levelsWon[1], 0);
        // Of the marks 1, "boss", "boss" the number is dropped and the repeat is merged, which
        // leaves one.
        EXPECT_LE(s.earned.size(), 1u);
    }
    EXPECT_EQ(PlayStats::read(R"({"earned":[1,"boss","boss"]})").earned, std::vector<std::string>{"boss"});
}

TEST(AchievementTable, TwentyDistinctGoalsEachReachableAndPaid) {
    const auto& all = rules::achievements();
    EXPECT_EQ(all.size(), 20u);
    std::set<std::string> ids;
    for (const auto& a : all) {
        EXPECT_TRUE(ids.insert(a.id).second) << a.id;
        EXPECT_GT(a.target, 0) << a.id;
        EXPECT_GT(a.diamonds, 0) << a.id;
        // Together with a target above zero this means that a fresh player starts short of every
        // goal.
        EXPECT_EQ(a.progress(PlayStats{}), 0) << a.id << " is reached before anything is played";
    }
}

// Collects the announcements in order. The callback holds the fixture's own address, so the
// fixture must stay where it was built.
struct Keeper : lollan::testing::StateFixture {
    std::vector<std::string> said;
    std::function<void(const std::string&)> announce = [this](const std::string& t) { said.push_back(t); };
};

TEST_F(Keeper, AnAchievementIsGrantedOnceAndItsMarkIsStoredWithTheDiamonds) {
    boot();
    // Amounts are compared with the starting balance, so the test does not depend on what a new
    // player is given.
    const int before = session.baseInfo->diamond;
    // A first level won with three stars and no hint: three goals at once.
    EXPECT_TRUE(countEvent(session, won(0, 3, 0), announce));
    EXPECT_EQ(said, (std::vector<std::string>{"Achievement: First Steps +20", "Achievement: On My Own +20",
                                              "Achievement: Three Stars +20"}));
    EXPECT_EQ(session.baseInfo->diamond, before + 60);
    // What the store holds on disk: the diamonds and the marks, written together.
    const auto saved = storedSaveData();
    EXPECT_EQ(saved["BASEINFO"]["diamond"], before + 60);
    // read takes text, so the stored entry is turned back into text first.
    EXPECT_EQ(PlayStats::read(saved[stored::playStats].dump()).earned,
              (std::vector<std::string>{"first_level", "no_hints", "perfect"}));
    // The same again earns nothing more.
    said.clear();
    // The result says whether something was granted. The event is still counted when it is false,
    // as the total of 2 won levels below shows.
    EXPECT_FALSE(countEvent(session, won(0, 3, 0), announce));
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(session.baseInfo->diamond, before + 60);
    EXPECT_EQ(PlayStats::load(session.store()).totalLevelsWon(), 2);
}

TEST_F(Keeper, StreakGoalsComeFromTheDailysEventsAndTheListenerCounts) {
    boot();
    keepAchievementsOnEvents(session, announce);
    // The first event reaches the daily goal and the seventh the week's streak. At 90 seconds none
    // of them is quick enough for the fast goal.
    for (int day = 1; day <= 7; ++day) session.events.invoke(daily(90, day));
    EXPECT_EQ(said, (std::vector<std::string>{"Achievement: Daily Player +20", "Achievement: Week Streak +100"}));
    const PlayStats s = PlayStats::load(session.store());
    EXPECT_TRUE(s.hasEarned("streak_7"));
    EXPECT_FALSE(s.hasEarned("streak_30"));
    EXPECT_FALSE(s.hasEarned("daily_fast"));
    // 45 seconds reaches the fast goal. The streak of 8 pays nothing again.
    session.events.invoke(daily(45, 8));
    EXPECT_EQ(said.back(), "Achievement: Quick Thinker +50");
}

TEST_F(Keeper, AStoreFromBeforeTheStatisticsLoadsUnchanged) {
    // Written before boot, so that the session starts from it. BASEINFO is itself JSON kept as a
    // string, and there is no statistics entry.
    writeSaveData(nlohmann::json{{"BASEINFO", R"({"userID":"dev-1","userName":"Ann","diamond":360})"}}.dump());
    boot();
    EXPECT_EQ(session.baseInfo->diamond, 360);
    EXPECT_EQ(PlayStats::load(session.store()), PlayStats{});
    // One star and one hint rule out the perfect and no-hint goals, so only the first-level goal
    // pays: 360 + 20 = 380.
    EXPECT_TRUE(countEvent(session, won(1, 1, 1), announce));
    EXPECT_EQ(session.baseInfo->diamond, 380) << "first_level";
    EXPECT_EQ(session.baseInfo->userName, "Ann");
}

}  // namespace
}  // namespace lollan

// The first-run screens: the intro clip, the consent and the name entry, from their
// shipped layouts, and the day test they open the daily sign-in with.
#include <gtest/gtest.h>

#include <regex>

#include "net/GameServerApi.h"
#include "platform/core/Log.h"
#include "platform/core/widgets/InputField.h"
#include "support/Blns.h"
#include "ui/FrontDoorFixture.h"
#include "ui/PlayerName.h"
#include "ui/intro/ConsentPanel.h"
#include "ui/intro/IntroPanel.h"
#include "ui/intro/MainScreenEntry.h"
#include "ui/intro/NameEntry.h"

namespace lollan {
namespace {

using testing::FrontDoorFixture;

// What counts is the calendar date, not the hours gone by. 23:00 to 00:05 is 65 minutes but
// crosses midnight, so a claim is due; 08:00 to 23:59 is almost sixteen hours on one date, so none
// is. The year counts too, since 1 June to the next 1 June has the same month and day. A record
// with no sign-in yet (0 days) is due even on its own date, while a clock set back to an earlier
// date gives nothing.
TEST(DailyDue, ANewCalendarDateOrNoSignInYetOpensTheDailyPanel) {
    struct Case {
        const char* what;
        LocalDateTime last, today;
        int days;
        bool due;
    };
    const Case cases[] = {
        {"same day", {2026, 12, 23, 8, 0, 0}, {2026, 12, 23, 23, 59, 0}, 3, false},
        {"next day, less than a day later", {2026, 12, 23, 23, 0, 0}, {2026, 12, 24, 0, 5, 0}, 3, true},
        {"31 Dec to 1 Jan", {2026, 12, 31, 12, 0, 0}, {2027, 1, 1, 9, 0, 0}, 3, true},
        {"exactly a year later", {2026, 6, 1, 10, 0, 0}, {2027, 6, 1, 10, 0, 0}, 3, true},
        {"never signed in, same day", {2026, 12, 23, 8, 0, 0}, {2026, 12, 23, 9, 0, 0}, 0, true},
        {"clock set back before the last claim", {2026, 12, 23, 8, 0, 0}, {2026, 12, 21, 9, 0, 0}, 3, false},
    };
    for (const auto& c : cases) {
        BaseInfo info(c.last);
        info.dailyDays = c.days;
        EXPECT_EQ(dailyDue(info, c.today), c.due) << c.what;
    }
}

// The intro comes last in the list and so lies above both menus when it starts. A test sets up the
// record before calling open(), because load() already shows the panels and runs a frame. load()
// also empties the list of started sounds, so soundsStarted() later reports only what the test
// itself caused.
struct Intro : FrontDoorFixture {
    IntroPanel* intro = nullptr;
    void open() {
        load({"Ca_Mode1Menu.json", "Ca_CommonMenu.json", "Ca_StartMovie.json"});
        intro = component<IntroPanel>("Canvas/Ca_StartMovie");
    }
    // Counts whole lines that are equal to `line`, so a test can tell an ending handled twice from
    // one handled once, which a plain contains() could not.
    int count(const LogCapture& log, const std::string& line) {
        int n = 0;
        for (const auto& t : log.texts()) n += t == line;
        return n;
    }
};

TEST_F(Intro, PlaysTheClipWithTheIntroMusic) {
    LogCapture log;
    open();
    EXPECT_EQ(sound->curPlayMusicID, "theme1");
    auto* player = component<VideoPlayer>("Canvas/Ca_StartMovie/VideoPlayer");
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->clip, "video/intro.webm");
}

// Skipping and running out are two separate endings, each with its own log line. This test takes
// the first and then waits past the clip's length to see that the second does not come as well.
TEST_F(Intro, SkippingStopsTheClipAndItsEndNeverFollows) {
    // The days must not be 0 here: a record with no sign-in is due on any date, and the daily
    // panel would open in spite of today's date below.
    session.baseInfo->dailyDays = 2;
    session.baseInfo->lastDailyDay = clock.now();
    LogCapture log;
    open();
    seconds(1);
    tap("Canvas/Ca_StartMovie/skipBtn");
    EXPECT_FALSE(visible("Canvas/Ca_StartMovie"));
    EXPECT_TRUE(visible("Canvas/Ca_CommonMenu"));
    EXPECT_TRUE(visible("Canvas/Ca_Mode1Menu"));
    EXPECT_FALSE(visible("Canvas/Ca_Daily")) << "signed in today already";
    EXPECT_FALSE(component<VideoPlayer>("Canvas/Ca_StartMovie/VideoPlayer")->isPlaying());
    // The mode menu's land music as it opens, and the skip's sound.
    EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"theme5", "back"}));
    // Long past the clip's length: nothing more happens.
    seconds(6);
    // The first line says that the opening animation is over and comes with the skip; the second
    // says that the video has played to its end. One second before the skip and six after it are
    // more than the 5.5 seconds in which the clip ends by itself in the tests below.
    EXPECT_EQ(count(log, "开始动画播放结束!"), 1);
    EXPECT_EQ(count(log, "视频播放完成!!!"), 0);
    EXPECT_FALSE(visible("Canvas/Ca_Daily"));
    // Stricter than being hidden: a panel that was opened and closed again would have counted a
    // hand-off.
    EXPECT_EQ(handOffs("Ca_Daily"), 0);
}

TEST_F(Intro, SkippingOnANewDayOpensTheDailyPanel) {
    // With two days already signed in, only yesterday's date can make the claim due.
    session.baseInfo->dailyDays = 2;
    session.baseInfo->lastDailyDay = clock.now().addDays(-1);
    open();
    tap("Canvas/Ca_StartMovie/skipBtn");
    EXPECT_TRUE(visible("Canvas/Ca_Daily"));
}

// Unlike a skip, the natural end keeps the intro's node active and moves it to the back, with its
// skip button hidden.
TEST_F(Intro, TheClipsEndLeavesItUnderTheMenusAndOpensTheDailyOnlyWhenAClaimIsDue) {
    session.baseInfo->dailyDays = 2;
    session.baseInfo->lastDailyDay = clock.now();
    LogCapture log;
    open();
    // 5.5 seconds are 330 frames of a sixtieth each, enough for the clip to run out.
    seconds(5.5);
    EXPECT_EQ(count(log, "视频播放完成!!!"), 1);
    EXPECT_TRUE(visible("Canvas/Ca_StartMovie"));
    // load() put the intro behind the other nodes in the child list, so finding it first shows
    // that the clip's end moved it.
    EXPECT_EQ(canvas->children().front().get(), intro->node()) << "drawn under every other panel";
    EXPECT_FALSE(visible("Canvas/Ca_StartMovie/skipBtn"));
    EXPECT_TRUE(visible("Canvas/Ca_CommonMenu"));
    EXPECT_FALSE(visible("Canvas/Ca_Daily")) << "signed in today already: nothing to claim";
    EXPECT_EQ(handOffs("Ca_Daily"), 0);
    EXPECT_EQ(count(log, "开始动画播放结束!"), 0);
}

TEST_F(Intro, TheClipsEndOpensTheDailyOnANewDay) {
    session.baseInfo->dailyDays = 2;
    session.baseInfo->lastDailyDay = clock.now().addDays(-1);
    open();
    seconds(5.5);
    EXPECT_TRUE(visible("Canvas/Ca_Daily"));
}

TEST_F(Intro, AReturningPlayerHearsTheIntroThenTheLandsMusicAgain) {
    // As in the shipped scene: the name panel of a returning player opens the menus (and
    // their land's music) under the intro before the intro starts its own.
    session.baseInfo->userName = "Ann";
    load({"Ca_Mode1Menu.json", "Ca_CommonMenu.json", "Ca_SetName.json", "Ca_Accept.json", "Ca_StartMovie.json"});
    EXPECT_TRUE(visible("Canvas/Ca_Mode1Menu"));
    // Both panels start music while loading. The intro's must be the one left playing, so the name
    // panel has to do its part first.
    EXPECT_EQ(sound->curPlayMusicID, "theme1");
    tap("Canvas/Ca_StartMovie/skipBtn");
    EXPECT_EQ(sound->curPlayMusicID, "theme5");
    // Exactly one loop may be left: the intro's has to stop, and the land's must not run twice
    // after being started once before the intro and again after it.
    ASSERT_EQ(sound->loopingAudioSources.size(), 1u);
    EXPECT_EQ(sound->loopingAudioSources[0].soundInfo.id, "theme5");
}

// The consent comes after the name panel in the list, so it covers it until accepted. type()
// empties the field first, so each call gives a whole name instead of adding to the previous one.
struct Naming : FrontDoorFixture {
    NameEntry* setName = nullptr;
    InputField* input = nullptr;
    void open() {
        load({"Ca_Mode1Menu.json", "Ca_CommonMenu.json", "Ca_SetName.json", "Ca_Accept.json"});
        setName = component<NameEntry>("Canvas/Ca_SetName");
        input = component<InputField>("Canvas/Ca_SetName/LoadingUI/inpName");
    }
    void type(const std::string& text) {
        input->setText("");
        input->activate();
        input->typeText(text);
    }
};

TEST_F(Naming, AFirstRunSeesTheConsentThenNamesThemselvesAndGetsTheDeviceId) {
    LogCapture log;
    open();
    EXPECT_TRUE(visible("Canvas/Ca_Accept"));
    EXPECT_TRUE(visible("Canvas/Ca_SetName"));
    EXPECT_FALSE(visible("Canvas/Ca_CommonMenu"));

    tap("Canvas/Ca_Accept//detailBtn");
    EXPECT_TRUE(visible("Canvas/Ca_Accept/privacyPolicy"));
    tap("Canvas/Ca_Accept//detailBackBtn");
    EXPECT_FALSE(visible("Canvas/Ca_Accept/privacyPolicy"));
    // Reading the policy and coming back must not move the keyboard to the name; only accepting
    // does.
    EXPECT_FALSE(input->isFocused());
    tap("Canvas/Ca_Accept//acceptBtn");
    EXPECT_FALSE(visible("Canvas/Ca_Accept"));
    EXPECT_TRUE(input->isFocused()) << "the keyboard goes to the name at once";
    EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"btnClick", "btnClick", "btnClick"}));

    // Nothing, or only spaces, is no name: the panel stays.
    for (const char* typed : {"", "   ", "\xE3\x80\x80"}) {
        // The third string is U+3000, the wide space of CJK text. It takes three bytes in UTF-8,
        // so a check for ASCII spaces alone would let it through as a name.
        type(typed);
        tap("Canvas/Ca_SetName/btnStart");
        EXPECT_TRUE(visible("Canvas/Ca_SetName")) << '"' << typed << '"';
        EXPECT_EQ(session.baseInfo->userName, "");
    }
    // One toast for each of the three refused tries.
    EXPECT_EQ(toasts(), std::vector<std::string>(3, "Please enter a name!"));
    EXPECT_TRUE(log.contains("未填入名字!"));

    type("Ann");
    tap("Canvas/Ca_SetName/btnStart");
    EXPECT_FALSE(visible("Canvas/Ca_SetName"));
    EXPECT_TRUE(visible("Canvas/Ca_CommonMenu"));
    EXPECT_TRUE(visible("Canvas/Ca_Mode1Menu"));
    EXPECT_TRUE(visible("Canvas/Ca_Daily")) << "a first day";
    EXPECT_EQ(storedSaveData()["BASEINFO"]["userName"], "Ann");
    EXPECT_EQ(storedSaveData()["BASEINFO"]["userID"], "device-1");
}

TEST_F(Naming, ADeviceWithoutAnIdGetsARandom32DigitHexIdAndIsTold) {
    // An empty identifier stands for a device that has none to give.
    device.scriptIdentifiers({std::string()});
    open();
    tap("Canvas/Ca_Accept//acceptBtn");
    type("Ann");
    tap("Canvas/Ca_SetName/btnStart");
    step();
    const std::string id = session.baseInfo->userID;
    // regex_match must cover the whole string, so a longer id, a dash or a capital letter fails.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_EQ(toasts(), std::vector<std::string>{"Device id not found!"});
    // The made-up id has to be stored as well, or the player would be somebody else at the next
    // start.
    EXPECT_EQ(storedSaveData()["BASEINFO"]["userID"], id);
}

TEST_F(Naming, AReturningPlayerMovesOnAtOnceAndKeepsTheirId) {
    session.baseInfo->userName = "Ann";
    session.baseInfo->userID = "kept";
    open();
    EXPECT_FALSE(visible("Canvas/Ca_SetName"));
    EXPECT_FALSE(visible("Canvas/Ca_Accept"));
    EXPECT_TRUE(visible("Canvas/Ca_CommonMenu"));
    EXPECT_EQ(session.baseInfo->userID, "kept");
    // With an id on record the device is not even asked for one.
    EXPECT_EQ(device.identifierRequests, 0);
}

TEST(PlayerName, ValidUtf8AndTwentyCharactersAtMost) {
    struct Case {
        std::string typed, name;
    };
    // The limit counts characters, not bytes: 26 letters are cut to 20, while nine bytes of CJK
    // text are three characters and stay whole. Spaces around a name are kept. Bytes that are not
    // valid UTF-8 become U+FFFD: the encoded surrogate gives three of them, one for each byte, but
    // the cut sequence at the end gives one.
    const Case cases[] = {
        {"Ann", "Ann"},
        {"  Ann  ", "  Ann  "},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
        {"\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E", "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E"},  // three CJK letters
        {std::string(25, 'x') + "\xF0\x9F\x98\x80", std::string(20, 'x')},
        {"\xFF"
         "Ann",
         "\xEF\xBF\xBD"
         "Ann"},                                                     // a stray byte
        {"A\xC3", "A\xEF\xBF\xBD"},                                  // cut sequence at the end
        {"\xED\xA0\x80x", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDx"},  // an encoded surrogate
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                    // overlong slash
    };
    for (const auto& c : cases) EXPECT_EQ(cleanPlayerName(c.typed), c.name) << c.typed;
    EXPECT_TRUE(isBlankName(""));
    // A tab, a no-break space (U+00A0) and the wide space count as blank along with the ordinary
    // one.
    EXPECT_TRUE(isBlankName(" \t \xC2\xA0\xE3\x80\x80"));
    EXPECT_FALSE(isBlankName(" a "));
}

TEST_F(Naming, NaughtyStringsNeitherCrashNorSpoilTheRecordOrTheUserSync) {
    open();
    tap("Canvas/Ca_Accept//acceptBtn");
    const auto strings = testing::naughtyStrings();
    // Guards the loop below, which would pass without testing anything on an empty list.
    ASSERT_GT(strings.size(), 400u);
    int named = 0;
    for (const auto& s : strings) {
        // Back to a first run each time, so every string goes through the confirm.
        session.baseInfo->userName.clear();
        // An accepted name hides the panel, so it has to be shown again before the next string can
        // be typed.
        setName->node()->setActive(true);
        type(s);
        setName->confirm();
        const std::string& name = session.baseInfo->userName;
        // Blankness is judged on what the field holds after typing, not on the raw string, as the
        // two can differ.
        if (isBlankName(input->text())) {
            EXPECT_EQ(name, "") << s;
            continue;
        }
        ++named;
        EXPECT_TRUE(testing::validUtf8(name)) << s;
        EXPECT_LE(utf8Length(name), std::size_t(kMaxNameLength)) << s;
        const auto stored = storedSaveData()["BASEINFO"];
        EXPECT_EQ(stored["userName"], name) << s;
        // parse() throws on malformed JSON, so a quote or control character that was not escaped
        // fails the test here.
        const auto sync = nlohmann::json::parse(userSyncParam(session.baseInfo, clock.now()));
        std::string withoutBackslashes = name;
        // The sync drops backslashes while the record and the store keep them, so the expected
        // name is stripped in the same way.
        std::erase(withoutBackslashes, '\\');
        EXPECT_EQ(sync["userName"], withoutBackslashes) << s;
    }
    // Shows that the blank branch above did not swallow most of the strings.
    EXPECT_GT(named, 400);
}

}  // namespace
}  // namespace lollan

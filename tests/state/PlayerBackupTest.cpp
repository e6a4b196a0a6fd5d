// This device's side of backups: the phrase kept once, a server's answer read and
// checked, and a replace that keeps the earlier progress aside and survives a restart.
#include "state/PlayerBackup.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "StateFixture.h"

namespace lollan {
namespace {

using nlohmann::json;

// Each test starts on a booted session whose own player is dev-b, so a restored dev-a shows
// plainly as the other player. The helpers build the server's side with the same keeper and
// fixture clock that read it back.
class PlayerBackupTest : public testing::StateFixture {
protected:
    PlayerBackupTest() {
        boot();
        session.baseInfo->userID = "dev-b";
        // Assigning the record to itself is what saves it; the userID set on the line above is so
        // far only in memory.
        session.baseInfo = session.baseInfo;
    }
    // A server's answer holding the backup of `records`.
    std::string answer(const BackupRecords& records, const std::string& user, std::int64_t seq) {
        // The backup text travels as base64 inside a small JSON envelope. The save time lies 2 *
        // 86400 = 172800 seconds before the fixture clock, which describe() words as "2 days ago".
        return json{{"userId", user},
                    {"seq", seq},
                    {"data", base64Encode(writeBackup(records, keeper.fresh()))},
                    {"savedAt", clock.now().toSerialSeconds() - 2 * 86400}}
            .dump();
    }
    // Stars go to six levels: four in one story chapter, one in another list and one free level,
    // hence the "6 levels" of the description. The values are fixed, so a second call builds
    // records equal to the first and can serve as the expected result.
    BackupRecords played() {
        BackupRecords r = keeper.fresh();
        r.player.diamond = 5230;
        r.player.userName = "Ann";
        for (int n = 0; n < 4; ++n) r.story[4][0].Group[n].lvStar = 3;
        r.story[2][0].Group[0].lvStar = 1;
        r.free[0].Group[0].levelList[0].lvStar = 2;
        return r;
    }

    // Must stay ahead of keeper: members are initialised in the order they are declared, and
    // keeper's initialiser dereferences this one.
    std::optional<PhraseWords> words = PhraseWords::load(LOLLAN_ASSET_DIR);
    PlayerBackup keeper{session, *words};
};

TEST_F(PlayerBackupTest, AServersAnswerIsReadWithWhoAndWhenAndDescribed) {
    const FoundOrWhy read = keeper.readServerAnswer(answer(played(), "dev-a", 12));
    ASSERT_TRUE(read.found) << read.error;
    // played() sets no userID, so this one is expected to come from the answer's own userId
    // member.
    EXPECT_EQ(read.found->records.player.userID, "dev-a");
    EXPECT_EQ(read.found->seq, 12);
    EXPECT_EQ(keeper.describe(*read.found), "Land 2, 6 levels, 5,230 diamonds, saved 2 days ago");
}

TEST_F(PlayerBackupTest, ABadAnswerIsRefusedWithWhy) {
    json tampered = json::parse(answer(played(), "dev-a", 12));
    auto doc = json::parse(*base64Decode(tampered["data"].get<std::string>()));
    // The body changes while the checksum stored beside it does not, so the two no longer agree.
    doc["body"]["player"]["diamond"] = 999999;
    tampered["data"] = base64Encode(doc.dump());
    json newer = json::parse(answer(played(), "dev-a", 12));
    auto newerDoc = json::parse(*base64Decode(newer["data"].get<std::string>()));
    // One version above what this build writes. The checksum is left alone here too, yet the
    // reason expected is the version, so that has to be reported ahead of any checksum mismatch.
    newerDoc["version"] = kBackupVersion + 1;
    newer["data"] = base64Encode(newerDoc.dump());
    json extra = json::parse(answer(played(), "dev-a", 12));
    // The envelope is read strictly: a member it does not know refuses the whole answer instead of
    // being skipped.
    extra["phrase"] = "x";
    json noSeq = json::parse(answer(played(), "dev-a", 12));
    noSeq["seq"] = 0;
    const struct {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"tampered", tampered.dump(), "checksum"},
        {"newer", newer.dump(), "newer version"},
        {"not base64", R"({"userId":"a","seq":1,"data":"@@","savedAt":1})", "not base64"},
        {"a member more", extra.dump(), "not a backup"},
        {"seq 0", noSeq.dump(), "not a backup"},
        {"not JSON", "<html>", "not a backup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FoundOrWhy read = keeper.readServerAnswer(c.text);
        EXPECT_FALSE(read.found);
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    }
}

TEST_F(PlayerBackupTest, AReplaceKeepsTheEarlierProgressAsideAndSurvivesARestart) {
    // The stored text and the phrase are both taken before the replace, which overwrites them; the
    // file kept aside must hold exactly these two.
    const std::string before = prefs->get("SaveData");
    const std::string ownPhrase = keeper.phrase();
    const FoundOrWhy read = keeper.readServerAnswer(answer(played(), "dev-a", 12));
    ASSERT_TRUE(read.found);
    const std::string phrase = "able aboard about above absurd abuse accept acid";
    std::filesystem::path aside;
    ASSERT_TRUE(keeper.replaceWith(*read.found, phrase, &aside));
    // The file kept aside is a JSON object of preference entries, each still in its stored text
    // form, so SaveData compares equal as a plain string.
    const json kept = json::parse(dir.read(aside.filename().string()));
    EXPECT_EQ(kept["SaveData"], before);
    EXPECT_EQ(kept["RestorePhrase"], ownPhrase);
    EXPECT_EQ(session.baseInfo->userID, "dev-a");
    EXPECT_EQ(session.baseInfo->diamond, 5230);
    EXPECT_EQ(keeper.phrase(), phrase);
    EXPECT_EQ(keeper.lastSeq(), 12);

    // A new run reads what was restored, from the store as written.
    boot();
    EXPECT_EQ(session.baseInfo->userID, "dev-a");
    EXPECT_EQ(session.baseInfo->userName, "Ann");
    EXPECT_EQ(session.lvList4.get(), played().story[4]);
    EXPECT_EQ(session.lvList2.get(), played().story[2]);
    EXPECT_EQ(session.freeLvList.get(), played().free);
}

TEST_F(PlayerBackupTest, TheRestoredPlayersStreakAndStatisticsReplaceThisDevicesOwn) {
    // Entries like these travel in a backup as raw text under their own key. This device has both
    // and the backup only DailyPuzzle, so one must be overwritten and the other removed; merging
    // would mix two players' progress.
    session.store().SetText("DailyPuzzle", R"({"won":[1,2,3]})");
    session.store().SetText("PlayStats", R"({"wordsFound":5})");
    BackupRecords theirs = played();
    theirs.entries["DailyPuzzle"] = R"({"won":[10,11,12,13],"best":4})";
    ASSERT_TRUE(keeper.replaceWith(*keeper.readServerAnswer(answer(theirs, "dev-a", 3)).found, std::nullopt, nullptr));
    boot();
    const auto& store = session.store().data();
    ASSERT_TRUE(store.find("DailyPuzzle") != store.end());
    EXPECT_EQ(nlohmann::json::parse(store.find("DailyPuzzle")->second),
              nlohmann::json::parse(theirs.entries["DailyPuzzle"]));
    EXPECT_TRUE(store.find("PlayStats") == store.end()) << "the backup had none: this device's do not stay";

    // And what this device sends carries them.
    const BackupReading sent = readBackup(keeper.compactNow(), keeper.fresh());
    ASSERT_TRUE(sent.records);
    EXPECT_EQ(sent.records->entries.count("DailyPuzzle"), 1u);
}

TEST_F(PlayerBackupTest, AStoredPhraseThatDoesNotReadIsKeptAsideAndReplaced) {
    // The text is put straight into the preferences, past the keeper, as a damaged store would
    // hold it.
    prefs->set("RestorePhrase", "not a phrase at all");
    const std::string made = keeper.phrase();
    EXPECT_TRUE(readPhrase(made, *words).phrase);
    EXPECT_NE(made, "not a phrase at all");
    EXPECT_EQ(filesStartingWith("RestorePhrase.unreadable-"), 1);
    // The second call must find the new phrase stored; a fresh one at each call would part the
    // player from backups made under the earlier one.
    EXPECT_EQ(keeper.phrase(), made);
}

}  // namespace
}  // namespace lollan

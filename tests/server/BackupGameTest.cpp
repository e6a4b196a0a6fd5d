// The real game against the real server on each store: a player's phrase brings
// everything to an empty data folder on another device, which then plays on as that
// player, and the first device's older backup is refused from then on.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameFixture.h"
#include "e2e/ShippedLevels.h"
#include "server/ServerTestSupport.h"
#include "state/RestorePhrase.h"

namespace lollan::server {
namespace {

using lollan::test::command;
using nlohmann::json;
using test::Backend;
using test::FreshDatabase;
using test::ServerProcess;

// Plays scripted runs of the game against a server process on the store given by the parameter.
// The data folder stands for the device: changing it decides which device the next run and prefs()
// work on.
class BackupGameTest : public lollan::test::GameFixture, public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override {
        SKIP_WITHOUT_BACKEND(GetParam());
        GameFixture::SetUp();
        db = std::make_unique<FreshDatabase>(GetParam());
        // An empty address means there is no database to test on. The skip returns at once, before
        // a server is started with it.
        if (db->address().empty()) GTEST_SKIP();
        server = std::make_unique<ServerProcess>(std::vector<std::string>{"--db", db->address(), "--create"},
                                                 db->dir().path());
        ASSERT_TRUE(server->up()) << server->output();
    }

    // Bob's first run uses plain runScript instead, without this server address.
    lollan::test::GameRun online(const std::string& script) {
        return runScript(script, {"--headless", "--server-url", server->base()});
    }
    // The file is read again on each call, so the result is the state after the latest run in the
    // current folder.
    json prefs() { return readJson(data / "prefs.json"); }
    // The key must be in the dump: operator[] on a const json does not add a missing one, and its
    // behaviour is then undefined.
    json stored(const json& dump, const char* key) { return dump["PublicLollan"][key]; }
    // The save is JSON kept as text inside JSON, two levels deep: SaveData is a string in the
    // file, and BASEINFO a string in SaveData. Each level is parsed on the way in and dumped on
    // the way out, innermost first.
    void setStoredUserId(const std::string& id) {
        auto file = prefs();
        auto save = json::parse(file["SaveData"].get<std::string>());
        auto base = json::parse(save["BASEINFO"].get<std::string>());
        base["userID"] = id;
        save["BASEINFO"] = base.dump();
        file["SaveData"] = save.dump();
        lollan::test::writeFile(data / "prefs.json", file.dump());
    }
    // Script for the first run on an empty folder; the taps move through the opening dialog so
    // that the menus can be clicked.
    static std::string toTheMenus(const std::string& name) {
        std::string s = command("set_clock", "12/24/2026 09:00:00") + firstRunLines(name);
        for (int tap = 0; tap < 7; ++tap) s += command("click", "Canvas/Ca_CommonMenu/Dialog");
        return s;
    }
    // Script for a start on a folder that has been played before: the movie and the daily panel
    // have to go before the menus can be used. Each caller sets the clock a day later than the run
    // before it.
    static std::string laterStart(const char* clock) {
        return command("set_clock", clock) + command("click", "Canvas/Ca_StartMovie/skipBtn") +
               command("click", "Canvas/Ca_Daily//closeBtn");
    }

    // Declared before server so that it is destroyed after it, because the server runs on this
    // database.
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<ServerProcess> server;
};

TEST_P(BackupGameTest, APhraseRestoresEverythingOnAnEmptyFolderAndTheOlderDeviceIsRefusedAfterwards) {
    // Device A: a first run, a diamond pack bought, five story levels won; a minute on
    // the last result lets the backup held back by the once-a-minute rule go.
    const auto folderA = root / "a";
    data = folderA;
    std::string script = toTheMenus("Ann") + command("click", "Canvas/Ca_Mode1Menu/Main/Shop") +
                         command("click", "Canvas/Ca_Store/Ca_storeItems/item2") + command("purchase", "buy") +
                         command("click", "Canvas/Ca_Store/TopBar/backBtn") +
                         command("click", "Canvas/Ca_Mode1Menu/Main/Story") +
                         command("click", "Canvas/Ca_Story1Panel//lv1");
    // The words come from the shipped level data, so each level is won by dragging its real
    // answers.
    for (int n = 1; n <= 5; ++n) {
        script += command("wait", 2.2);
        for (const auto& w : lollan::test::shippedLevel(n).words) script += command("drag_letters", w);
        script += command("wait_visible", {"Canvas/Ca_Rewards", 2});
        // After the fifth win the script stays on the result panel for the long wait that follows.
        if (n < 5)
            script += command("wait", 2.5) + command("click", "Canvas/Ca_Rewards//backBtn0") + command("wait", 0.3);
    }
    // The answers are awaited before the run ends, because the seq in prefs is compared below with
    // the one the store holds.
    script += command("wait", 61) + command("wait_answers", 20) + command("dump", (root / "a.json").string());
    const auto a = online(script);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    const json dumpA = readJson(root / "a.json");
    const json playerA = stored(dumpA, "BASEINFO");
    const std::string idA = playerA["userID"];
    ASSERT_FALSE(idA.empty());
    EXPECT_GT(playerA["diamond"].get<int>(), 360) << "the pack was bought";
    for (int n = 0; n < 5; ++n) EXPECT_GE(stored(dumpA, "LVLIST4")[0]["Group"][n]["lvStar"].get<int>(), 1);

    // Phrase and seq are read now, since prefs() will read B's file once data changes.
    const std::string phrase = prefs()["RestorePhrase"];
    const std::int64_t seqA = std::stoll(prefs()["BackupSeq"].get<std::string>());
    const std::string key = backupKey(phrase);
    {
        // The store is opened directly, next to the running server, so this sees what was really
        // written.
        const auto kept = db->open()->loadBackup(key);
        ASSERT_TRUE(kept) << server->output();
        EXPECT_EQ(kept->backup.userId, idA);
        EXPECT_EQ(kept->backup.seq, seqA) << "the last change is backed up";
        // Not even the phrase's first word may stand readable in the stored data.
        EXPECT_EQ(kept->backup.data.find(phrase.substr(0, phrase.find(' '))), std::string::npos);
    }
    const auto syncsBefore = db->open()->user(idA)->syncs;

    // Device B: an empty data folder, a player of its own (another id), then its restore
    // by A's phrase as typed by hand, what was found, and Replace.
    data = root / "b";
    ASSERT_EQ(runScript(toTheMenus("Bob")).exitCode, 0);
    // With an id of its own on B, the userID check after the restore can pass only if the restore
    // really replaced it.
    setStoredUserId("dev-b");
    std::string typed = "  ";
    // Upper case, leading spaces and triple gaps must still lead to the same backup as the phrase
    // in its stored form.
    for (char c : phrase) typed += c == ' ' ? std::string("   ") : std::string(1, static_cast<char>(std::toupper(c)));
    std::string diamonds = std::to_string(playerA["diamond"].get<int>());
    // Groups the digits from the right as the panel does: 12345 gets its comma at 5 - 3 = 2 and
    // reads 12,345, while 360 starts at 0 and stays as it is.
    for (int at = static_cast<int>(diamonds.size()) - 3; at > 0; at -= 3) diamonds.insert(at, ",");
    const std::string found = "Found: Land 1, 5 levels, " + diamonds + " diamonds, saved today.";
    // The found text is checked before Replace is clicked. b1.json is written right after the
    // replacement, so it can be compared with A's state; the long wait then leaves time for the
    // sync and backup that b2.json and the store are checked for.
    const auto b = online(
        laterStart("12/25/2026 09:00:00") + command("click", "Canvas/Ca_Mode1Menu/Main/Set") +
        command("click", "Canvas/Ca_Setting//Backup") + command("click", "Canvas/Ca_Backup//restoreInput") +
        command("type", typed) + command("click", "Canvas/Ca_Backup/restoreBtn") + command("wait_answers", 20) +
        command("wait", 0.1) + command("expect_visible", "Canvas/Ca_Backup/confirmObj") +
        command("expect_text", {"Canvas/Ca_Backup/statusTxt", found}) +
        command("click", "Canvas/Ca_Backup/confirmObj/replaceBtn") + command("dump", (root / "b1.json").string()) +
        command("wait", 601) + command("wait_answers", 20) + command("dump", (root / "b2.json").string()));
    ASSERT_EQ(b.exitCode, 0) << b.err;
    const json dumpB = readJson(root / "b1.json");
    for (const char* list : {"LVLIST", "LVLIST1", "LVLIST2", "LVLIST3", "LVLIST4", "FREELVLIST"})
        EXPECT_EQ(stored(dumpB, list), stored(dumpA, list)) << list;
    json playerB = stored(dumpB, "BASEINFO");
    EXPECT_EQ(playerB["userID"], idA) << "B takes A's player over";
    for (const char* field : {"userName", "diamond", "coin", "hp", "sign_Prop", "addTime_Prop", "theme"})
        EXPECT_EQ(playerB[field], playerA[field]) << field;
    EXPECT_EQ(prefs()["RestorePhrase"], phrase);
    int asides = 0;
    // rfind from position 0 matches only at the start of the name, so this counts names with that
    // prefix.
    for (const auto& f : std::filesystem::directory_iterator(data))
        asides += f.path().filename().string().rfind("prefs.replaced-", 0) == 0;
    EXPECT_EQ(asides, 1) << "B's own progress is kept aside";

    // B's next user sync carries A's id, and its backup goes under A's key, after A's.
    const json syncs = readJson(root / "b2.json")["sync"]["requests"];
    ASSERT_FALSE(syncs.empty());
    EXPECT_EQ(syncs.back()["basedata"]["userId"], idA);
    EXPECT_GT(db->open()->user(idA)->syncs, syncsBefore);
    const std::int64_t seqB = std::stoll(prefs()["BackupSeq"].get<std::string>());
    // B has to count on from A's seq; starting again from 1 would get its backup refused as older.
    EXPECT_GT(seqB, seqA);
    const auto fromB = db->open()->loadBackup(key);
    ASSERT_TRUE(fromB);
    EXPECT_EQ(fromB->backup.seq, seqB) << server->output();

    // Device A plays on: its next backup is older than B's and the server refuses it.
    data = folderA;
    const auto again = online(laterStart("12/26/2026 09:00:00") + command("wait", 601) + command("wait_answers", 20) +
                              command("dump", (root / "a2.json").string()));
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // A refused backup does not fail the run: the exit code stays 0 and the error output tells of
    // it.
    EXPECT_NE(again.err.find("not stored"), std::string::npos) << again.err;
    const auto kept = db->open()->loadBackup(key);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->backup.seq, seqB);
    EXPECT_EQ(kept->backup.data, fromB->backup.data);
    // A had counted up to the very number B stored, so this run meets the tie: an equal seq is
    // refused just like a lower one.
    EXPECT_EQ(std::stoll(prefs()["BackupSeq"].get<std::string>()), seqB) << "A's refused backup had B's seq";
}

INSTANTIATE_TEST_SUITE_P(Backends, BackupGameTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         test::backendName);

}  // namespace
}  // namespace lollan::server

/*
 * Checks how registered objects' JSON documents are gathered into one save.json and handed back by
 * id. Each test seeds the file or registers a FakeSaveable, triggers a write through write(),
 * onBackground() or onExit(), and compares what is on disk. A file that cannot be read, or that
 * repeats a key, takes a second path: its text must survive under a stamped name before a write
 * replaces it. The clock stands still, so those names can be spelled out in full.
 */
#include "platform/core/storage/SaveFileManager.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/core/Log.h"
#include "platform/core/time/Clock.h"
#include "support/TempDir.h"

namespace lollan {
namespace {

using testing::TempDir;

// Returns whatever doc_ holds at the moment of the call, so a test can edit doc_ between two
// writes and see whether the manager asks again.
class FakeSaveable : public Saveable {
public:
    FakeSaveable(std::string id, nlohmann::ordered_json doc) : doc_(std::move(doc)), id_(std::move(id)) {}
    std::string saveId() const override { return id_; }
    nlohmann::ordered_json toSaveDocument() override {
        ++asked;
        return doc_;
    }
    // Ordered, because tests compare the exact text of the file: plain nlohmann::json would sort
    // the keys and put "coins" before "version".
    nlohmann::ordered_json doc_;
    int asked = 0;

private:
    std::string id_;
};

struct SaveFileManagerTest : ::testing::Test {
    TempDir dir;
    // Hour, minute and second have one digit each, so the expected stamp 20261223-020509 also
    // shows the zero padding.
    FakeClock clock{LocalDateTime{2026, 12, 23, 2, 5, 9}};
    Log gameLog;
};

TEST_F(SaveFileManagerTest, WritesOneCompactObjectOfEveryRegisteredDocument) {
    SaveFileManager saves(dir.path(), clock, gameLog);
    FakeSaveable puzzle("save", {{"version", 2}, {"coins", 120}, {"ok", true}, {"id", "a"}});
    FakeSaveable sound("sound_manager", {{"is_music_on", true}, {"is_sound_effects_on", false}});
    saves.registerSaveable(puzzle);
    saves.registerSaveable(sound);
    ASSERT_TRUE(saves.onBackground());
    EXPECT_EQ(dir.read("save.json"),
              "{\"save\":{\"version\":2,\"coins\":120,\"ok\":true,\"id\":\"a\"},"
              "\"sound_manager\":{\"is_music_on\":true,\"is_sound_effects_on\":false}}");
    puzzle.doc_["coins"] = 130;
    ASSERT_TRUE(saves.onExit());
    // One request per write. The 130 below can only reach the file if onExit() asks again instead
    // of reusing the first answer.
    EXPECT_EQ(puzzle.asked, 2);
    EXPECT_EQ(nlohmann::json::parse(dir.read("save.json"))["save"]["coins"], 130);
    EXPECT_FALSE(dir.exists("save.json.tmp"));
}

TEST_F(SaveFileManagerTest, ReadsTheFileLazilyOnTheFirstRequest) {
    SaveFileManager saves(dir.path(), clock, gameLog);
    // Written after the manager was made but before the first request: still seen.
    dir.write("save.json", "{\"save\":{\"coins\":7},\"sound_manager\":{\"is_music_on\":false}}");
    auto doc = saves.document("save");
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)["coins"], 7);
    EXPECT_FALSE(saves.document("missing").has_value());
    // Read once: later changes on disk are not read again.
    dir.write("save.json", "{\"save\":{\"coins\":8}}");
    EXPECT_EQ((*saves.document("save"))["coins"], 7);
}

TEST_F(SaveFileManagerTest, NoFileMeansNoDocuments) {
    SaveFileManager saves(dir.path(), clock, gameLog);
    EXPECT_FALSE(saves.document("save").has_value());
}

TEST_F(SaveFileManagerTest, DocumentsOfIdsNotRegisteredThisRunAreCarriedOver) {
    dir.write("save.json", "{\"save\":{\"coins\":7},\"sound_manager\":{\"is_music_on\":false}}");
    SaveFileManager saves(dir.path(), clock, gameLog);
    FakeSaveable sound("sound_manager", {{"is_music_on", true}});
    saves.registerSaveable(sound);
    // Nothing has asked for a document yet, so write() itself must read the old file before
    // replacing it. Otherwise a run that never registers "save" would wipe its coins.
    ASSERT_TRUE(saves.write());
    auto written = nlohmann::json::parse(dir.read("save.json"));
    EXPECT_EQ(written["save"]["coins"], 7);
    EXPECT_EQ(written["sound_manager"]["is_music_on"], true);
}

TEST_F(SaveFileManagerTest, ReRegisteringAnIdReplacesTheEarlierObject) {
    SaveFileManager saves(dir.path(), clock, gameLog);
    FakeSaveable a("save", {{"n", 1}}), b("save", {{"n", 2}});
    saves.registerSaveable(a);
    saves.registerSaveable(b);
    ASSERT_TRUE(saves.write());
    EXPECT_EQ(dir.read("save.json"), "{\"save\":{\"n\":2}}");
    // The replaced object is not even asked, so it may not leave a second "save" key or any side
    // effect behind.
    EXPECT_EQ(a.asked, 0);
    saves.unregisterSaveable(b);
    EXPECT_FALSE(saves.isRegistered("save"));
}

TEST_F(SaveFileManagerTest, AnUnreadableFileIsKeptAsideAndLogged) {
    // Cut short, and (carried over at every write) nested deeper than a write could copy.
    const std::string deep = "{\"other\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    for (const std::string& text : {std::string("{\"save\":{\"coins\":"), deep}) {
        // A new folder for each text, since the clock stands still and both copies would get the
        // same name.
        TempDir folder;
        folder.write("save.json", text);
        SaveFileManager saves(folder.path(), clock, gameLog);
        // Capturing may start after the manager is made, because the file is read at the first
        // request and not in the constructor.
        LogCapture log(gameLog);
        EXPECT_FALSE(saves.document("save").has_value());
        // Compared inside EXPECT_TRUE so that a failure does not print all 200,000 brackets.
        EXPECT_TRUE(folder.read("save.unreadable-20261223-020509.json") == text);
        EXPECT_TRUE(log.containsSubstring("save.unreadable-20261223-020509.json"));
        FakeSaveable puzzle("save", {{"coins", 1}});
        saves.registerSaveable(puzzle);
        ASSERT_TRUE(saves.write());
        // Nothing is carried over from an unreadable file: "other" is gone from save.json and
        // lives on in the copy.
        EXPECT_EQ(folder.read("save.json"), "{\"save\":{\"coins\":1}}");
    }
}

TEST_F(SaveFileManagerTest, TheTextAsReadIsKeptAsideOnceAndOnlyBeforeItIsReplaced) {
    // Well-formed JSON with a value of the wrong type. The manager has no objection to it, so the
    // caller that repairs the value has to ask for the copy.
    const std::string text = "{\"save\":{\"coins\":\"7\"}}";
    dir.write("save.json", text);
    SaveFileManager saves(dir.path(), clock, gameLog);
    LogCapture log(gameLog);
    const auto aside = saves.keepReadTextAside("coins repaired");
    ASSERT_TRUE(aside);
    EXPECT_EQ(aside->filename(), "save.unreadable-20261223-020509.json");
    EXPECT_EQ(dir.read(aside->filename()), text);
    EXPECT_TRUE(log.containsSubstring("coins repaired"));
    // The second call returns the path of the first copy and writes no other file, whatever reason
    // it is given.
    EXPECT_EQ(saves.keepReadTextAside("again"), aside);
    EXPECT_EQ(dir.filesStartingWith("save.unreadable-").size(), 1u);

    SaveFileManager later(dir.path(), clock, gameLog);
    ASSERT_TRUE(later.write());
    // After this manager's own write the text it read is no longer what save.json holds, so there
    // is nothing to keep and the result is empty.
    EXPECT_FALSE(later.keepReadTextAside("after the write"));
}

TEST_F(SaveFileManagerTest, AKeyGivenTwiceIsKeptAsideBeforeAnyWrite) {
    // The repeat is at the top level in the first text and inside "save" in the second. Reading on
    // can keep just one of the two values, so a later write would lose the other for good.
    for (const std::string text :
         {"{\"save\":{\"coins\":120},\"save\":{}}", "{\"save\":{\"coins\":120,\"coins\":0}}"}) {
        SCOPED_TRACE(text);
        TempDir folder;
        folder.write("save.json", text);
        SaveFileManager saves(folder.path(), clock, gameLog);
        LogCapture log(gameLog);
        EXPECT_TRUE(saves.document("save").has_value()) << "the rest is still read";
        EXPECT_EQ(folder.read("save.unreadable-20261223-020509.json"), text);
        EXPECT_TRUE(log.containsSubstring("given twice"));
    }
    // "coins" appears twice here, but in two different objects. Only a repeat within the same
    // object counts, so no copy is made.
    dir.write("save.json", "{\"save\":{\"coins\":120},\"other\":{\"coins\":1}}");
    SaveFileManager clean(dir.path(), clock, gameLog);
    EXPECT_TRUE(clean.document("save").has_value());
    EXPECT_TRUE(dir.filesStartingWith("save.unreadable-").empty());
}

TEST_F(SaveFileManagerTest, AFailingWriteKeepsTheFileAndTheNextWriteTriesAgain) {
    SaveFileManager saves(dir.path(), clock, gameLog);
    FakeSaveable puzzle("save", {{"coins", 1}});
    saves.registerSaveable(puzzle);
    ASSERT_TRUE(saves.write());
    LogCapture log(gameLog);
    // The fault stays in place until it is cleared, so both writes below fail at the rename step,
    // after which save.json must still hold the old text.
    saves.injectWriteFault(WriteFault{WriteFailure::Step::Rename, ENOSPC});
    puzzle.doc_["coins"] = 2;
    EXPECT_FALSE(saves.onBackground());
    EXPECT_FALSE(saves.onExit());
    EXPECT_EQ(dir.read("save.json"), "{\"save\":{\"coins\":1}}");
    // Two failed writes, one log line: a failure that repeats is not reported again.
    EXPECT_EQ(log.texts().size(), 1u);
    saves.injectWriteFault(std::nullopt);
    EXPECT_TRUE(saves.onExit());
    EXPECT_EQ(dir.read("save.json"), "{\"save\":{\"coins\":2}}");
}

}  // namespace
}  // namespace lollan

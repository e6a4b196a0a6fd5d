/*
 * Exercises the key-to-text map in which the game's records are kept, from single entries up to
 * the preferences file on disk. Set turns a value into JSON text in memory and marks the map
 * dirty; Save writes the whole map as one preference entry, and Load reads it back. Some tests
 * call the store directly, others assign the session's records and lists, which set and save
 * through that same store. A change made inside a record reaches the store only at the next
 * assignment of that record.
 */
#include "state/SaveDataManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

#include "StateFixture.h"

namespace lollan {
namespace {

using testing::StateFixture;

struct SaveDataManagerTest : StateFixture {
    // The session's own store, so a test can assign through the session and look at the result
    // here.
    SaveDataManager& store = session.store();
};

TEST_F(SaveDataManagerTest, StoredFormIsOneObjectOfJsonStrings) {
    BaseInfo info(clock.now());
    info.diamond = 360;
    store.Set("BASEINFO", info);
    ASSERT_TRUE(store.Save());
    auto file = nlohmann::json::parse(dir.read("prefs.json"));
    // The text is nested: the file's SaveData member is a string holding an object, and each value
    // in that object is again a string of JSON. Hence a second parse here and text, not an object,
    // under BASEINFO.
    auto saveData = nlohmann::json::parse(file.at("SaveData").get<std::string>());
    ASSERT_TRUE(saveData.is_object());
    ASSERT_EQ(saveData.size(), 1u);
    ASSERT_TRUE(saveData.at("BASEINFO").is_string());
    EXPECT_EQ(saveData.at("BASEINFO").get<std::string>(), toJsonText(info));
    EXPECT_FALSE(store.IsDirty());

    restart();
    session.store().Load();
    // After the restart the 360 can only have come from the file; the default passed in has 0
    // diamonds.
    EXPECT_EQ(session.store().Get("BASEINFO", BaseInfo(clock.now())).diamond, 360);
}

TEST_F(SaveDataManagerTest, AStoreWriteThatFailsIsTriedAgainAtTheNextSave) {
    boot();
    // The fault stays in place until it is taken away below, so each write in between fails as on
    // a full disk.
    prefs->injectWriteFault(WriteFault{WriteFailure::Step::Write, ENOSPC});
    session.baseInfo->diamond = 500;
    session.baseInfo = session.baseInfo;  // the game carries on
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(storedSaveData()["BASEINFO"]["diamond"], 360);
    prefs->injectWriteFault(std::nullopt);
    session.lvList->at(1).isLock = false;
    // Saving the level list writes the whole map, so the 500 diamonds left over from the failed
    // write go out with it.
    session.lvList = session.lvList;
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(storedSaveData()["BASEINFO"]["diamond"], 500);
    EXPECT_EQ(storedSaveData()["LVLIST"][1]["isLock"], false);
}

TEST_F(SaveDataManagerTest, SnapshotRuleOnlyAssignmentReachesTheStore) {
    session.baseInfo = BaseInfo(clock.now());
    session.baseInfo->diamond = 100;
    session.baseInfo = session.baseInfo;  // saved with 100
    session.baseInfo->diamond = 250;      // in place only
    // This saves the map, but the record's entry in it is still the text made at its last
    // assignment, so 100 is stored and not 250.
    session.lvList = StoryLvList{};
    EXPECT_EQ(storedSaveData()["BASEINFO"]["diamond"], 100);
    session.baseInfo = session.baseInfo;
    EXPECT_EQ(storedSaveData()["BASEINFO"]["diamond"], 250);
    // A reference held by a panel is the same object that is saved.
    BaseInfo& held = session.baseInfo;
    held.hp = 7;
    // Here the source and the target are one object. The assignment must cope with that and keep
    // the address, or references held elsewhere would point at nothing.
    session.baseInfo = held;
    EXPECT_EQ(storedSaveData()["BASEINFO"]["hp"], 7);
    EXPECT_EQ(&held, &session.baseInfo.get());
}

TEST_F(SaveDataManagerTest, DirtyFlagAndDeleteOfAnAbsentKey) {
    EXPECT_FALSE(store.IsDirty());
    // Deleting marks the map dirty even when the key was not there.
    store.Delete("NOPE");
    EXPECT_TRUE(store.IsDirty());
    store.Save();
    store.Set("A", 1);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_TRUE(store.HasKey("A"));
    store.Delete("A");
    EXPECT_FALSE(store.HasKey("A"));
    // Loading brings the map level with what is stored, so the mark left by Set and Delete goes.
    store.Load();
    EXPECT_FALSE(store.IsDirty());
}

TEST_F(SaveDataManagerTest, LoadingAnEmptyTextLeavesTheMapAsItWas) {
    store.Load();  // nothing stored: empty map
    EXPECT_TRUE(store.data().empty());
    store.Set("KEEP", 5);
    // An empty stored text is not read as an empty map: KEEP was never saved, yet it survives the
    // Load.
    prefs->set("SaveData", "");
    store.Load();
    EXPECT_TRUE(store.HasKey("KEEP"));
    EXPECT_EQ(store.Get("KEEP", 0), 5);
}

TEST_F(SaveDataManagerTest, GetReturnsTheDefaultForAbsentEmptyOrUnreadableValues) {
    store.SetText("EMPTY", "");
    store.SetText("BAD", "{\"hp\":");
    // Valid JSON with one bad field, unlike BAD, which breaks off in the middle. For both, hp
    // comes out as its default 0.
    store.SetText("WRONG", "{\"hp\":\"x\"}");
    store.Set("GOOD", 42);
    EXPECT_EQ(store.Get("ABSENT", -1), -1);
    EXPECT_EQ(store.Get("EMPTY", -1), -1);
    EXPECT_EQ(store.Get("BAD", BaseInfo(clock.now())).hp, 0);
    EXPECT_EQ(store.Get("WRONG", BaseInfo(clock.now())).hp, 0);
    EXPECT_EQ(store.Get("GOOD", -1), 42);
    BaseInfo out(clock.now());
    // Get answers with the default in either case; TryGet lets a caller tell a damaged entry from
    // one that was never written.
    EXPECT_EQ(store.TryGet("BAD", out), SaveDataManager::ReadResult::Unreadable);
    EXPECT_EQ(store.TryGet("EMPTY", out), SaveDataManager::ReadResult::Unreadable) << "nothing writes an empty value";
    EXPECT_EQ(store.TryGet("ABSENT", out), SaveDataManager::ReadResult::Absent);
}

TEST_F(SaveDataManagerTest, ClearDeletesEveryPreferenceEntry) {
    // Lies outside SaveData, to show that Clear empties the preferences as a whole and not just
    // the store's own entry.
    prefs->set("other_part", "kept elsewhere");
    store.Set("BASEINFO", 1);
    store.Save();
    ASSERT_TRUE(store.Clear());
    EXPECT_EQ(dir.read("prefs.json"), "{}");
    EXPECT_TRUE(store.data().empty());
    EXPECT_FALSE(store.IsDirty());
}

}  // namespace
}  // namespace lollan

/*
 * Follows values from the game state through SaveDataManager into prefs.json and back. Set stores
 * a value as JSON text in a map, Save writes the whole map as one preference entry, and Load reads
 * it again. Assigning to a PublicLollan member also saves, while changing it in place does not.
 * The last test checks that Singleton creates one instance when several threads ask at once.
 */
#include "state/SaveDataManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

#include "StateFixture.h"
#include "state/Singleton.h"

namespace lollan {
namespace {

using testing::StateFixture;

struct SaveDataManagerTest : StateFixture {
    // The base constructor runs first and attaches the state, so the store is set up before this
    // reference is bound.
    SaveDataManager& store = PublicLollan::store();
};

TEST_F(SaveDataManagerTest, StoredFormIsOneObjectOfJsonStrings) {
    BaseInfo info(clock.now());
    info.diamond = 360;
    store.Set("BASEINFO", info);
    ASSERT_TRUE(store.Save());
    // The data is nested text: the file holds SaveData as a string, that string holds an object,
    // and each value in it is a string of JSON again.
    auto file = nlohmann::json::parse(dir.read("prefs.json"));
    auto saveData = nlohmann::json::parse(file.at("SaveData").get<std::string>());
    ASSERT_TRUE(saveData.is_object());
    ASSERT_EQ(saveData.size(), 1u);
    ASSERT_TRUE(saveData.at("BASEINFO").is_string());
    EXPECT_EQ(saveData.at("BASEINFO").get<std::string>(), toJsonText(info));
    EXPECT_FALSE(store.IsDirty());

    // The new run reads the same folder, so the 360 below can only come from the file, and only
    // after Load.
    restart();
    PublicLollan::store().Load();
    EXPECT_EQ(PublicLollan::store().Get("BASEINFO", BaseInfo(clock.now())).diamond, 360);
}

TEST_F(SaveDataManagerTest, AStoreWriteThatFailsIsTriedAgainAtTheNextSave) {
    boot();
    // Must follow boot, which replaces prefs with a new object; a fault set earlier would be gone.
    prefs->injectWriteFault(WriteFault{WriteFailure::Step::Write, ENOSPC});
    PublicLollan::baseInfo->diamond = 500;
    PublicLollan::baseInfo = PublicLollan::baseInfo;  // the game carries on
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(storedSaveData()["BASEINFO"]["diamond"], 360);
    prefs->injectWriteFault(std::nullopt);
    PublicLollan::lvList->at(1).isLock = false;
    // Only the level list is assigned, yet the 500 held back by the failed write must reach the
    // file too, because a save writes the whole map.
    PublicLollan::lvList = PublicLollan::lvList;
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(storedSaveData()["BASEINFO"]["diamond"], 500);
    EXPECT_EQ(storedSaveData()["LVLIST"][1]["isLock"], false);
}

TEST_F(SaveDataManagerTest, SnapshotRuleOnlyAssignmentReachesTheStore) {
    PublicLollan::baseInfo = BaseInfo(clock.now());
    PublicLollan::baseInfo->diamond = 100;
    PublicLollan::baseInfo = PublicLollan::baseInfo;  // saved with 100
    PublicLollan::baseInfo->diamond = 250;            // in place only
    // Saves again without touching the player record. The stored diamond stays 100, since the map
    // holds the text made at the last assignment and not the live object.
    PublicLollan::lvList = StoryLvList{};
    EXPECT_EQ(storedSaveData()["BASEINFO"]["diamond"], 100);
    PublicLollan::baseInfo = PublicLollan::baseInfo;
    EXPECT_EQ(storedSaveData()["BASEINFO"]["diamond"], 250);
    // A reference held by a panel is the same object that is saved.
    BaseInfo& held = PublicLollan::baseInfo;
    held.hp = 7;
    PublicLollan::baseInfo = held;
    EXPECT_EQ(storedSaveData()["BASEINFO"]["hp"], 7);
    // Assigning must write into the existing object, or references held elsewhere would no longer
    // point at it.
    EXPECT_EQ(&held, &PublicLollan::baseInfo.get());
}

TEST_F(SaveDataManagerTest, DirtyFlagAndDeleteOfAnAbsentKey) {
    EXPECT_FALSE(store.IsDirty());
    store.Delete("NOPE");
    EXPECT_TRUE(store.IsDirty());
    store.Save();
    store.Set("A", 1);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_TRUE(store.HasKey("A"));
    store.Delete("A");
    EXPECT_FALSE(store.HasKey("A"));
    // Loading clears the flag although the last delete was not saved.
    store.Load();
    EXPECT_FALSE(store.IsDirty());
}

TEST_F(SaveDataManagerTest, LoadingAnEmptyTextLeavesTheMapAsItWas) {
    store.Load();  // nothing stored: empty map
    EXPECT_TRUE(store.data().empty());
    store.Set("KEEP", 5);
    prefs->set("SaveData", "");
    // KEEP was not saved, so it survives only because an empty entry does not replace the map.
    store.Load();
    EXPECT_TRUE(store.HasKey("KEEP"));
    EXPECT_EQ(store.Get("KEEP", 0), 5);
}

TEST_F(SaveDataManagerTest, GetReturnsTheDefaultForAbsentEmptyOrUnreadableValues) {
    // SetText puts the text in as it is, which Set would not do; this is how cut-off JSON gets
    // into the map.
    store.SetText("EMPTY", "");
    store.SetText("BAD", "{\"hp\":");
    store.SetText("WRONG", "{\"hp\":\"x\"}");
    store.Set("GOOD", 42);
    EXPECT_EQ(store.Get("ABSENT", -1), -1);
    EXPECT_EQ(store.Get("EMPTY", -1), -1);
    EXPECT_EQ(store.Get("BAD", BaseInfo(clock.now())).hp, 0);
    EXPECT_EQ(store.Get("WRONG", BaseInfo(clock.now())).hp, 0);
    EXPECT_EQ(store.Get("GOOD", -1), 42);
    BaseInfo out(clock.now());
    // Get gives the default in both cases; TryGet tells a value that cannot be parsed from one
    // that is not there.
    EXPECT_EQ(store.TryGet("BAD", out), SaveDataManager::ReadResult::Unreadable);
    EXPECT_EQ(store.TryGet("EMPTY", out), SaveDataManager::ReadResult::Absent);
}

TEST_F(SaveDataManagerTest, ClearDeletesEveryPreferenceEntry) {
    prefs->set("other_part", "kept elsewhere");
    store.Set("BASEINFO", 1);
    store.Save();
    ASSERT_TRUE(store.Clear());
    // The entry set by another part goes as well, not just SaveData.
    EXPECT_EQ(dir.read("prefs.json"), "{}");
    EXPECT_TRUE(store.data().empty());
    EXPECT_FALSE(store.IsDirty());
}

std::atomic<int> countedMade{0};
struct Counted {
    Counted() { ++countedMade; }
};

TEST(Singleton, FirstCreationFromManyThreadsMakesOneInstance) {
    std::vector<std::thread> threads;
    std::vector<Counted*> seen(8, nullptr);
    for (int i = 0; i < 8; ++i) {
        // The index is captured by value, because the loop changes it while threads start. Each
        // thread writes its own element, so the vector needs no lock.
        threads.emplace_back([&, i] { seen[static_cast<std::size_t>(i)] = &Singleton<Counted>::Instance(); });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(countedMade.load(), 1);
    for (auto* p : seen) EXPECT_EQ(p, seen[0]);
}

}  // namespace
}  // namespace lollan

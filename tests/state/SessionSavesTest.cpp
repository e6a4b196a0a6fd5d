// What a save publishes: the store is written first, then one change naming the
// record's changed members and the lists stored.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/StateFixture.h"

namespace lollan {
namespace {

struct SessionSaves : testing::StateFixture {
    SessionSaves() { boot(); }

    // The changes published while `save` runs, each with the stored record's "hp"
    // as the listener saw it.
    std::vector<std::pair<SaveChange, int>> publishedBy(const std::function<void()>& save) {
        // The listener reads the store at the moment it is called, not afterwards; that is what
        // lets a test prove the write came first.
        std::vector<std::pair<SaveChange, int>> out;
        const int id = session.saved.addListener(
            [&](const SaveChange& c) { out.emplace_back(c, storedSaveData()["BASEINFO"]["hp"].get<int>()); });
        save();
        // The listener holds a reference to the local list, so it must be gone before this
        // function returns.
        session.saved.removeListener(id);
        return out;
    }
};

TEST_F(SessionSaves, EachSaveWritesTheStoreThenPublishesWhatItChanged) {
    struct Case {
        const char* name;
        std::function<bool(Session&)> save;
        bool record;
        std::vector<std::string> fields;
        std::optional<int> land;
        bool freeList;
    };
    // A record saved without a change is still written and published, with record true and no
    // fields. The case "together" stores three parts and must publish one change, not three.
    const std::vector<Case> cases = {
        {"record",
         [](Session& s) {
             // The edit is made on a copy, leaving the session's record as it was, so that the
             // save has an earlier state to compare with.
             BaseInfo r = s.baseInfo;
             r.hp = 3;
             r.diamond = 7;
             return s.saveRecord(r);
         },
         true,
         {"hp", "diamond"},
         std::nullopt,
         false},
        {"record unchanged", [](Session& s) { return s.saveRecord(s.baseInfo); }, true, {}, std::nullopt, false},
        {"together",
         [](Session& s) {
             BaseInfo r = s.baseInfo;
             r.hp = 4;
             StoryLvList story = s.lvList2;
             FreeLvList free = s.freeLvList;
             return s.saveTogether(r, 2, &story, &free);
         },
         true,
         {"hp"},
         2,
         true},
        {"chapter list", [](Session& s) { return s.saveStoryLvList(3, s.lvList3); }, false, {}, 3, false},
        {"free modules", [](Session& s) { return s.saveFreeLvList(s.freeLvList); }, false, {}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        // Starts every case from a freshly booted session, so the changed fields do not depend on
        // the case before.
        boot();
        const auto seen = publishedBy([&] { EXPECT_TRUE(c.save(session)) << c.name; });
        ASSERT_EQ(seen.size(), 1u) << c.name;
        const SaveChange& change = seen[0].first;
        EXPECT_EQ(change.record, c.record) << c.name;
        EXPECT_EQ(change.recordFields, c.fields) << c.name;
        EXPECT_EQ(change.storyLand, c.land) << c.name;
        EXPECT_EQ(change.freeList, c.freeList) << c.name;
        EXPECT_TRUE(change.written) << c.name;
        // For "record" the listener must already have read hp 3 from the store; publishing before
        // the write would have shown it the old value.
        EXPECT_EQ(seen[0].second, session.baseInfo->hp) << c.name << ": the store was written before the listener ran";
    }
}

TEST_F(SessionSaves, AListForNoLandStoresAndPublishesNothing) {
    const auto before = storedSaveData();
    // There is no story list for land 5, so the save returns false before it touches the store or
    // tells a listener.
    const auto seen = publishedBy([&] { EXPECT_FALSE(session.saveStoryLvList(5, StoryLvList{})); });
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(storedSaveData(), before);
}

TEST_F(SessionSaves, AFailedWriteIsPublishedAsNotWritten) {
    const auto seen = publishedBy([&] {
        // Done inside the recorded call, once the listener is in place, so only the saving that
        // follows has nowhere to go.
        session.detach();  // no preference storage left to write to
        BaseInfo r = session.baseInfo;
        r.hp = 1;
        EXPECT_FALSE(session.saveRecord(r));
    });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].first.written);
    // The change still names hp although nothing was stored: listeners learn what differs in
    // memory, and written tells them it is not yet kept.
    EXPECT_EQ(seen[0].first.recordFields, std::vector<std::string>{"hp"});
}

// Text that does not parse, or is empty, counts as having no members: as the earlier text it makes
// every member new, as the later one it leaves nothing to list. Only top-level names are given, so
// a change of x inside a is reported as "a".
TEST(ChangedMembers, ListsWhatIsNewOrDifferentInTheOrderOfTheNewText) {
    struct Case {
        const char* before;
        const char* after;
        std::vector<std::string> changed;
    } cases[] = {
        {R"({"a":1,"b":2})", R"({"a":1,"b":3})", {"b"}},
        {R"({"a":1})", R"({"b":2,"a":1,"c":[1]})", {"b", "c"}},
        {"", R"({"a":1,"b":2})", {"a", "b"}},
        {"{not json", R"({"a":1})", {"a"}},
        {R"({"a":1})", "{not json", {}},
        {R"({"a":{"x":1}})", R"({"a":{"x":2}})", {"a"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(changedMembers(c.before, c.after), c.changed) << c.before << " -> " << c.after;
}

}  // namespace
}  // namespace lollan

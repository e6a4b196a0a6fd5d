/*
 * Checks the helpers of Util, from weighted picks to copies of save records. Picks are tested in
 * two ways: slices() sends each draw from 0 to 999 through PickForDraw, so the exact borders show
 * without any randomness, and a seeded Random then drives RandomVal. Only the copy test runs on
 * the state fixture, for its session and its settable clock.
 */
#include "state/Util.h"

#include <gtest/gtest.h>

#include <map>

#include "StateFixture.h"
#include "platform/core/Device.h"
#include "platform/core/Random.h"

namespace lollan {
namespace {

// The value of an entry is its position, so a pick can be told by value: items({1, 1, 2}) holds
// the values 0, 1 and 2.
std::vector<RandomItem> items(std::initializer_list<int> chances) {
    std::vector<RandomItem> out;
    double value = 0;
    for (int c : chances) out.push_back(RandomItem{c, value++});
    return out;
}

// For every draw 0..999, which entry (index, or -1 for none) it picks.
std::vector<std::pair<int, int>> slices(const std::vector<RandomItem>& list) {
    std::vector<std::pair<int, int>> out;  // (entry, first draw) at every change
    // -2 is neither an index nor the -1 for no pick, so draw 0 always opens a slice; an empty list
    // thus gives {{-1, 0}}.
    int last = -2;
    for (int r = 0; r < 1000; ++r) {
        const RandomItem* pick = Util::PickForDraw(list, r);
        // The subtraction needs PickForDraw to return a pointer into `list` itself, not to a copy.
        int index = pick ? static_cast<int>(pick - list.data()) : -1;
        if (index != last) out.emplace_back(index, r);
        last = index;
    }
    return out;
}

TEST(Util, RandomValSlicesTheThousandInListOrder) {
    using Slices = std::vector<std::pair<int, int>>;
    // Chances share the 1000 draws: 1, 1 and 2 add up to 4, so a unit is 250 draws and the slices
    // start at 0, 250 and 500. A chance of 0 gets no draw, and where the sum is 0 or less (-5 and
    // 2 make -3) nothing is picked.
    struct Case {
        std::vector<RandomItem> list;
        Slices expected;
    } cases[] = {
        {items({1, 1, 2}), Slices{{0, 0}, {1, 250}, {2, 500}}},
        {items({50, 30, 10, 6, 4}), Slices{{0, 0}, {1, 500}, {2, 800}, {3, 900}, {4, 960}}},
        {items({25, 75}), Slices{{0, 0}, {1, 250}}},
        {items({0, 3, 0}), Slices{{1, 0}}},
        {items({}), Slices{{-1, 0}}},
        {items({0, 0}), Slices{{-1, 0}}},
        {items({-5, 2}), Slices{{-1, 0}}},
    };
    for (const auto& c : cases) EXPECT_EQ(slices(c.list), c.expected);
}

TEST(Util, RandomValUsesSinglePrecisionRunningSums) {
    // Two equal halves: exact arithmetic puts draw 500 in the second half for
    // 13/13 and in the first for 15/15 (1000/30*15 rounds up in double). In
    // single precision the first slice ends at 500.00003 and 499.99997.
    auto thirteen = items({13, 13});
    auto fifteen = items({15, 15});
    // A draw belongs to a slice while it is below the slice's end: 500 is under 500.00003 but not
    // under 499.99997.
    EXPECT_EQ(Util::PickForDraw(thirteen, 500), &thirteen[0]);
    EXPECT_EQ(Util::PickForDraw(thirteen, 501), &thirteen[1]);
    EXPECT_EQ(Util::PickForDraw(fifteen, 499), &fifteen[0]);
    EXPECT_EQ(Util::PickForDraw(fifteen, 500), &fifteen[1]);
    EXPECT_EQ(Util::PickForDraw(fifteen, 999), &fifteen[1]);
}

TEST(Util, RandomValDrawsFromTheGivenSource) {
    auto list = items({1, 1, 2});
    // Equal seeds must give equal picks, so the passed source alone decides. Of 4000 draws a
    // quarter, 1000, should fall on value 0 and half, 2000, on value 2.
    Random a(5), b(5);
    std::map<double, int> counts;
    for (int i = 0; i < 4000; ++i) {
        const RandomItem* x = Util::RandomVal(list, a);
        const RandomItem* y = Util::RandomVal(list, b);
        ASSERT_NE(x, nullptr);
        ASSERT_EQ(x, y);
        ++counts[x->value];
    }
    EXPECT_NEAR(counts[0], 1000, 150);
    EXPECT_NEAR(counts[2], 2000, 150);
    EXPECT_EQ(Util::RandomVal({}, a), nullptr);
}

TEST(Util, GetTimeWritesMinutesAndSecondsWithTwoDigits) {
    // Minutes don't roll over into hours (6000 gives 100:00), and a minus sign is added to the two
    // digits: -5 gives -05, where printf's %02d would give -5.
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{600, "10:00"}, {65, "01:05"}, {0, "00:00"},    {6000, "100:00"},
                 {59, "00:59"},  {60, "01:00"}, {3599, "59:59"}, {-5, "00:-05"}};
    for (const auto& c : cases) EXPECT_EQ(Util::GetTime(c.seconds), c.text) << c.seconds;
}

TEST(Util, GetDeviceIdAsksOnceMoreOnlyWhenAskingFails) {
    // An empty id counts as an answer; only nullopt is a failure. After two failures the id is
    // empty and the scripted "third" stays unasked.
    struct Case {
        std::deque<std::optional<std::string>> answers;
        std::string id;
        int requests;
    } cases[] = {
        {{std::string("abc")}, "abc", 1},
        {{std::string("")}, "", 1},
        {{std::nullopt, std::string("second")}, "second", 2},
        {{std::nullopt, std::nullopt, std::string("third")}, "", 2},
    };
    for (const auto& c : cases) {
        FakeDevice device;
        device.scriptIdentifiers(c.answers);
        EXPECT_EQ(Util::GetDeviceID(device), c.id);
        EXPECT_EQ(device.identifierRequests, c.requests);
    }
}

TEST(Util, EnumConvertToStringGivesTheStoreKeys) {
    std::vector<std::string> names;
    for (auto type : kAllDataTypes) names.push_back(Util::EnumConvertToString(type));
    EXPECT_EQ(names, (std::vector<std::string>{"BASEINFO", "LVLIST", "LVLIST1", "LVLIST2", "LVLIST3", "LVLIST4",
                                               "FREELVLIST"}));
    EXPECT_EQ(static_cast<int>(DATA_TYPE::FREELVLIST), 6);
}

struct DeepCopyTest : testing::StateFixture {};

TEST_F(DeepCopyTest, CopiesPlainFieldsLeavesArraysFreshAndStaysIndependent) {
    BaseInfo original(LocalDateTime{2025, 1, 2, 3, 4, 5});
    original.userName = "Ann";
    original.hp = 9;
    original.diamond = 1200;
    original.coin = 3.5;
    original.theme = 2;
    original.isPausing = true;
    original.themeGreeted = {true, true, false, true, false};

    // The clock moves on before the copy is made; lastDailyDay must still match the original and
    // not follow the clock.
    clock.set(LocalDateTime{2026, 6, 6, 6, 6, 6});
    BaseInfo copy = Util::DeepCopy(original);
    EXPECT_EQ(copy.userName, "Ann");
    EXPECT_EQ(copy.hp, 9);
    EXPECT_EQ(copy.diamond, 1200);
    EXPECT_EQ(copy.coin, 3.5);
    EXPECT_EQ(copy.theme, 2);
    EXPECT_TRUE(copy.isPausing);
    EXPECT_EQ(copy.lastDailyDay, original.lastDailyDay);
    EXPECT_EQ(copy.themeGreeted, (std::array<bool, 5>{}));

    copy.diamond = 1;
    copy.userName = "Bob";
    EXPECT_EQ(original.diamond, 1200);
    EXPECT_EQ(original.userName, "Ann");
    original.hp = 0;
    EXPECT_EQ(copy.hp, 9);

    BaseStoryModuleInfo chapter;
    chapter.groupName = "BOSS";
    chapter.needStars = 122;
    chapter.Group.resize(1);
    auto chapterCopy = Util::DeepCopy(chapter);
    EXPECT_EQ(chapterCopy.groupName, "BOSS");
    EXPECT_EQ(chapterCopy.needStars, 122);
    EXPECT_TRUE(chapterCopy.Group.empty());
    EXPECT_EQ(Util::DeepCopy(std::string("text")), "text");
    EXPECT_EQ(Util::DeepCopy(42), 42);
}

}  // namespace
}  // namespace lollan

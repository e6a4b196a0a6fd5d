// The economy's entries as read back from a damaged device: what still reads, and
// what is dropped rather than granted twice or paid without a deduction.
#include <gtest/gtest.h>

#include "economy/StoredEntries.h"

namespace lollan {
namespace {

using Ids = std::vector<std::string>;

// Damage is reported beside the ids and does not empty the list: a repeated id is dropped and
// flagged, so a, b, a reads as a, b with damage. An empty list is whole, while an empty text is
// damaged, though both give no ids.
TEST(StoredEntries, EveryIdStillWholeInADamagedGrantedListCounts) {
    const struct {
        const char* text;
        Ids ids;
        bool damaged;
    } cases[] = {
        {R"(["a","b"])", {"a", "b"}, false},
        {R"([])", {}, false},
        {R"(["a","b","a"])", {"a", "b"}, true},
        // Cut short by a torn write or a flipped bracket: the ids before it still hold.
        {R"(["a","b","c)", {"a", "b"}, true},
        {R"(["a"}"b"])", {"a", "b"}, true},
        {R"(["a\"q","\u00e9"x)", {"a\"q", "\u00e9"}, true},
        {R"({"a":"b"})", {"a", "b"}, true},
        {R"("a")", {"a"}, true},
        // An element that is no text may be what an id turned into.
        {R"(["a",7,{"k":"b"},null,["c"]])", {"a", "7", "k", "b", "c"}, true},
        {"", {}, true},
        {"\xff\xfe", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const GrantedIds read = readGrantedIds(c.text);
        EXPECT_EQ(read.ids, c.ids);
        EXPECT_EQ(!read.damage.empty(), c.damaged);
        // The ids that survived are written out and read again. That second reading must be free
        // of damage, so one repair settles the entry and the same loss is not reported on every
        // later start.
        const GrantedIds again = readGrantedIds(grantedIdsText(read.ids));
        EXPECT_EQ(again.ids, read.ids);
        EXPECT_TRUE(again.damage.empty());
    }
}

TEST(StoredEntries, ADeepGrantedListStillGivesItsIds) {
    // The second id sits under 10,000 nested brackets. A reader that called itself once per
    // bracket could exhaust the stack here. The nesting still counts as damage, because a granted
    // list holds plain texts.
    const std::string text = "[\"a\"," + std::string(10000, '[') + "\"b\"" + std::string(10000, ']') + "]";
    const GrantedIds read = readGrantedIds(text);
    EXPECT_EQ(read.ids, (Ids{"a", "b"}));
    EXPECT_FALSE(read.damage.empty());
}

TEST(StoredEntries, OnlyACashOutTheGameCouldHaveMadeIsKept) {
    // Rows that keep a cash-out expect exactly this value, so money written as the text "30" has
    // to come back as the number 30, and a second request with the same trade id must not replace
    // the first.
    const CashOutRequest ok{"t1", 30, "ann@example.org"};
    const struct {
        const char* text;
        std::vector<CashOutRequest> list;
        // An empty text is the marker for no damage: the loop tests its first character, which is
        // then the terminating zero.
        const char* damage;  // a part of the first damage line, "" for none
    } cases[] = {
        {R"([{"tradeID":"t1","money":30,"account":"ann@example.org"}])", {ok}, ""},
        {R"([{"tradeID":"t1","money":"30","account":"ann@example.org"}])", {ok}, "written as text"},
        {R"([{"tradeID":"t1","money":30,"account":"ann@example.org"},{"tradeID":"t1","money":90,"account":"x"}])",
         {ok},
         "repeats a trade id"},
        {R"([{"tradeID":"t1","money":35,"account":"a"}])", {}, "whole tens"},
        {R"([{"tradeID":"t1","money":0,"account":"a"}])", {}, "whole tens"},
        {R"([{"tradeID":"t1","money":-30,"account":"a"}])", {}, "whole tens"},
        {R"([{"tradeID":"t1","money":30.5,"account":"a"}])", {}, "no whole number"},
        {R"([{"tradeID":"t1","money":1e12,"account":"a"}])", {}, "no whole number"},
        {R"([{"tradeID":"t1","account":"a"}])", {}, "no whole number"},
        {R"([{"tradeID":"","money":30,"account":"a"}])", {}, "no trade id"},
        {R"([{"tradeID":7,"money":30,"account":"a"}])", {}, "no trade id"},
        {R"([{"money":30,"account":"a"}])", {}, "no trade id"},
        {R"([{"tradeID":"t1","money":30,"account":""}])", {}, "no account"},
        {R"([{"tradeID":"t1","money":30}])", {}, "no account"},
        {R"([{"tradeID":"t1","money":30,"account":"ann@example.org","extra":1}])", {ok}, "extra is not a member"},
        {R"([7,{"tradeID":"t1","money":30,"account":"ann@example.org"}])", {ok}, "[0] is not a cash-out"},
        {R"([{"tradeID":"t1","money":30,"acc)", {}, "does not parse"},
        {R"({"tradeID":"t1","money":30,"account":"a"})", {}, "is not a list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const PendingCashOuts read = readPendingCashOuts(c.text);
        EXPECT_EQ(read.list, c.list);
        if (*c.damage) {
            // This has to stop the test on failure, because the next line reads element 0.
            ASSERT_FALSE(read.damage.empty());
            EXPECT_NE(read.damage[0].find(c.damage), std::string::npos) << read.damage[0];
        } else {
            EXPECT_TRUE(read.damage.empty());
        }
        const PendingCashOuts again = readPendingCashOuts(pendingCashOutsText(read.list));
        EXPECT_EQ(again.list, read.list);
        EXPECT_TRUE(again.damage.empty());
    }
    // The length limit from both sides: 65 characters are refused, and substr(1) takes one off,
    // leaving 64, which are kept.
    const std::string longId(65, 'x');
    EXPECT_TRUE(readPendingCashOuts(R"([{"tradeID":")" + longId + R"(","money":30,"account":"a"}])").list.empty());
    EXPECT_EQ(
        readPendingCashOuts(R"([{"tradeID":")" + longId.substr(1) + R"(","money":30,"account":"a"}])").list.size(), 1u);
}

TEST(StoredEntries, TheDamageSummaryNamesTheFirstThreeAndCountsTheRest) {
    // One line stands without a count. With five lines three are named, and 5 - 3 = 2 are counted.
    EXPECT_EQ(damageSummary({"a"}), "a");
    EXPECT_EQ(damageSummary({"a", "b", "c", "d", "e"}), "a, b, c and 2 more");
}

}  // namespace
}  // namespace lollan

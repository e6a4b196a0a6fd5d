/*
 * Tests the daily counts of ad offers by item: uses are added, written as text, read back and
 * asked for at several times. A count holds on its stored date and when the clock is set back
 * before it, and reads 0 from the next day on. Text that does not read is reported as damage
 * beside the counts that could be kept.
 */
#include "economy/AdOfferUses.h"

#include <gtest/gtest.h>

namespace lollan {
namespace {

// Late afternoon leaves room for the later times used below: 7000 seconds on it is 17:56:40, still
// the same day.
const LocalDateTime kToday{2027, 1, 2, 16, 0, 0};

TEST(AdOfferUses, CountsAreOfTheirDateAndASetBackClockKeepsThem) {
    AdOfferUses uses = withUse(withUse({}, 4, kToday), 4, kToday.addSeconds(3600));
    uses = withUse(uses, 7, kToday);
    // The cases below ask the counts that went through the text, so writing and reading are tested
    // along with the dates.
    const AdOfferUses read = readAdOfferUses(adOfferUsesText(uses));
    EXPECT_TRUE(read.damage.empty()) << read.damage;
    const struct {
        const char* what;
        LocalDateTime when;
        int item4, item7;
    } cases[] = {{"later today", kToday.addSeconds(7000), 2, 1},
                 {"the next day", kToday.addDays(1), 0, 0},
                 {"a clock set back", kToday.addDays(-2), 2, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(usesOn(read, 4, c.when), c.item4) << c.what;
        EXPECT_EQ(usesOn(read, 7, c.when), c.item7) << c.what;
        EXPECT_EQ(usesOn(read, 5, c.when), 0) << c.what;
    }
    // The first use of a new day starts every count again.
    const AdOfferUses tomorrow = withUse(read, 5, kToday.addDays(1));
    EXPECT_EQ(usesOn(tomorrow, 5, kToday.addDays(1)), 1);
    // Item 4 had two uses the day before; the new day's first use of item 5 must not carry them
    // over.
    EXPECT_EQ(usesOn(tomorrow, 4, kToday.addDays(1)), 0);
}

TEST(AdOfferUses, ADamagedTextSaysWhatDidNotReadAndKeepsWhatDid) {
    // In the fourth text the entries "x" and -2 make it damaged, yet item 4 keeps its 3. With an
    // unreadable date the count has no day to belong to and reads 0.
    const struct {
        const char* text;
        bool damaged;
        int item4;
    } cases[] = {
        {"", true, 0},
        {"[1,2]", true, 0},
        {R"({"date":"01/02/2027 10:00:00","used":{"4":3}})", false, 3},
        {R"({"date":"01/02/2027 10:00:00","used":{"4":3,"x":1,"5":-2}})", true, 3},
        {R"({"date":"not a date","used":{"4":3}})", true, 0},
    };
    for (const auto& c : cases) {
        const AdOfferUses read = readAdOfferUses(c.text);
        EXPECT_EQ(!read.damage.empty(), c.damaged) << c.text;
        EXPECT_EQ(usesOn(read, 4, kToday), c.item4) << c.text;
    }
}

}  // namespace
}  // namespace lollan

/*
 * Exercises the seeded Random for repeatability, range, even spread and the form of its guids,
 * then FakeDevice as a scripted replacement for device services. The seeds are fixed, so the
 * statistical bounds are judged on the same draws at every run.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <vector>

#include "platform/core/Device.h"

namespace lollan {
namespace {

TEST(Random, SameSeedSameDrawsDifferentSeedDifferentDraws) {
    Random a(42), b(42), c(43);
    std::vector<std::uint64_t> da, db, dc;
    for (int i = 0; i < 16; ++i) {
        da.push_back(a.nextU64());
        db.push_back(b.nextU64());
        dc.push_back(c.nextU64());
    }
    EXPECT_EQ(da, db);
    EXPECT_NE(da, dc);
}

TEST(Random, UniformIntCoversTheRangeEvenly) {
    Random r(7);
    std::vector<int> counts(10, 0);
    for (int i = 0; i < 100000; ++i) {
        int v = r.uniformInt(0, 9);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 9);
        ++counts[static_cast<std::size_t>(v)];
    }
    for (int c : counts) {
        // 100,000 draws over ten values average 10,000 each, and the bounds allow five percent
        // either way.
        EXPECT_GT(c, 9500);
        EXPECT_LT(c, 10500);
    }
    EXPECT_EQ(r.uniformInt(5, 5), 5);
    // With the bounds reversed, the first one is returned.
    EXPECT_EQ(r.uniformInt(5, 4), 5);
    // This range holds 2^32 values, more than 32 bits can count, so its width needs a wider type.
    int lo = r.uniformInt(INT32_MIN, INT32_MAX);  // full range must not overflow
    (void)lo;
}

TEST(Random, FloatsStayBelowOne) {
    Random r(9);
    // Each starts at the opposite end, so the draws pull them apart.
    float min = 1.0f, max = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        float f = r.nextFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        min = std::min(min, f);
        max = std::max(max, f);
    }
    EXPECT_LT(min, 0.001f);
    EXPECT_GT(max, 0.999f);
}

TEST(Random, GuidsAreVersionFourAndDistinct) {
    Random r(1);
    std::set<std::string> seen;
    // The 4 opening the third group is the version, and the fourth group must open with 8, 9, a or
    // b, the variant.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    for (int i = 0; i < 1000; ++i) {
        auto g = r.guid();
        ASSERT_TRUE(std::regex_match(g, form)) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(FakeDevice, AnswersFromItsScriptAndRecordsTheScreen) {
    FakeDevice device;
    device.scriptIdentifiers({std::nullopt, std::string("abc")});
    EXPECT_FALSE(device.deviceUniqueIdentifier().has_value());
    EXPECT_EQ(device.deviceUniqueIdentifier(), "abc");
    // Once the script runs out, its last answer repeats, and each request is still counted.
    EXPECT_EQ(device.deviceUniqueIdentifier(), "abc");
    EXPECT_EQ(device.identifierRequests, 3);
    device.keepScreenOn(true);
    EXPECT_TRUE(device.screenKeptOn);
    EXPECT_NE(device.newGuid(), device.newGuid());
}

}  // namespace
}  // namespace lollan

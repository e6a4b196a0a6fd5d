/*
 * Pins the exact text that amounts, prices, counts and the rename price take on screen.
 */
#include "rules/Labels.h"

#include <gtest/gtest.h>

#include "rules/RenamePrice.h"

namespace lollan::rules {
namespace {

TEST(Labels, AmountsPricesAndCountsAreWrittenAsThePanelsShowThem) {
    EXPECT_EQ(amountLabel(160), "x160");
    EXPECT_EQ(priceLabel(24.9), "$24.90");
    EXPECT_EQ(priceLabel(0.99), "$0.99");
    struct Case {
        int count;
        const char* word;
    };
    // Twelve is still spelled out; 13 and the negative -1 fall back to digits.
    const Case cases[] = {{0, "zero"}, {3, "three"}, {10, "ten"}, {12, "twelve"}, {13, "13"}, {-1, "-1"}};
    for (const Case& c : cases) EXPECT_EQ(countWord(c.count), c.word) << c.count;
    EXPECT_EQ(renamePriceLabel(), "100");
}

}  // namespace
}  // namespace lollan::rules

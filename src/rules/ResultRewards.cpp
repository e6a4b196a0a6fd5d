/*
 * Decides what a won level pays, from fixed gifts and from weighted tables. The caller passes the
 * draw in, so the same draw and table give the same result. A table that yields no item falls back
 * to its smallest prize, and the first-box rule is applied last, over either result.
 */
#include "rules/ResultRewards.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "state/Util.h"

namespace lollan::rules {

// Six levels a chapter; kept here so the rule reads whole.
constexpr int kLevelsPerChapter = 6;

Grant smallGift() { return {kSmallGift, 0, 0, 0, 0}; }

Grant bossGift() { return {kBossDiamonds, kBossCash, 0, 0, 0}; }

const std::vector<RandomItem>& chapterBoxOdds() {
    static const std::vector<RandomItem> odds{{15, 350}, {60, 150}, {20, 250}, {5, 500}};
    return odds;
}

const std::vector<RandomItem>& openingAdOdds() {
    static const std::vector<RandomItem> odds{{25, 1}, {75, 0}};
    return odds;
}

int drawPerMille(Random& random) { return random.uniformInt(0, 999); }

ChapterBox openChapterBox(const std::vector<RandomItem>& odds, int draw, bool firstBoxLeft, int diamondsHeld) {
    ChapterBox box;
    if (const RandomItem* drawn = Util::PickForDraw(odds, draw)) {
        box.diamonds = int(drawn->value);
    } else {
        // In the running minimum below, 0 means not set yet: 350, then 150, which 250 and 500
        // leave in place.
        box.drewNothing = true;
        for (const RandomItem& item : odds)
            box.diamonds = box.diamonds ? std::min(box.diamonds, int(item.value)) : int(item.value);
    }
    // The prize is replaced but drewNothing keeps its value, so both flags can be set at once.
    if (firstBoxLeft && diamondsHeld < kFirstBox) {
        box.diamonds = kFirstBox;
        box.firstBox = true;
    }
    return box;
}

bool closesChapter(int chapter, int index, int totalStars) {
    // Closing chapter 3 takes 12 * 3 = 36 stars.
    return index == kLevelsPerChapter && totalStars >= kStarsPerChapter * chapter;
}

int skippedLevelStars(int stars) { return std::max(stars, kSkippedStars); }

bool openingAdFor(int draw) {
    const RandomItem* drawn = Util::PickForDraw(openingAdOdds(), draw);
    return drawn && drawn->value == 1;
}

}  // namespace lollan::rules

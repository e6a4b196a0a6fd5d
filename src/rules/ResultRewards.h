#pragma once
// What the result of a level won grants. A story chapter's sixth level, with 12 stars a
// chapter so far, opens the chapter box (the first box is 1000 diamonds while the player
// holds fewer, else a weighted draw); a chapter rewarded before, "STORY1", "STORY2" and a
// free level give the small gift; "BOSS" gives diamonds and cash. An ad doubles the
// result: what it granted is granted once more. One result in four opens with an ad.
#include <vector>

#include "rules/Grants.h"
#include "state/RandomItem.h"

namespace lollan {
class Random;
}

namespace lollan::rules {

constexpr int kStarsPerChapter = 12;
constexpr int kSmallGift = 20;
constexpr int kBossDiamonds = 100;
constexpr double kBossCash = 0.5;
constexpr int kFirstBox = 1000;
// A level skipped by the ad counts as won with at least this many stars.
constexpr int kSkippedStars = 2;

Grant smallGift();
Grant bossGift();

// The chapter box's prizes in diamonds, by weight.
const std::vector<RandomItem>& chapterBoxOdds();
// One in four results opens with an ad: the item of value 1.
const std::vector<RandomItem>& openingAdOdds();

// A draw of 0 to 999 from `random`, as every weighted table of the game is read.
int drawPerMille(Random& random);

// The box's prize for `draw` against `odds`; a table that sums to nothing gives its
// smallest prize, and `drewNothing` says so.
struct ChapterBox {
    int diamonds = 0;
    bool firstBox = false;  // the first box was given (the record's flag goes)
    bool drewNothing = false;
};
ChapterBox openChapterBox(const std::vector<RandomItem>& odds, int draw, bool firstBoxLeft, int diamondsHeld);

// Whether the chapter's level `index` (1 to 6) closes chapter `chapter` (from 1) with
// `totalStars` stars of the whole story.
bool closesChapter(int chapter, int index, int totalStars);
// A skipped level's stars: a better result is kept.
int skippedLevelStars(int stars);
// Whether the opening ad comes for a draw of 0 to 999.
bool openingAdFor(int draw);

}  // namespace lollan::rules

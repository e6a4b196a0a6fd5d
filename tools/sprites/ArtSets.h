#pragma once
// The art sets of the game, one source file each. An art set draws its pictures and
// hands each to `put` with its path below the images folder ("bigBg/1" becomes
// images/bigBg/1.png). A new set is a new file here plus one line in main.cpp.
#include <functional>
#include <string>

#include "Canvas.h"
#include "Palette.h"

namespace lollan::sprites {

using Put = std::function<void(const Canvas&, const std::string& path)>;

void landSprites(const Put& put);         // LandSprites.cpp: backgrounds, menu cards, cells
void shellSprites(const Put& put);        // ShellSprites.cpp: toast icons, heart, test ad
void rewardSprites(const Put& put);       // RewardArt.cpp: gift icons, reward cards, sign-in track, prize wheel
void frontDoorSprites(const Put& put);    // FrontDoorArt.cpp: menu, settings and lock icons
void economySprites(const Put& put);      // EconomyArt.cpp: store, VIP, cash-out, test payment sheet
void levelPlaySprites(const Put& put);    // LevelPlaySprites.cpp: level screen, praise, role, maps
void levelResultSprites(const Put& put);  // LevelResultArt.cpp: level result, chapter box, land unlock

// A land's scenery over the whole canvas (LandSprites.cpp); `detail` 1 for the busiest.
void landScenery(Canvas& c, const Land& land, float detail, unsigned seed);

// Six bars in the lands' accents inside a rounded box: the mark of a test picture
// (the test ad, the test payment sheet).
void testBars(Canvas& c, float x0, float y0, float x1, float y1, float radius);

}  // namespace lollan::sprites

#pragma once
// The art sets of the game, one source file each. An art set draws its pictures and
// hands each to `put` with its path below the images folder ("bigBg/1" becomes
// images/bigBg/1.png). A new set is a new file here plus one line in main.cpp.
#include <functional>
#include <string>

#include "Canvas.h"

namespace lollan::sprites {

using Put = std::function<void(const Canvas&, const std::string& path)>;

void landSprites(const Put& put);   // LandSprites.cpp: backgrounds, menu cards, cells
void shellSprites(const Put& put);  // ShellSprites.cpp: toast icons, heart, test ad
void rewardSprites(const Put& put); // RewardArt.cpp: gift icons, reward cards, sign-in track, prize wheel
void frontDoorSprites(const Put& put);  // FrontDoorArt.cpp: menu, settings and lock icons

}  // namespace lollan::sprites

#pragma once
// Where the wheel's letters sit and how a shuffle reorders those places.
#include <vector>

#include "platform/core/scene/Vec2.h"

namespace lollan {

class Random;

// n places on a circle of radius 0.2 x `wheelSize` (the smaller edge of the wheel):
// place 0 straight up, the rest counter-clockwise at equal angles.
std::vector<Vec2> GetLetterPositions(int n, float wheelSize);

// Swaps two places drawn uniformly 10 x n times (the two may coincide); then, if place
// 0 is within 1 unit of where the first letter stands now, swaps it once with a place
// drawn uniformly, so a shuffle rarely leaves the first letter where it was.
void scramblePositions(std::vector<Vec2>& positions, Vec2 firstLetterNow, Random& random);

}  // namespace lollan

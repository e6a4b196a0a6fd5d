#pragma once
// Sizes of the two board layouts, kept apart from the screen objects so they can be
// checked on their own.
#include <vector>

namespace lollan {

// Edge of a square grid cell: the smallest of maxCellSize and what fits R rows into the
// height and C columns into the width with `spacing` between neighbours.
float gridCellSize(int rows, int cols, float width, float height, float spacing, float maxCellSize);

// Words per column of the list layout, left to right: min(maxColumns, ceil(N / preferred))
// columns; the first N mod columns columns take one word more. Empty for no words.
std::vector<int> listColumnSizes(int wordCount, int maxNumberOfColumns, int preferredWordsPerColumn);

}  // namespace lollan

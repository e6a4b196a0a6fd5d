/*
 * Computes the cell size of the grid board and the column lengths of the list board from plain
 * numbers.
 */
#include "puzzle/board/BoardLayout.h"

#include <algorithm>

namespace lollan {

float gridCellSize(int rows, int cols, float width, float height, float spacing, float maxCellSize) {
    float size = maxCellSize;
    // Five rows have four gaps: a height of 500 with spacing 10 leaves (500 - 40) / 5 = 92 per
    // cell.
    if (rows > 0) size = std::min(size, (height - spacing * float(rows - 1)) / float(rows));
    if (cols > 0) size = std::min(size, (width - spacing * float(cols - 1)) / float(cols));
    return size;
}

std::vector<int> listColumnSizes(int wordCount, int maxNumberOfColumns, int preferredWordsPerColumn) {
    std::vector<int> out;
    if (wordCount <= 0 || maxNumberOfColumns <= 0 || preferredWordsPerColumn <= 0) return out;
    // Rounds up: 14 words at 5 preferred give 3 columns, with base 4 and 2 left over, so 5, 5, 4.
    const int wanted = (wordCount + preferredWordsPerColumn - 1) / preferredWordsPerColumn;
    const int columns = std::min(maxNumberOfColumns, wanted);
    const int base = wordCount / columns;
    int extra = wordCount - base * columns;
    for (int c = 0; c < columns; ++c) {
        if (extra > 0) {
            out.push_back(base + 1);
            --extra;
        } else {
            out.push_back(base);
        }
    }
    return out;
}

}  // namespace lollan

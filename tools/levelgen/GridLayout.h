#pragma once
// Lays words out as a crossword: each new word crosses the board, touches nothing sideways,
// and the whole stays inside the board's largest grid.
#include <string>
#include <vector>

#include "Rng.h"

namespace levelgen {

struct Placement {
    std::string word;
    bool vertical = false;
    int row = 0;
    int col = 0;
};

struct Layout {
    std::vector<Placement> words;  // the anchor first, then in placement order
    int rows = 0;
    int cols = 0;
    int filled = 0;

    double fill() const { return rows > 0 && cols > 0 ? static_cast<double>(filled) / (rows * cols) : 0.0; }
};

// Places candidates[0] (the anchor) and then as many further candidates as fit, up to
// `target` words in all. Candidates earlier in the list are preferred. `attempts` bounds the
// effort; the best attempt (most words, then earlier candidates, then fuller) is returned.
Layout buildLayout(const std::vector<std::string>& candidates, int target, int attempts, Rng& rng, int maxRows,
                   int maxCols);

}  // namespace levelgen

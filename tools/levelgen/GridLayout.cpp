/*
 * Lays words out as a crossword by repeated randomised greedy attempts and keeps the best one.
 * Each attempt starts a fresh Board with the first candidate near the middle, then tries to hang
 * every further candidate on letters already there: check judges a spot, a score picks among the
 * valid ones, and place commits the winner. Positions stay in scratch coordinates until the
 * attempt ends, when they are shifted so that the used area starts at row 0, column 0. Chance
 * comes only from the caller's rng, so the same inputs and rng state give the same layout.
 */
#include "GridLayout.h"

#include <algorithm>
#include <array>

#include "Checker.h"

namespace levelgen {

namespace {

constexpr int kScratch = 32;

// The scratch grid of one attempt. A space in cells_ means an empty square, and dirs_ records
// which directions already run through it: bit 1 for across, bit 2 for down, so a crossing holds
// 3.
class Board {
public:
    Board() {
        for (auto& row : cells_) row.fill(' ');
        for (auto& row : dirs_) row.fill(0);
    }

    // Squares off the grid read as empty, so neighbour tests need no bounds checks of their own.
    char at(int r, int c) const {
        if (r < 0 || c < 0 || r >= kScratch || c >= kScratch) return ' ';
        return cells_[static_cast<size_t>(r)][static_cast<size_t>(c)];
    }

    // Crossings of a valid placement, or -1. New bounding box returned through box.
    int maxRows = kMaxGridSide;
    // These limit the bounding box of all the words together, not the scratch grid; buildLayout
    // sets them anew for each attempt.
    int maxCols = kMaxGridSide;

    // Changes nothing on the board. box may be written even when the answer is -1, so use it only
    // after a valid result.
    int check(const std::string& w, bool vertical, int r0, int c0, std::array<int, 4>& box) const {
        const int len = static_cast<int>(w.size());
        const int dr = vertical ? 1 : 0;
        const int dc = vertical ? 0 : 1;
        const int r1 = r0 + dr * (len - 1);
        const int c1 = c0 + dc * (len - 1);
        // Keeping a one-square margin also guarantees that the direct dirs_ lookup below stays in
        // range.
        if (r0 < 1 || c0 < 1 || r1 >= kScratch - 1 || c1 >= kScratch - 1) return -1;
        box = {std::min(minR_, r0), std::min(minC_, c0), std::max(maxR_, r1), std::max(maxC_, c1)};
        if (box[2] - box[0] + 1 > maxRows || box[3] - box[1] + 1 > maxCols) return -1;
        // The squares just before and after the word must be empty, or it would run on into a
        // longer one.
        if (at(r0 - dr, c0 - dc) != ' ' || at(r1 + dr, c1 + dc) != ' ') return -1;
        int crossings = 0;
        const unsigned char same = vertical ? 2 : 1;
        for (int i = 0; i < len; ++i) {
            const int r = r0 + dr * i;
            const int c = c0 + dc * i;
            const char here = at(r, c);
            // Swapping dr and dc steps sideways: for a word across, (r + dc, c + dr) is the square
            // below. Only empty squares get this test, since at a crossing the neighbours belong
            // to the crossed word.
            if (here != ' ') {
                if (here != w[static_cast<size_t>(i)]) return -1;
                if (dirs_[static_cast<size_t>(r)][static_cast<size_t>(c)] & same) return -1;
                ++crossings;
            } else if (at(r + dc, c + dr) != ' ' || at(r - dc, c - dr) != ' ') {
                return -1;  // a new letter beside a parallel one would spell a stray word
            }
        }
        // No crossing would leave the word unconnected, and crossings all along would add no new
        // letter.
        return crossings == 0 || crossings == len ? -1 : crossings;
    }

    // Checks nothing itself: apart from the first word on an empty board, call it only with a spot
    // check has accepted. A shared square counts once in filled_, so a 5-letter and a 4-letter
    // word crossing once fill 8.
    void place(const std::string& w, bool vertical, int r0, int c0) {
        const int dr = vertical ? 1 : 0;
        const int dc = vertical ? 0 : 1;
        for (int i = 0; i < static_cast<int>(w.size()); ++i) {
            const auto r = static_cast<size_t>(r0 + dr * i);
            const auto c = static_cast<size_t>(c0 + dc * i);
            if (cells_[r][c] == ' ') ++filled_;
            cells_[r][c] = w[static_cast<size_t>(i)];
            dirs_[r][c] |= vertical ? 2 : 1;
        }
        const int r1 = r0 + dr * (static_cast<int>(w.size()) - 1);
        const int c1 = c0 + dc * (static_cast<int>(w.size()) - 1);
        minR_ = std::min(minR_, r0);
        minC_ = std::min(minC_, c0);
        maxR_ = std::max(maxR_, r1);
        maxC_ = std::max(maxC_, c1);
    }

    // The inverted start values let the first placed word set the whole bounding box.
    int minR_ = kScratch, minC_ = kScratch, maxR_ = -1, maxC_ = -1;
    int filled_ = 0;

private:
    std::array<std::array<char, kScratch>, kScratch> cells_;
    std::array<std::array<unsigned char, kScratch>, kScratch> dirs_;
};

struct Attempt {
    Layout layout;
    int rankSum = 0;  // sum of candidate positions used: lower means more preferred words
};

// The word count decides first. At equal count and fill, rankSum 10 with a longest side of 8 costs
// 22, while rankSum 12 with a side of 6 costs 21 and wins.
bool better(const Attempt& a, const Attempt& b) {
    if (a.layout.words.size() != b.layout.words.size()) return a.layout.words.size() > b.layout.words.size();
    // Commoner words and a compact board both matter; a fuller board gets bigger cells.
    const double sa = a.layout.fill() * 40.0 - a.rankSum - std::max(a.layout.rows, a.layout.cols) * 1.5;
    const double sb = b.layout.fill() * 40.0 - b.rankSum - std::max(b.layout.rows, b.layout.cols) * 1.5;
    return sa > sb;
}

}  // namespace

// Candidates come in order of preference, and the first is on every board. target includes it, and
// the result may hold fewer words when some find no valid spot. Without candidates or attempts the
// layout is empty.
Layout buildLayout(const std::vector<std::string>& candidates, int target, int attempts, Rng& rng, int maxRows,
                   int maxCols) {
    Attempt best;
    bool haveBest = false;
    if (candidates.empty()) return {};
    for (int attempt = 0; attempt < attempts; ++attempt) {
        Board board;
        board.maxRows = maxRows;
        board.maxCols = maxCols;
        Attempt current;
        const std::string& anchor = candidates[0];
        const int len = static_cast<int>(anchor.size());
        // A short board has no room for the anchor standing up.
        const bool anchorVertical = len <= maxRows && rng.chance(0.3);
        // Centring leaves room to grow both ways: a 7-letter word across starts at column 16 - 3 =
        // 13 and ends at 19.
        const int r0 = anchorVertical ? kScratch / 2 - len / 2 : kScratch / 2;
        const int c0 = anchorVertical ? kScratch / 2 : kScratch / 2 - len / 2;
        board.place(anchor, anchorVertical, r0, c0);
        current.layout.words.push_back({anchor, anchorVertical, r0, c0});

        // Longer words first makes room for short ones; jitter varies the attempts.
        std::vector<std::pair<double, size_t>> order;
        for (size_t i = 1; i < candidates.size(); ++i) {
            // A 6-letter word at index 10 gets -5.2 and a 5-letter word at index 1 gets -4.92,
            // each plus up to 1.5, so either may go first.
            double key = -static_cast<double>(candidates[i].size()) + static_cast<double>(i) * 0.08 + rng.unit() * 1.5;
            order.emplace_back(key, i);
        }
        std::sort(order.begin(), order.end());

        for (const auto& [key, index] : order) {
            if (static_cast<int>(current.layout.words.size()) >= target) break;
            const std::string& w = candidates[index];
            double bestScore = -1e9;
            Placement bestPlace;
            bool found = false;
            for (int r = board.minR_; r <= board.maxR_; ++r) {
                for (int c = board.minC_; c <= board.maxC_; ++c) {
                    const char here = board.at(r, c);
                    if (here == ' ') continue;
                    for (int i = 0; i < static_cast<int>(w.size()); ++i) {
                        if (w[static_cast<size_t>(i)] != here) continue;
                        for (int v = 0; v < 2; ++v) {
                            const bool vertical = v == 1;
                            // Steps back i squares so that letter i lands on the matching square.
                            // A spot with two crossings is met twice, each time with a fresh
                            // random share in its score.
                            const int sr = vertical ? r - i : r;
                            const int sc = vertical ? c : c - i;
                            std::array<int, 4> box{};
                            const int crossings = board.check(w, vertical, sr, sc, box);
                            if (crossings < 0) continue;
                            const int oldArea = (board.maxR_ - board.minR_ + 1) * (board.maxC_ - board.minC_ + 1);
                            const int newArea = (box[2] - box[0] + 1) * (box[3] - box[1] + 1);
                            // Squarish boards read best on a phone: penalise a long thin box.
                            const int aspect = std::abs((box[2] - box[0]) - (box[3] - box[1]));
                            // Hanging a 5-letter word down from a lone 7-letter one grows the area
                            // from 7 to 35: 3 - 7 - 0.8 = -4.8 before the jitter. Negative scores
                            // are normal, hence the very low starting value.
                            const double score =
                                crossings * 3.0 - (newArea - oldArea) * 0.25 - aspect * 0.4 + rng.unit() * 1.2;
                            if (score > bestScore) {
                                bestScore = score;
                                bestPlace = {w, vertical, sr, sc};
                                found = true;
                            }
                        }
                    }
                }
            }
            // A word without a valid spot is passed over for the rest of this attempt and adds
            // nothing to rankSum.
            if (found) {
                board.place(w, bestPlace.vertical, bestPlace.row, bestPlace.col);
                current.layout.words.push_back(bestPlace);
                current.rankSum += static_cast<int>(index);
            }
        }
        current.layout.rows = board.maxR_ - board.minR_ + 1;
        current.layout.cols = board.maxC_ - board.minC_ + 1;
        current.layout.filled = board.filled_;
        for (auto& p : current.layout.words) {
            p.row -= board.minR_;
            p.col -= board.minC_;
        }
        if (!haveBest || better(current, best)) {
            best = std::move(current);
            haveBest = true;
        }
    }
    return best.layout;
}

}  // namespace levelgen

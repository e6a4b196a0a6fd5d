/*
 * Finds rule breaks in puzzle levels and returns them as a list of Problem entries with a file, a
 * rule name and a detail, rather than stopping at the first. checkFolder takes the full path:
 * readLevels loads the JSON files in play order, checkLevel judges each level alone and hands grid
 * boards to checkGrid, and checkAcross then compares the levels with one another. Play orders name
 * levels by their position in that list, counted from 1. An unset dictionary, word list or meaning
 * source in CheckOptions turns off the checks that need it. checkDictionary and checkPacks are
 * separate entry points with their own inputs.
 */
#include "Checker.h"

#include "WordLists.h"
#include "WordNet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Curve.h"
#include "WordLists.h"
#include "puzzle/level/WordMeanings.h"

namespace levelgen {

namespace {

// The empty string is refused, which all_of alone would accept. The test is plain A to Z, so it
// does not depend on the locale.
bool upperWord(const std::string& w) {
    return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The words of a gloss that give away a slur or an insult.
const std::regex& offensiveGloss() {
    // Built once, on the first call, since compiling a regex is slow. The \b at both ends keeps to
    // whole words: "slur" matches but "slurred" does not.
    static const std::regex kOffensive(
        R"(\b(slur|offensive (term|name|word)s?|disparaging (term|name|word)s?|derogatory (term|name|word)s?|obscene|vulgar)\b)",
        std::regex::icase);
    return kOffensive;
}

std::string lower(std::string w) {
    for (char& c : w) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return w;
}

// How often each capital occurs, index 0 for A; other characters are left out. LEVEL gives E 2, L
// 2, V 1.
std::array<int, 26> counts(const std::string& w) {
    std::array<int, 26> n{};
    for (char c : w) {
        if (c >= 'A' && c <= 'Z') ++n[static_cast<size_t>(c - 'A')];
    }
    return n;
}

struct Cell {
    int row;
    int col;
};

// The cell of letter i, counted from 0: a vertical word at row 2, column 5 has its letter 3 at row
// 5, column 5.
Cell cellOf(const BoardWord& w, int i) { return w.vertical ? Cell{w.row + i, w.col} : Cell{w.row, w.col + i}; }

// Works in stages, each relying on the one before: the size must be legal, then every word inside
// it, then the letters in agreement, and a failure in one of these returns early. The later checks
// for runs, links and fill can then index the grid without range tests. Words are expected to be
// non-empty, which checkLevel ensures by calling this only when all words passed its form check.
void checkGrid(const Level& level, int maxRows, int maxCols, std::vector<Problem>& out) {
    auto add = [&](const char* rule, std::string detail) { out.push_back({"", rule, std::move(detail)}); };
    const int rows = level.rowCount;
    const int cols = level.colCount;
    if (rows < 1 || cols < 1 || rows > maxRows || cols > maxCols) {
        add("grid-size", std::to_string(rows) + "x" + std::to_string(cols) + " is not within 1x1 … " +
                             std::to_string(maxRows) + "x" + std::to_string(maxCols));
        return;
    }
    bool inside = true;
    // Testing the first and last cell is enough, because the cells between lie on a straight line.
    // A horizontal three-letter word at column 3 of a five-column grid ends at column 5 and is
    // reported.
    for (const auto& w : level.words) {
        const int len = static_cast<int>(w.word.size());
        Cell last = cellOf(w, len - 1);
        if (w.row < 0 || w.col < 0 || last.row >= rows || last.col >= cols) {
            add("bounds", w.word + " at row " + std::to_string(w.row) + ", column " + std::to_string(w.col) +
                              " leaves the " + std::to_string(rows) + "x" + std::to_string(cols) + " grid");
            inside = false;
        }
    }
    if (!inside) return;

    const size_t n = level.words.size();
    std::vector<std::string> grid(static_cast<size_t>(rows), std::string(static_cast<size_t>(cols), ' '));
    // For each cell, the word of each direction passing through it (-1 for none).
    std::vector<std::vector<std::array<int, 2>>> owner(
        static_cast<size_t>(rows), std::vector<std::array<int, 2>>(static_cast<size_t>(cols), {-1, -1}));
    bool consistent = true;
    for (size_t k = 0; k < n; ++k) {
        const auto& w = level.words[k];
        for (int i = 0; i < static_cast<int>(w.word.size()); ++i) {
            Cell c = cellOf(w, i);
            char& g = grid[static_cast<size_t>(c.row)][static_cast<size_t>(c.col)];
            // Slot 0 holds the horizontal word and slot 1 the vertical one, so two words can share
            // a cell without a "run" problem only when they go in different directions.
            auto& o = owner[static_cast<size_t>(c.row)][static_cast<size_t>(c.col)][w.vertical ? 1 : 0];
            if (g != ' ' && g != w.word[static_cast<size_t>(i)]) {
                add("crossing", w.word + " puts " + w.word[static_cast<size_t>(i)] + " on " + g + " at row " +
                                    std::to_string(c.row) + ", column " + std::to_string(c.col));
                consistent = false;
            }
            if (o >= 0 && o != static_cast<int>(k)) {
                add("run", w.word + " overlaps " + level.words[static_cast<size_t>(o)].word + " in the same line");
                consistent = false;
            }
            g = w.word[static_cast<size_t>(i)];
            o = static_cast<int>(k);
        }
    }
    if (!consistent) return;

    // Every run of two or more letters must be exactly one board word.
    auto findWord = [&](bool vertical, int r, int c, int len) {
        for (const auto& w : level.words) {
            if (w.vertical == vertical && w.row == r && w.col == c && static_cast<int>(w.word.size()) == len)
                return true;
        }
        return false;
    };
    // Pass 0 reads the rows and pass 1 the columns. This catches words that merely touch: CAT at
    // column 0 and SUN at column 3 of one row read as CATSUN, a run of six where no six-letter
    // board word starts.
    for (int dir = 0; dir < 2; ++dir) {
        const bool vertical = dir == 1;
        const int lines = vertical ? cols : rows;
        const int length = vertical ? rows : cols;
        for (int line = 0; line < lines; ++line) {
            int pos = 0;
            while (pos < length) {
                auto at = [&](int p) {
                    return vertical ? grid[static_cast<size_t>(p)][static_cast<size_t>(line)]
                                    : grid[static_cast<size_t>(line)][static_cast<size_t>(p)];
                };
                if (at(pos) == ' ') {
                    ++pos;
                    continue;
                }
                int end = pos;
                std::string text;
                while (end < length && at(end) != ' ') text += at(end++);
                const int r = vertical ? pos : line;
                const int c = vertical ? line : pos;
                if (end - pos >= 2 && !findWord(vertical, r, c, end - pos)) {
                    add("run", std::string(vertical ? "column " : "row ") + std::to_string(line) + " reads \"" + text +
                                   "\" from " + (vertical ? "row " : "column ") + std::to_string(pos) +
                                   ", which is no board word there");
                }
                pos = end;
            }
        }
    }

    // Every word crosses another, and all words form one piece.
    std::vector<std::vector<size_t>> links(n);
    for (size_t k = 0; k < n; ++k) {
        const auto& w = level.words[k];
        for (int i = 0; i < static_cast<int>(w.word.size()); ++i) {
            Cell c = cellOf(w, i);
            // Looks in the slot of the other direction: whatever word stands there crosses this
            // one at this cell. Each crossing is recorded from both sides, so links can be
            // followed either way.
            int other = owner[static_cast<size_t>(c.row)][static_cast<size_t>(c.col)][w.vertical ? 0 : 1];
            if (other >= 0) links[k].push_back(static_cast<size_t>(other));
        }
        if (links[k].empty() && n > 1) add("crosses", w.word + " crosses no other word");
    }
    if (n > 0) {
        // Walks the crossings from word 0 and counts the words reached. Two separate pairs of
        // crossing words pass the test above, as each word has a crossing, but only 2 of the 4 are
        // reached here.
        std::vector<bool> seen(n, false);
        std::vector<size_t> stack{0};
        seen[0] = true;
        size_t reached = 1;
        while (!stack.empty()) {
            size_t k = stack.back();
            stack.pop_back();
            for (size_t m : links[k]) {
                if (!seen[m]) {
                    seen[m] = true;
                    ++reached;
                    stack.push_back(m);
                }
            }
        }
        if (reached != n) {
            std::string apart;
            for (size_t k = 0; k < n; ++k) {
                if (!seen[k]) apart += (apart.empty() ? "" : ", ") + level.words[k].word;
            }
            add("connected", "not joined to " + level.words[0].word + ": " + apart);
        }
    }

    // The grid is the words' bounding box, and reasonably full.
    int minR = rows, maxR = -1, minC = cols, maxC = -1, filled = 0;
    // minR and minC start too high and maxR and maxC too low, so the first filled cell sets all
    // four. With no filled cell they mean nothing, hence the filled > 0 test.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (grid[static_cast<size_t>(r)][static_cast<size_t>(c)] == ' ') continue;
            ++filled;
            minR = std::min(minR, r);
            maxR = std::max(maxR, r);
            minC = std::min(minC, c);
            maxC = std::max(maxC, c);
        }
    }
    if (filled > 0 && (minR != 0 || minC != 0 || maxR != rows - 1 || maxC != cols - 1)) {
        add("bounding-box", "rowCount/colCount " + std::to_string(rows) + "x" + std::to_string(cols) +
                                " but the words fill rows " + std::to_string(minR) + "–" + std::to_string(maxR) +
                                ", columns " + std::to_string(minC) + "–" + std::to_string(maxC));
    }
    // CAT and CAR crossing at their C fill 5 cells of a 3x3 grid, a share of 0.56. rows and cols
    // are at least 1 here, so the divisor is not zero.
    const double fill = static_cast<double>(filled) / (rows * cols);
    if (fill < kMinFill) {
        std::ostringstream s;
        s << "only " << filled << " of " << rows * cols << " cells are used";
        add("fill", s.str());
    }
}

}  // namespace

// Anagrams get the same key: STOP and POTS both give OPST.
std::string letterKey(std::string letters) {
    std::sort(letters.begin(), letters.end());
    return letters;
}

// Each wheel letter may be used once, and case does not matter. With the wheel LATE the word
// "tell" fails: the second l takes its count from 0 to -1. Characters other than letters are
// ignored in the wheel but make a word fail.
bool spells(const std::string& wheel, const std::string& word) {
    std::array<int, 26> have{};
    for (char c : wheel) {
        const char l = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (l >= 'a' && l <= 'z') ++have[static_cast<size_t>(l - 'a')];
    }
    for (char c : word) {
        const char l = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (l < 'a' || l > 'z' || --have[static_cast<size_t>(l - 'a')] < 0) return false;
    }
    return true;
}

// The fewest and most board words for a wheel of that many letters. Other sizes give 0 to 0, so in
// checkLevel a board with any words on such a wheel is reported for its word count as well.
WordRange wordRangeForWheel(int letters) {
    switch (letters) {
        case 3: return {2, 3};
        case 4: return {3, 6};
        case 5: return {4, 9};
        case 6: return {6, 12};
        case 7: return {8, 15};
        default: return {0, 0};
    }
}

// Problems leave here with an empty file name, because this function is not given one; checkFolder
// fills it in. The checks go on after a failure so that one run lists as much as it can.
std::vector<Problem> checkLevel(const Level& level, const CheckOptions& options) {
    std::vector<Problem> out;
    auto add = [&](const char* rule, std::string detail) { out.push_back({"", rule, std::move(detail)}); };
    const int wheel = static_cast<int>(level.letters.size());
    if (!upperWord(level.letters) || wheel < 3 || wheel > 7) {
        add("letters", "\"" + level.letters + "\" is not 3 to 7 capital letters A–Z");
    }
    if (level.id.empty()) add("id", "the id is empty");

    const auto wheelCounts = counts(level.letters);
    std::set<std::string> seen;
    bool fullWheelWord = false;
    bool wordsOk = true;
    for (const auto& w : level.words) {
        if (!upperWord(w.word) || w.word.size() < 3 || w.word.size() > level.letters.size()) {
            add("word-form", "\"" + w.word + "\" is not 3 to " + std::to_string(wheel) + " capital letters A–Z");
            wordsOk = false;
            continue;
        }
        if (!seen.insert(w.word).second) add("duplicate-word", w.word + " is on the board twice");
        const auto need = counts(w.word);
        // Compares letter by letter: TOOT needs 2x T and 2x O, so on the wheel TOES it is reported
        // twice, once for each letter.
        for (int c = 0; c < 26; ++c) {
            if (need[static_cast<size_t>(c)] > wheelCounts[static_cast<size_t>(c)]) {
                add("spellable", w.word + " needs " + std::to_string(need[static_cast<size_t>(c)]) + "x " +
                                     static_cast<char>('A' + c) + " but the wheel " + level.letters + " has " +
                                     std::to_string(wheelCounts[static_cast<size_t>(c)]));
                wordsOk = false;
            }
        }
        if (w.word.size() == level.letters.size() && need == wheelCounts) fullWheelWord = true;
        const std::string lw = lower(w.word);
        if (options.dictionary && !options.dictionary->count(lw))
            add("dictionary", w.word + " is not in the dictionary");
        static const std::set<std::string> kNoWords;
        const auto& known = options.dictionary ? *options.dictionary : kNoWords;
        if (options.never && formOf(lw, *options.never, known))
            add("never", w.word + " is a never word or a form of one");
        if (options.notOnBoard) {
            // The linked base form is looked up too, so listing a base word also keeps its linked
            // forms off boards. Without meanings only the word as written is looked up.
            const auto lemma = options.meanings ? options.meanings->linkedLemma(lw) : std::nullopt;
            if (options.notOnBoard->count(lw) || (lemma && options.notOnBoard->count(*lemma))) {
                add("not-on-board", w.word + " (or its base form) is kept off boards");
            }
        }
        if (options.meanings) {
            if (!options.meanings->contains(lw)) add("meaning", w.word + " has no meaning");
            if (const auto m = options.meanings->find(lw); m && !m->gloss.empty()) {
                if (repeatsWord(m->gloss, lw) || repeatsWord(m->gloss, m->lemma)) {
                    add("meaning-repeats", w.word + " is explained by itself: \"" + m->gloss + "\"");
                }
                if (m->gloss.find("\xE2\x80\xA6") != std::string::npos) {
                    add("meaning-cut", w.word + "'s meaning stops mid-sentence: \"" + m->gloss + "\"");
                }
                if (std::regex_search(m->gloss, offensiveGloss())) {
                    add("meaning-offensive", w.word + " is shown with an offensive sense: \"" + m->gloss + "\"");
                }
            }
            // A form's base form is a real word: the wheel that spells it must accept it.
            if (auto lemma = options.meanings->linkedLemma(lw); lemma && options.dictionary && lemma->size() >= 3 &&
                                                                spells(level.letters, *lemma) &&
                                                                !options.dictionary->count(*lemma)) {
                add("base-form", w.word + " is on the board but its base form " + *lemma + " is not accepted");
            }
        }

        std::set<int> coinSet;
        for (int ci : w.coinIndices) {
            if (ci < 0 || ci >= static_cast<int>(w.word.size())) {
                add("coins", w.word + " has coin index " + std::to_string(ci) + " outside the word");
            } else if (!coinSet.insert(ci).second) {
                add("coins", w.word + " has coin index " + std::to_string(ci) + " twice");
            }
        }
        // The two tests are not mirror images: coin cells without an award are a problem on any
        // board, an award without coin cells only on a grid.
        if (!w.coinIndices.empty() && !w.awardCoins) add("coins", w.word + " shows coins but awards none");
        if (level.isGrid() && w.awardCoins && w.coinIndices.empty()) {
            add("coins", w.word + " awards coins but has no coin cell");
        }
    }
    // Held back when some word failed its form or spelling, since that word may be the one meant
    // to use the whole wheel.
    if (wordsOk && !fullWheelWord && !level.words.empty()) add("full-wheel", "no board word uses every wheel letter");
    const WordRange range = wordRangeForWheel(wheel);
    const int count = static_cast<int>(level.words.size());
    if (count < range.min || count > range.max) {
        add("word-count", std::to_string(count) + " words on a " + std::to_string(wheel) + "-letter wheel (want " +
                              std::to_string(range.min) + "–" + std::to_string(range.max) + ")");
    }
    if (!level.isGrid() && count > kMaxListWords) {
        add("list-size", std::to_string(count) + " words do not fit the list board");
    }
    // Runs only when no word failed its form or spelling, so checkGrid is left with questions of
    // layout.
    if (level.isGrid() && wordsOk) checkGrid(level, options.maxRows, options.maxCols, out);
    return out;
}

// levels and files run in parallel: files[i] names the file of levels[i]. Both must be in play
// order, since the checks on steps and orders take position n as level n, counted from 1.
std::vector<Problem> checkAcross(const std::vector<Level>& levels, const std::vector<std::string>& files,
                                 const CheckOptions& options) {
    std::vector<Problem> out;
    std::map<std::string, std::string> ids, keys, wordSets;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        const std::string& file = files[i];
        // emplace keeps the first holder, so the first file is not reported and a third copy is
        // still compared with the first.
        auto [idIt, idNew] = ids.emplace(level.id, file);
        if (!idNew) out.push_back({file, "duplicate-id", "id " + level.id + " is also used by " + idIt->second});
        auto [keyIt, keyNew] = keys.emplace(letterKey(level.letters), file);
        if (!keyNew)
            out.push_back({file, "same-letters", "wheel " + level.letters + " has the letters of " + keyIt->second});
        std::vector<std::string> ws;
        for (const auto& w : level.words) ws.push_back(w.word);
        // Sorted, so the order of the words on the board does not matter: TEA, EAT and EAT, TEA
        // both give "EAT,TEA,". The comma keeps the word ends apart.
        std::sort(ws.begin(), ws.end());
        std::string joined;
        for (const auto& w : ws) joined += w + ",";
        auto [wsIt, wsNew] = wordSets.emplace(joined, file);
        if (!wsNew) out.push_back({file, "same-words", "same board words as " + wsIt->second});
    }
    if (static_cast<int>(levels.size()) < options.minLevels) {
        out.push_back({"", "level-count",
                       std::to_string(levels.size()) + " levels, but the play orders ask for " +
                           std::to_string(options.minLevels)});
    }

    // The curve: no step of any play order grows the wheel or the board by too much.
    const int count = static_cast<int>(levels.size());
    for (const Step& s : steps(levels)) {
        const std::string& file = files[static_cast<size_t>(s.to - 1)];
        const std::string where = s.order + ", level " + std::to_string(s.from) + " to " + std::to_string(s.to);
        if (s.wheelGrowth > kMaxWheelGrowth) {
            out.push_back(
                {file, "curve", where + ": the wheel grows by " + std::to_string(s.wheelGrowth) + " letters"});
        }
        if (s.wordGrowth > kMaxWordGrowth) {
            out.push_back({file, "curve", where + ": the board grows by " + std::to_string(s.wordGrowth) + " words"});
        }
    }
    // The guard on count keeps the index below in range; a shorter set is not tested.
    if (count >= kFiveLettersBy) {
        bool five = false;
        for (int n = 0; n < kFiveLettersBy; ++n) five = five || levels[static_cast<size_t>(n)].letters.size() >= 5;
        if (!five) out.push_back({"", "curve", "no five-letter wheel by level " + std::to_string(kFiveLettersBy)});
    }

    // Every flagged meaning of the first levels has been read and given a verdict.
    if (options.meanings && options.review) {
        std::set<std::string> seen;
        for (size_t i = 0; i < levels.size() && static_cast<int>(i) < kReviewedLevels; ++i) {
            for (const auto& w : levels[i].words) {
                const std::string lw = lower(w.word);
                if (!seen.insert(lw).second || options.review->count(lw)) continue;
                const auto m = options.meanings->find(lw);
                if (!m) continue;
                const auto flags = meaningFlags(lw, *m);
                if (flags.empty()) continue;
                std::string why;
                for (const auto& f : flags) why += (why.empty() ? "" : ", ") + f;
                out.push_back({files[i], "meaning-review",
                               w.word + " (" + why + ") has no recorded verdict: \"" + m->gloss + "\""});
            }
        }
    }

    // Familiarity: odd answers late, and the share of unfamiliar ones a smooth curve.
    if (options.frequency && options.odd) {
        for (const auto& order : playOrders()) {
            // seq holds level numbers counted from 1, hence the - 1 at each lookup; q is the place
            // in this order, printed as q + 1.
            const auto seq = sequence(order, count);
            for (size_t q = 0; q < seq.size() && q < static_cast<size_t>(kPlainStart); ++q) {
                for (const auto& w : levels[static_cast<size_t>(seq[q] - 1)].words) {
                    if (options.odd->count(lower(w.word))) {
                        out.push_back({files[static_cast<size_t>(seq[q] - 1)], "odd-early",
                                       order.name + ": " + w.word + " is level " + std::to_string(q + 1) +
                                           " of the order, before " + std::to_string(kPlainStart + 1)});
                    }
                }
            }
            const auto shares = unfamiliarShares(levels, seq, *options.frequency, *options.odd);
            for (size_t k = 1; k < shares.size(); ++k) {
                // The small allowance keeps a step exactly at the limit from being reported
                // through floating-point rounding.
                if (std::abs(shares[k] - shares[k - 1]) <= kMaxFamiliarityStep + 1e-9) continue;
                // Share k covers the window that begins at k times the window size, so this is the
                // place where the jump shows. Were the window 10, share 2 would begin at index 20,
                // level 21 of the order. This must match the way unfamiliarShares cuts its
                // windows.
                const size_t first = k * static_cast<size_t>(kFamiliarityWindow);
                char detail[200];
                std::snprintf(detail, sizeof detail, "%s: unfamiliar answers go from %.1f%% to %.1f%% at its level %zu",
                              order.name.c_str(), 100 * shares[k - 1], 100 * shares[k], first + 1);
                out.push_back({files[static_cast<size_t>(seq[first] - 1)], "familiarity", detail});
            }
        }
    }

    // Repetition: an answer shows on at most kMaxRepeats boards in any window of kRepeatWindow
    // levels of any order (a level met twice is one board).
    std::set<std::string> reported;
    for (const auto& order : playOrders()) {
        const auto seq = sequence(order, count);
        for (size_t start = 0; start < seq.size(); ++start) {
            const size_t end = std::min(seq.size(), start + kRepeatWindow);
            std::map<std::string, std::set<int>> boards;
            for (size_t q = start; q < end; ++q) {
                for (const auto& w : levels[static_cast<size_t>(seq[q] - 1)].words) boards[w.word].insert(seq[q]);
            }
            for (const auto& [word, on] : boards) {
                if (static_cast<int>(on.size()) <= kMaxRepeats) continue;
                std::string list;
                for (int p : on) list += (list.empty() ? "" : ", ") + std::to_string(p);
                const std::string detail = order.name + ": " + word + " is on levels " + list;
                // Overlapping windows find the same cluster again; the text of the detail serves
                // as the key, so each distinct one is reported once.
                if (reported.insert(detail).second) {
                    // The set is ordered, so *on.rbegin() is the highest level number: a word on
                    // levels 4, 9 and 12 is put on the file of level 12.
                    out.push_back({files[static_cast<size_t>(*on.rbegin() - 1)], "repetition", detail});
                }
            }
            // This window already reaches the end of the order, and later ones would only be
            // smaller parts of it.
            if (end == seq.size()) break;
        }
    }
    return out;
}

// Checks both ways: the dictionary must hold no never word or form of one, and it must accept the
// real words a wheel can spell. Without realWords only the first check runs.
std::vector<Problem> checkDictionary(const std::vector<Level>& levels, const std::vector<std::string>& files,
                                     const std::set<std::string>& dictionary, const std::set<std::string>& never,
                                     const std::set<std::string>* realWords) {
    std::vector<Problem> out;
    for (const auto& w : dictionary) {
        if (formOf(w, never, dictionary))
            out.push_back({"dictionary.txt", "never", w + " is a never word or a form of one"});
    }
    if (!realWords) return out;
    // Holds pointers into realWords instead of copies; they stay valid as long as that set is not
    // changed. The map is ordered by length, which is what lets the loop below stop at the first
    // length above the wheel's.
    std::map<size_t, std::vector<const std::string*>> byLength;
    for (const auto& w : *realWords) {
        if (!never.count(w)) byLength[w.size()].push_back(&w);
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string& wheel = levels[i].letters;
        for (const auto& [length, words] : byLength) {
            if (length > wheel.size()) break;
            for (const std::string* w : words) {
                if (!dictionary.count(*w) && spells(wheel, *w)) {
                    out.push_back(
                        {files[i], "dictionary", "the wheel " + wheel + " spells " + *w + ", which is not accepted"});
                }
            }
        }
    }
    return out;
}

// Lists reasons why a meaning should be read by a person; an empty result means none was found. An
// empty gloss returns at once, and the front() call further down depends on that.
std::vector<std::string> meaningFlags(const std::string& word, const lollan::WordMeaning& meaning) {
    std::vector<std::string> out;
    static const std::regex kRegister(
        R"(\b(informal|slang|colloquial|chiefly|british|archaic|obsolete|dialect|formerly|literary|poetic)\b)",
        std::regex::icase);
    static const std::regex kSexual(R"(\b(sex|sexual|sexually|intercourse|copulat\w*)\b)", std::regex::icase);
    std::smatch match;
    if (meaning.gloss.empty()) return {"no meaning of its own"};
    // Only the first marker found is named: "(informal) a British coin" gives "marked informal".
    if (std::regex_search(meaning.gloss, match, kRegister)) out.push_back("marked " + match[1].str());
    if (std::regex_search(meaning.gloss, kSexual)) out.push_back("a sexual sense");
    // Counts spaces, so a gloss of two words has 1 and is flagged, while one of three has 2 and
    // passes.
    if (std::count(meaning.gloss.begin(), meaning.gloss.end(), ' ') < 2) out.push_back("a gloss of one or two words");
    if (meaning.gloss.front() == '(') out.push_back("opens with a bracket");
    // A form explained as an adjective or an adverb while it reads as a plural or a tense.
    if (meaning.lemma != word && (meaning.partOfSpeech == "adj" || meaning.partOfSpeech == "adv")) {
        out.push_back("a form shown as " + meaning.partOfSpeech + " of " + meaning.lemma);
    }
    return out;
}

// Reads lines of word, tab, verdict into a map keyed by the lower-case word. Empty lines, lines
// starting with # and lines lacking a word or a verdict are skipped, and a word given twice keeps
// its last verdict. A file that cannot be opened gives an empty map.
std::map<std::string, std::string> readReview(const std::filesystem::path& file) {
    std::map<std::string, std::string> out;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode leaves the \r of a Windows line end in place, so it is taken off here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        if (tab == std::string::npos || tab == 0 || tab + 1 >= line.size()) continue;
        out[lower(line.substr(0, tab))] = line.substr(tab + 1);
    }
    return out;
}

// Cuts the order into windows that do not overlap and gives the unfamiliar share of each; the last
// window may be shorter. An answer counts each time it appears, so 3 unfamiliar among 12 gives
// 0.25. A window without answers gives 0.0.
std::vector<double> unfamiliarShares(const std::vector<Level>& levels, const std::vector<int>& sequence,
                                     const std::map<std::string, long>& frequency, const std::set<std::string>& odd) {
    std::vector<double> shares;
    for (size_t start = 0; start < sequence.size(); start += static_cast<size_t>(kFamiliarityWindow)) {
        int answers = 0, unfamiliar = 0;
        for (size_t q = start; q < std::min(sequence.size(), start + static_cast<size_t>(kFamiliarityWindow)); ++q) {
            for (const auto& w : levels[static_cast<size_t>(sequence[q] - 1)].words) {
                const std::string lw = lower(w.word);
                const auto f = frequency.find(lw);
                ++answers;
                unfamiliar += odd.count(lw) || f == frequency.end() || f->second < kFamiliarCount ? 1 : 0;
            }
        }
        shares.push_back(answers ? static_cast<double>(unfamiliar) / answers : 0.0);
    }
    return shares;
}

// Adds to words without clearing it, so several files can be read into one set. False means the
// file could not be opened; an empty file is a success.
bool readWordFile(const std::filesystem::path& file, std::set<std::string>& words) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) words.insert(lower(line));
    }
    return true;
}

// Returns the levels in play order and appends their names to files in step with them; a file that
// does not parse is left out of both lists and reported in problems. files should be empty on
// entry, or its indices no longer match the levels.
std::vector<Level> readLevels(const std::filesystem::path& dir, std::vector<std::string>& files,
                              std::vector<Problem>& problems) {
    std::vector<std::filesystem::path> paths;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") paths.push_back(entry.path());
    }
    if (ec) {
        problems.push_back({dir.string(), "folder", "cannot list: " + ec.message()});
        return {};
    }
    if (paths.empty()) problems.push_back({dir.string(), "folder", "no level files"});
    // The listing order is unspecified, so names are sorted first; the stable sort below then
    // keeps that name order among files with equal rank.
    std::sort(paths.begin(), paths.end());
    // The game plays the levels in the order of the pack configuration.
    std::map<std::string, size_t> rank;
    {
        std::ifstream in(dir.parent_path() / "packs.json", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Parsing without exceptions gives a discarded value on bad or empty text; is_object() is
        // then false, no ranks are set and the levels stay in name order.
        const auto json = nlohmann::json::parse(text.str(), nullptr, false);
        if (json.is_object() && json.contains("packs") && json["packs"].is_array()) {
            for (const auto& pack : json["packs"]) {
                if (!pack.is_object() || !pack.contains("categories") || !pack["categories"].is_array()) continue;
                for (const auto& category : pack["categories"]) {
                    if (!category.is_object() || !category.contains("levels") || !category["levels"].is_array())
                        continue;
                    for (const auto& id : category["levels"]) {
                        // emplace ignores an id already present, so a level listed twice keeps its
                        // first rank and the ranks run 0, 1, 2 without gaps.
                        if (id.is_string()) rank.emplace(id.get<std::string>(), rank.size());
                    }
                }
            }
        }
    }
    std::stable_sort(paths.begin(), paths.end(), [&](const auto& a, const auto& b) {
        auto ra = rank.find(a.stem().string());
        auto rb = rank.find(b.stem().string());
        // A level that packs.json does not name sorts after the named ones: with 30 named, ranks
        // are 0 to 29 and the others get 30.
        const size_t x = ra == rank.end() ? rank.size() : ra->second;
        const size_t y = rb == rank.end() ? rank.size() : rb->second;
        return x < y;
    });
    std::vector<Level> levels;
    for (const auto& path : paths) {
        const std::string file = path.filename().string();
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        auto level = parseLevelFile(text.str(), error);
        if (!level) {
            problems.push_back({file, "format", error});
            continue;
        }
        // The level is kept despite the mismatch, so the other checks still see it.
        if (level->id != path.stem().string()) {
            problems.push_back({file, "id-file", "id " + level->id + " differs from the file name"});
        }
        levels.push_back(std::move(*level));
        files.push_back(file);
    }
    return levels;
}

// Problems come out in the order reading, single levels, whole set. checkAcross is given files
// because it names them itself, whereas the problems from checkLevel get their file here.
std::vector<Problem> checkFolder(const std::filesystem::path& dir, const CheckOptions& options) {
    std::vector<Problem> out;
    std::vector<std::string> files;
    const auto levels = readLevels(dir, files, out);
    for (size_t i = 0; i < levels.size(); ++i) {
        for (auto& p : checkLevel(levels[i], options)) {
            p.file = files[i];
            out.push_back(std::move(p));
        }
    }
    for (auto& p : checkAcross(levels, files, options)) out.push_back(std::move(p));
    return out;
}

// Counts how often each id is named over all packs and compares that with the level files in both
// directions: ids without a file, and files in no category. A pack or category skipped as
// malformed adds no ids, so its levels may be reported again as being in no category.
std::vector<Problem> checkPacks(const std::filesystem::path& packsFile, const std::filesystem::path& levelDir) {
    std::vector<Problem> out;
    const std::string file = packsFile.filename().string();
    auto add = [&](std::string detail) { out.push_back({file, "packs", std::move(detail)}); };
    std::ifstream in(packsFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("packs") || !json["packs"].is_array()) {
        add("not an object with a \"packs\" array");
        return out;
    }
    const std::regex colour("#[0-9A-Fa-f]{6}");
    std::map<std::string, int> named;
    for (const auto& pack : json["packs"]) {
        // The type is tested before the text is read, since reading a value of another type as a
        // string would throw.
        if (!pack.is_object() || !pack.value("packName", nlohmann::json()).is_string() ||
            pack.value("packName", std::string()).empty()) {
            add("a pack without a name");
            continue;
        }
        const std::string name = pack["packName"].get<std::string>();
        if (!std::regex_match(pack.value("color", std::string()), colour)) add(name + ": colour is not #rrggbb");
        if (!pack.contains("categories") || !pack["categories"].is_array() || pack["categories"].empty()) {
            add(name + ": no categories");
            continue;
        }
        for (const auto& category : pack["categories"]) {
            if (!category.is_object() || category.value("displayName", std::string()).empty()) {
                add(name + ": a category without a name");
                continue;
            }
            if (!category.contains("levels") || !category["levels"].is_array() || category["levels"].empty()) {
                add(name + "/" + category.value("displayName", std::string()) + ": no levels");
                continue;
            }
            for (const auto& id : category["levels"]) {
                if (!id.is_string()) {
                    add(name + ": a level id that is not text");
                    continue;
                }
                ++named[id.get<std::string>()];
            }
        }
    }
    std::set<std::string> present;
    std::error_code ec;
    // If the folder cannot be opened the loop does nothing, and every named id is then reported as
    // having no file.
    for (const auto& e : std::filesystem::directory_iterator(levelDir, ec)) {
        if (e.is_regular_file() && e.path().extension() == ".json") present.insert(e.path().stem().string());
    }
    for (const auto& [id, count] : named) {
        if (!present.count(id)) add("names " + id + ", which has no level file");
        if (count > 1) add("names " + id + " " + std::to_string(count) + " times");
    }
    for (const auto& id : present) {
        if (!named.count(id)) add(id + ".json is in no category");
    }
    return out;
}

}  // namespace levelgen

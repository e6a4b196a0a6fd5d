/*
 * Turns word lists into a numbered set of levels with the pack list, dictionary and meanings that
 * go with them. generate lets Builder make the levels in ascending order, then derives the other
 * texts from the finished levels; writeContent stores the result and report sums it up. Builder
 * chooses each level in the light of those before it, through its record of used letter sets,
 * answers, word counts and owed unfamiliar answers, and one random stream feeds all the choices,
 * so an extra draw shifts what follows. completeSources changes the word lists in place and
 * therefore has to run before generate if its additions are to count.
 */
#include "Generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Checker.h"
#include "Curve.h"
#include "GridLayout.h"
#include "LetterCounts.h"
#include "Rng.h"

namespace levelgen {

namespace {

// A word that may stand on a board, with all its judgements worked out once in the Builder
// constructor. Letter sets and makeLevel point at these objects and do not copy them.
struct Candidate {
    std::string word;  // lower case
    int size = 0;      // SCOWL size of the shared list
    double familiarity = 0;
    bool early = false;       // familiar enough for the first levels
    bool unfamiliar = false;  // counts against the familiarity curve
    bool odd = false;         // archaic, regional, name-like…: never in an order's first levels
    LetterCounts letters;
};

bool fits(const Candidate& part, const Candidate& whole) { return part.letters.fitsIn(whole.letters); }

// The letter y counts as a vowel, so "sky" passes while "hmm" does not. The test knows lower case
// only.
bool hasVowel(const std::string& w) { return w.find_first_of("aeiouy") != std::string::npos; }

// Shifts each character without testing it, so the word must be made of a-z only; a character
// outside that range would turn into another one. lower has the range test and takes mixed input.
std::string upper(std::string w) {
    for (char& c : w) c = static_cast<char>(c - 'a' + 'A');
    return w;
}

std::string lower(std::string w) {
    for (char& c : w) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return w;
}

// Letter sets tried per level in search of one that hits the wanted word count.
constexpr int kLookAhead = 12;
// Answers seen this recently are held back in favour of fresh ones.
constexpr int kRecent = 40;

// One group of anagrams, such as "tea", "eat" and "ate", under the key of its sorted letters. base
// points into Builder's board_ and is valid only as long as that vector stays as it is.
struct LetterSet {
    std::string key;
    const Candidate* base = nullptr;  // the most familiar full-wheel word
};

// Where each puzzle stands in each play order.
struct OrderIndex {
    std::vector<std::vector<int>> puzzles;                  // per order
    // A list of positions is needed because a story order can play a puzzle twice: in land 0,
    // puzzle 61 stands at positions 60 and 68, counted from 0.
    std::vector<std::map<int, std::vector<int>>> position;  // per order: puzzle -> positions
};

OrderIndex indexOrders() {
    OrderIndex index;
    for (const auto& order : playOrders()) {
        std::map<int, std::vector<int>> pos;
        for (size_t i = 0; i < order.puzzles.size(); ++i) pos[order.puzzles[i]].push_back(static_cast<int>(i));
        index.puzzles.push_back(order.puzzles);
        index.position.push_back(std::move(pos));
    }
    // Levels past the orders' end follow free mode.
    return index;
}

// Meant for one run: build adds to spent_, uses_, nextSet_ and unfamiliarOwed_ without clearing
// them, so a second call would start from the leftovers of the first. It keeps a reference to the
// sources, which must outlive it.
class Builder {
public:
    // Filters the shared list down to the words allowed on boards and rates each one. Later steps
    // choose from board_ alone, so a word dropped here can appear in no level. The frequency list
    // is optional; without it the ratings rest on the list size.
    Builder(const Sources& sources, const GenOptions& options)
        : sources_(sources), options_(options), rng_(options.seed), orders_(indexOrders()) {
        for (const auto& [w, size] : sources.lists.shared) {
            if (size > kMaxBoardSize || !hasVowel(w) || keptOff(w)) continue;
            if (!hasMeaning(w)) continue;
            Candidate c;
            c.word = w;
            c.size = size;
            long count = 0;
            if (!sources.frequency.empty()) {
                auto it = sources.frequency.find(w);
                // A word missing from the frequency list counts as said 0 times and is then held
                // to the same minimum as the others.
                count = it == sources.frequency.end() ? 0 : it->second;
                if (count < kLaterWords.minCount) continue;
                // The logarithm keeps very common words from swamping the rest, and the added 1
                // avoids the logarithm of 0. A count of 999 gives 3.0, or 2.6 when the word's size
                // is above 20.
                c.familiarity = std::log10(static_cast<double>(count) + 1.0) - (size <= 20 ? 0.0 : 0.4);
            } else {
                c.familiarity = size <= 10 ? 3.0 : size <= 20 ? 2.0 : 1.0;
            }
            c.early = size <= kEarlyWords.maxSize && (sources.frequency.empty() || count >= kEarlyWords.minCount);
            c.odd = sources.odd.count(w) > 0 || oddSense(w);
            // An odd word is unfamiliar however often it is said. Without a frequency list, odd
            // words are the only unfamiliar ones.
            c.unfamiliar = c.odd || (!sources.frequency.empty() && count < kFamiliarCount);
            c.letters = LetterCounts::of(w, alphabet_);
            board_.push_back(std::move(c));
        }
        for (size_t i = 0; i < board_.size(); ++i) byWord_[board_[i].word] = i;
    }

    // Builds levels 1 to levelCount in ascending order. For each it works out the allowed and the
    // wanted word count, tries letter sets until one comes close, and records the choice before
    // going on. It throws when no letter set can serve a level, and then returns nothing.
    std::vector<Level> build() {
        std::vector<Level> levels;
        const int total = options_.levelCount;
        // The levels some order plays among its first kPlainStart: no odd answer there.
        plain_.assign(static_cast<size_t>(total) + 1, false);
        // sequence drops puzzles above the total, which keeps the index inside plain_. The land
        // orders go no higher than puzzle 124, so with the present orders the marked levels are
        // those from 1 to 150.
        for (const auto& order : playOrders()) {
            const auto seq = sequence(order, total);
            for (size_t q = 0; q < seq.size() && q < static_cast<size_t>(kPlainStart); ++q) {
                plain_[static_cast<size_t>(seq[q])] = true;
            }
        }
        // One list level in each run of ten, never in the first ten.
        std::vector<int> listSlot(static_cast<size_t>(total / 10 + 1));
        // Each entry is a place within its run of ten. Level 25 is in block 2 at place 4, so it
        // becomes a list level when listSlot[2] is 4. Block 0 gets a draw too, but build ignores
        // it.
        for (auto& slot : listSlot) slot = static_cast<int>(rng_.below(10));
        // Both vectors are indexed by level number, so entry 0 stays unused. The -1 is what
        // built() reads as not yet made.
        counts_.assign(static_cast<size_t>(total) + 1, -1);
        wheels_.assign(static_cast<size_t>(total) + 1, -1);

        for (int n = 1; n <= total; ++n) {
            const int wheel = wheelFor(n);
            const bool early = n <= kEarlyLevels;
            // Early and later levels of one wheel size have separate rankings and cursors, but
            // share spent_, so a letter set used by one group is closed to the other. The
            // references stay valid while other keys are added, because a std::map does not move
            // its elements.
            auto& sets = letterSets(wheel, early);
            auto& next = nextSet_[{wheel, early}];
            const int block = (n - 1) / 10;
            const bool list = block > 0 && (n - 1) % 10 == listSlot[static_cast<size_t>(block)];

            const WordRange range = wordRangeForWheel(wheel);
            // The curve's limits are narrowed by what the wheel size may carry, and for a list
            // level by the 15 words its board holds. The two can contradict each other and leave
            // hi below lo; then no count is accepted and the level ends in the exception below.
            auto [lo, hi] = allowedCounts(n, wheel);
            lo = std::max(lo, range.min);
            hi = std::min(hi, list ? std::min(range.max, kMaxListWords) : range.max);
            // The random shift keeps the counts from rising in a visible straight line. Level 14
            // wants 4.0 words; a draw of 0.9 adds 0.72, and 4.72 rounds to 5.
            const double wanted = wordsFor(n) + (rng_.unit() - 0.5) * 1.8;
            // std::clamp is undefined when its upper bound is below its lower one, hence the inner
            // max for the case where lo and hi contradict each other.
            const int target = std::clamp(static_cast<int>(std::lround(wanted)), lo, std::max(lo, hi));

            std::optional<Level> chosen;
            std::string chosenKey;
            int chosenMiss = 1 << 20;
            int looked = 0;
            // Takes the level whose word count misses the target least. Only levels with an
            // allowed count use up the look-ahead of 12, so failed letter sets do not shorten the
            // search.
            for (size_t k = next; k < sets.size() && looked < kLookAhead; ++k) {
                const LetterSet& set = sets[k];
                if (spent_.count(set.key)) continue;
                auto level = makeLevel(set, n, early, target, list);
                if (!level) {
                    // A letter set that yields no level is retired for the rest of the run, not
                    // just for this level, and is never laid out again.
                    spent_.insert(set.key);
                    continue;
                }
                const int got = static_cast<int>(level->words.size());
                // The count breaks the limits of this level only, so the letter set is not marked
                // as spent and a later level with other limits may still use it. The same goes for
                // sets that lose to a closer one.
                if (got < lo || got > hi) continue;
                ++looked;
                const int miss = std::abs(got - target);
                if (miss < chosenMiss) {
                    chosen = std::move(level);
                    chosenKey = set.key;
                    chosenMiss = miss;
                }
                if (miss == 0) break;
            }
            while (next < sets.size() && spent_.count(sets[next].key)) ++next;
            if (!chosen) {
                throw std::runtime_error("word lists too small: no letter set left for level " + std::to_string(n) +
                                         " (" + std::to_string(wheel) + " letters, " + std::to_string(lo) + "-" +
                                         std::to_string(hi) + " words)");
            }
            // Only the winner is spent. The cursor may still point at it, and the test at the head
            // of the search loop then skips it for the next level.
            spent_.insert(chosenKey);
            int unfamiliar = 0;
            for (const auto& w : chosen->words) unfamiliar += isUnfamiliar(lower(w.word)) ? 1 : 0;
            // What one level could not take is made up soon, never piled up to burst out later.
            if (!early)
                unfamiliarOwed_ = std::clamp(
                    unfamiliarOwed_ + unfamiliarShare(n) * static_cast<double>(chosen->words.size()) - unfamiliar, -1.5,
                    1.5);
            counts_[static_cast<size_t>(n)] = static_cast<int>(chosen->words.size());
            wheels_[static_cast<size_t>(n)] = wheel;
            // Board words are upper case while uses_ and byWord_ have lower-case keys, so a
            // look-up without lower would find nothing. This record has to be complete before the
            // next level is tried, since windowUses and freshness read it.
            for (const auto& w : chosen->words) uses_[lower(w.word)].push_back(n);
            levels.push_back(std::move(*chosen));
        }
        return levels;
    }

private:
    bool isUnfamiliar(const std::string& w) const {
        auto it = byWord_.find(w);
        // A word that is not among the candidates counts as familiar.
        return it != byWord_.end() && board_[it->second].unfamiliar;
    }

    // WordNet marks the sense a player would be shown as archaic or regional.
    bool oddSense(const std::string& w) const {
        if (!sources_.wordnet) return false;
        // Readings are taken in the order WordNet gives them, and the first that settles the
        // matter wins. A hand-written meaning replaces WordNet's, so its marks no longer apply and
        // the word is not odd.
        for (const auto& form : sources_.wordnet->baseForms(w)) {
            if (sources_.ownMeanings.count(form.lemma)) return false;
            if (auto marks = sources_.wordnet->marks(form.lemma, form.pos)) return marks->archaic || marks->regional;
        }
        return false;
    }

    // Off boards with its base forms: "murders" as "murder", but "year" is no form of "yea".
    bool keptOff(const std::string& w) const {
        if (sources_.notOnBoard.count(w)) return true;
        if (!sources_.wordnet) return false;
        // Any reading: the meanings file may link the word to any of them.
        for (const auto& form : sources_.wordnet->baseForms(w)) {
            if (sources_.notOnBoard.count(form.lemma)) return true;
        }
        return false;
    }

    bool hasMeaning(const std::string& w) const {
        // Without WordNet no word is turned away for lack of a meaning.
        if (!sources_.wordnet) return true;
        if (sources_.ownMeanings.count(w)) return true;
        // As the meanings file does: the first reading that has a meaning.
        for (const auto& form : sources_.wordnet->baseForms(w)) {
            if (sources_.ownMeanings.count(form.lemma) || sources_.wordnet->gloss(form.lemma, form.pos)) return true;
        }
        return false;
    }

    // The word counts level n may have so that no step of any order into or out of it grows
    // by more than the curve allows, given the levels already built.
    std::pair<int, int> allowedCounts(int n, int wheel) const {
        // Limits come from both neighbours in each order. If the level before has 6 words, this
        // one may have at most 9; if the level after is built and has 9, this one needs at least
        // 6. A hi of -1 means the wheel itself grows too much, so no count will do.
        int lo = 0;
        int hi = 1 << 20;
        for (size_t o = 0; o < orders_.puzzles.size(); ++o) {
            auto it = orders_.position[o].find(n);
            if (it == orders_.position[o].end()) continue;
            const auto& seq = orders_.puzzles[o];
            for (int p : it->second) {
                if (p > 0) {
                    const int prev = seq[static_cast<size_t>(p - 1)];
                    // A puzzle can be its own neighbour, as 55 is in land 0, and then sets no
                    // limit. Neighbours not built yet set none either; the limit is applied from
                    // the other side when their turn comes.
                    if (prev != n && built(prev)) {
                        hi = std::min(hi, counts_[static_cast<size_t>(prev)] + kMaxWordGrowth);
                        if (wheel > wheels_[static_cast<size_t>(prev)] + kMaxWheelGrowth) hi = -1;
                    }
                }
                if (p + 1 < static_cast<int>(seq.size())) {
                    const int after = seq[static_cast<size_t>(p + 1)];
                    // The following puzzle can already exist although levels are built in
                    // ascending order: land 0 ends with puzzle 68 and then 61, so 61 is finished
                    // when 68 is built and limits how few words 68 may have.
                    if (after != n && built(after)) {
                        lo = std::max(lo, counts_[static_cast<size_t>(after)] - kMaxWordGrowth);
                        if (wheels_[static_cast<size_t>(after)] > wheel + kMaxWheelGrowth) hi = -1;
                    }
                }
            }
        }
        if (n > 1 && n > kFreeLevels) {  // past free mode, keep the game's own order smooth too
            // No play order lists these levels, so the loop above found no limit for them. Level n
            // - 1 is already built because build goes upwards.
            hi = std::min(hi, counts_[static_cast<size_t>(n - 1)] + kMaxWordGrowth);
        }
        return {lo, hi};
    }

    bool built(int puzzle) const {
        // The range test matters because the orders name puzzles up to 600 even when fewer levels
        // are asked for.
        return puzzle >= 1 && puzzle < static_cast<int>(counts_.size()) && counts_[static_cast<size_t>(puzzle)] >= 0;
    }

    // Distinct boards already using the word in the busiest window of any order that would
    // hold level n as well.
    int windowUses(const std::string& word, int n) const {
        // Every window of 20 places that contains level n is tried, in each order that plays it.
        // makeLevel refuses the word when the result is 2 or more, so adding level n never brings
        // a window above the limit of 2 boards.
        auto u = uses_.find(word);
        if (u == uses_.end()) return 0;
        int worst = 0;
        for (size_t o = 0; o < orders_.puzzles.size(); ++o) {
            const auto& seq = orders_.puzzles[o];
            std::vector<int> here;
            if (auto it = orders_.position[o].find(n); it != orders_.position[o].end()) {
                here = it->second;
            } else if (o == 0 && n > kFreeLevels) {
                // Past free mode the game's own order runs on.
                for (int m : u->second) {
                    // Free mode is recognised as order 0, so playOrders must keep it first. worst
                    // is still 0 here, which makes this a plain count: for level 610 the earlier
                    // levels from 591 on are counted.
                    if (m != n && n - m < kRepeatWindow) ++worst;
                }
                continue;
            } else {
                continue;
            }
            for (int p : here) {
                // For position 30 the windows start at 11 to 30, so they reach both back and
                // forward. Looking forward matters in story orders, where a later place can hold a
                // level that is already built.
                for (int start = std::max(0, p - kRepeatWindow + 1); start <= p; ++start) {
                    const int end = std::min(static_cast<int>(seq.size()), start + kRepeatWindow);
                    // A set, because a puzzle played twice in the window is still one board.
                    std::set<int> boards;
                    for (int q = start; q < end; ++q) {
                        const int puzzle = seq[static_cast<size_t>(q)];
                        if (puzzle == n) continue;
                        if (std::find(u->second.begin(), u->second.end(), puzzle) != u->second.end())
                            boards.insert(puzzle);
                    }
                    worst = std::max(worst, static_cast<int>(boards.size()));
                }
            }
        }
        return worst;
    }

    // Gives 0 for a word not used so far and a growing penalty otherwise, to be added to its
    // familiarity. A word on two boards, one of them within the last 40 levels, gets -(0.6 + 1.5)
    // = -2.1. Distance is measured in level numbers, not in places of a play order.
    double freshness(const std::string& word, int n) const {
        auto u = uses_.find(word);
        if (u == uses_.end()) return 0.0;
        double penalty = 0.3 * static_cast<double>(u->second.size());
        for (int m : u->second) {
            if (n - m < kRecent) penalty += 1.5;
        }
        return -penalty;
    }

    // Groups the candidates of one length by their sorted letters and ranks the groups, most
    // familiar first. The result is made once per wheel size and early flag and kept, because the
    // cursor in nextSet_ counts positions in it and would lose its meaning if the ranking were
    // drawn again.
    std::vector<LetterSet>& letterSets(int wheel, bool early) {
        auto key = std::make_pair(wheel, early);
        auto found = sets_.find(key);
        if (found != sets_.end()) return found->second;
        std::map<std::string, LetterSet> byKey;
        for (const auto& c : board_) {
            if (static_cast<int>(c.word.size()) != wheel || (early && !c.early)) continue;
            const std::string k = letterKey(c.word);
            auto it = byKey.find(k);
            // On equal familiarity the word that came first in board_ stays the base.
            if (it == byKey.end() || c.familiarity > it->second.base->familiarity) byKey[k] = LetterSet{k, &c};
        }
        std::vector<std::pair<double, LetterSet>> ranked;
        // The random part mixes sets of similar familiarity so that the levels do not follow the
        // word list strictly. byKey is sorted by key, so the draws reach the sets in a fixed
        // order.
        for (auto& [k, set] : byKey) ranked.emplace_back(set.base->familiarity + rng_.unit() * 1.2, set);
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<LetterSet> sets;
        for (auto& [score, set] : ranked) sets.push_back(set);
        return sets_[key] = std::move(sets);
    }

    // Tries to make level n from one letter set, with about the wanted number of words. It returns
    // nothing when the base word is not allowed here, too few words remain, the layout is too
    // small or too sparse, or the checker objects. Apart from drawing random numbers it changes no
    // state of the builder; build records the level if it chooses it.
    std::optional<Level> makeLevel(const LetterSet& set, int n, bool early, int wanted, bool list) {
        const int wheel = static_cast<int>(set.base->word.size());
        const WordRange range = wordRangeForWheel(wheel);
        if (windowUses(set.base->word, n) >= kMaxRepeats) return std::nullopt;
        const bool plain = plain_[static_cast<size_t>(n)];
        if (plain && set.base->odd) return std::nullopt;
        std::vector<std::pair<double, const Candidate*>> others;
        for (const auto& c : board_) {
            if ((early && !c.early) || (plain && c.odd) || c.word == set.base->word || !fits(c, *set.base)) continue;
            if (windowUses(c.word, n) >= kMaxRepeats) continue;
            // Three-letter words fit almost any large wheel, so on six and seven letters they lose
            // 0.6 to make room for longer ones.
            const double shortOnBig = c.word.size() == 3 && wheel > 5 ? 0.6 : 0.0;
            const double key = c.familiarity + freshness(c.word, n) - shortOnBig + rng_.unit() * 0.8;
            // The key is stored negated so that an ascending sort puts the best word first.
            others.emplace_back(-key, &c);
        }
        // The added 1 is the base word, which is not in others.
        if (static_cast<int>(others.size()) + 1 < range.min) return std::nullopt;
        std::stable_sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // The familiarity curve: as many unfamiliar answers as the curve owes, spread among the
        // familiar ones; the rest are left out.
        const double owed = unfamiliarShare(n) * wanted + unfamiliarOwed_;
        // The first levels draw on the most familiar words alone, so they need no quota.
        const int quota = std::max(0, static_cast<int>(std::lround(owed))) - (set.base->unfamiliar ? 1 : 0);
        // The quota is what the curve owes, less one if the base word is itself unfamiliar. With a
        // share of 0.1, 8 wanted words and 0.5 owed it is 1.3, rounded to 1, and an unfamiliar
        // base brings it to 0. It can drop to -1, which also admits none. Splitting the words
        // keeps each group in its ranked order.
        std::vector<const Candidate*> familiar, unfamiliar;
        for (const auto& [key, c] : others) (c->unfamiliar ? unfamiliar : familiar).push_back(c);
        // The base word leads, so that a list level, which takes words from the front, has it.
        std::vector<std::string> candidates{upper(set.base->word)};
        const int slots = std::max(1, wanted - 1);
        size_t f = 0, u = 0;
        if (early) {
            for (const auto& [key, c] : others) candidates.push_back(upper(c->word));
        }
        // With a quota of 2 and 8 slots the unfamiliar words come 4th and 8th after the base word.
        // When the familiar ones run out, the rest of the quota follows directly. Unfamiliar words
        // beyond the quota are dropped.
        for (int i = 0; !early && (f < familiar.size() || (u < unfamiliar.size() && static_cast<int>(u) < quota));
             ++i) {
            // Unfamiliar ones at even steps through the wanted words.
            const bool takeUnfamiliar = u < unfamiliar.size() && static_cast<int>(u) < quota &&
                                        (f >= familiar.size() || (i + 1) * quota >= (static_cast<int>(u) + 1) * slots);
            candidates.push_back(upper(takeUnfamiliar ? unfamiliar[u++]->word : familiar[f++]->word));
        }
        // The earlier test counted all unfamiliar words; those beyond the quota are gone now, so
        // the minimum has to be tested again.
        if (static_cast<int>(candidates.size()) < range.min) return std::nullopt;
        const int target = std::min(wanted, static_cast<int>(candidates.size()));

        Level level;
        char id[16];
        // Level 7 becomes "lvl0007". writeContent uses the id as the file name and recognises old
        // files by the same pattern, so the two must change together.
        std::snprintf(id, sizeof id, "lvl%04d", n);
        level.id = id;
        level.type = list ? 1 : 0;
        if (list) {
            for (int i = 0; i < target && i < kMaxListWords; ++i) {
                // Words in a list have no place on a grid, so row, column and direction stay at
                // zero and false.
                level.words.push_back(BoardWord{candidates[static_cast<size_t>(i)], false, false, 0, 0, {}});
            }
        } else {
            Layout layout =
                buildLayout(candidates, target, options_.layoutAttempts, rng_, options_.maxRows, options_.maxCols);
            // The layout is judged by the words it placed, not by the number asked for. One below
            // the target may pass here, and build then decides whether its count fits the curve.
            if (static_cast<int>(layout.words.size()) < range.min || layout.fill() < kMinFill) return std::nullopt;
            level.rowCount = layout.rows;
            level.colCount = layout.cols;
            for (const auto& p : layout.words) level.words.push_back({p.word, false, p.vertical, p.row, p.col, {}});
        }
        // Shortest words first, then by alphabet. The coin draw below picks a word by its index,
        // so a different order would give the coins to another word for the same seed.
        std::stable_sort(level.words.begin(), level.words.end(), [](const BoardWord& a, const BoardWord& b) {
            return a.word.size() != b.word.size() ? a.word.size() < b.word.size() : a.word < b.word;
        });

        // Coins on one word of some levels.
        if (rng_.chance(0.4)) {
            BoardWord& w = level.words[rng_.below(static_cast<std::uint32_t>(level.words.size()))];
            w.awardCoins = true;
            if (level.isGrid()) {
                const int len = static_cast<int>(w.word.size());
                const int coins = len >= 5 ? 2 : 1;
                // Draws again until the positions differ. This ends, because two coins are asked
                // for only when the word has five letters or more. A list level gets the award
                // flag without positions.
                while (static_cast<int>(w.coinIndices.size()) < coins) {
                    const int idx = static_cast<int>(rng_.below(static_cast<std::uint32_t>(len)));
                    if (std::find(w.coinIndices.begin(), w.coinIndices.end(), idx) == w.coinIndices.end()) {
                        w.coinIndices.push_back(idx);
                    }
                }
                std::sort(w.coinIndices.begin(), w.coinIndices.end());
            }
        }

        // The wheel must not spell a board word as it stands.
        std::string letters = upper(set.base->word);
        // A wheel showing "TEA" would give that answer away. Each try shuffles the letters again
        // and stops at the first arrangement that is no board word; after 30 tries the last one
        // stands.
        for (int tries = 0; tries < 30; ++tries) {
            std::vector<char> chars(letters.begin(), letters.end());
            rng_.shuffle(chars);
            letters.assign(chars.begin(), chars.end());
            bool spells = false;
            for (const auto& w : level.words) spells = spells || w.word == letters;
            if (!spells) break;
        }
        level.letters = letters;

        // Only the grid limits are set here. The word lists in the options stay null, since the
        // candidates were already filtered by the constructor.
        CheckOptions limits;
        limits.maxRows = options_.maxRows;
        limits.maxCols = options_.maxCols;
        if (!checkLevel(level, limits).empty()) return std::nullopt;  // the checker has the last word
        return level;
    }

    const Sources& sources_;
    GenOptions options_;
    Rng rng_;
    OrderIndex orders_;
    Alphabet alphabet_;
    // Must not change after the constructor: sets_ holds pointers to its elements and byWord_
    // holds their indices.
    std::vector<Candidate> board_;
    std::map<std::string, size_t> byWord_;
    std::vector<bool> plain_;    // level n is among the first kPlainStart of some order
    double unfamiliarOwed_ = 0;  // unfamiliar answers the curve asked for and did not get
    std::map<std::pair<int, bool>, std::vector<LetterSet>> sets_;
    // Position in the matching ranking before which every set is spent; a new key starts at 0.
    std::map<std::pair<int, bool>, size_t> nextSet_;
    std::set<std::string> spent_;                   // letter sets shipped or found unusable
    std::map<std::string, std::vector<int>> uses_;  // answer -> levels that show it
    std::vector<int> counts_;                       // words per built level, -1 before it is built
    // Letters on the wheel of each built level, filled together with counts_.
    std::vector<int> wheels_;
};

// The name, colour and category names of one pack. The array size must match kCategoriesPerPack,
// because packsJsonFor indexes it with every category number below that constant.
struct PackTheme {
    const char* name;
    const char* color;
    std::array<const char*, 10> categories;
};

// Five packs of 200 levels cover the first 1000. Levels after that fall into packs named by
// number, such as "Pack 6" with "Set 1".
const std::array<PackTheme, 5> kPacks = {{
    {"Meadow", "#6BBF59", {"Dawn", "Dew", "Clover", "Daisy", "Breeze", "Honey", "Fern", "Brook", "Willow", "Sunrise"}},
    {"Orchard",
     "#E0794A",
     {"Blossom", "Apple", "Pear", "Plum", "Cherry", "Cider", "Harvest", "Ladder", "Basket", "Amber"}},
    {"Harbor", "#3F8FD2", {"Tide", "Anchor", "Gull", "Lantern", "Drift", "Coral", "Pier", "Sail", "Beacon", "Compass"}},
    {"Summit", "#8A63C9", {"Trail", "Pine", "Ridge", "Cliff", "Glacier", "Eagle", "Frost", "Crest", "Aurora", "Peak"}},
    {"Skyline", "#D4A72C", {"Lark", "Kite", "Cloud", "Comet", "Zenith", "Nebula", "Orbit", "Meteor", "Halo", "Star"}},
}};

constexpr int kLevelsPerCategory = 20;
constexpr int kCategoriesPerPack = 10;

// Cuts the levels into packs and categories purely by position, so level 201 opens the second
// pack. The last pack and category may be short. ordered_json writes the keys in the order they
// are set here.
std::string packsJsonFor(const std::vector<Level>& levels) {
    nlohmann::ordered_json packs = nlohmann::ordered_json::array();
    const int perPack = kLevelsPerCategory * kCategoriesPerPack;
    for (size_t start = 0; start < levels.size(); start += perPack) {
        const size_t p = start / perPack;
        nlohmann::ordered_json pack;
        pack["packName"] = p < kPacks.size() ? std::string(kPacks[p].name) : "Pack " + std::to_string(p + 1);
        pack["color"] = p < kPacks.size() ? kPacks[p].color : "#C9A227";
        pack["background"] = "";
        nlohmann::ordered_json categories = nlohmann::ordered_json::array();
        for (size_t c = 0; c < static_cast<size_t>(kCategoriesPerPack); ++c) {
            const size_t first = start + c * kLevelsPerCategory;
            // Stops before a category without levels would be written.
            if (first >= levels.size()) break;
            nlohmann::ordered_json category;
            category["displayName"] =
                p < kPacks.size() ? std::string(kPacks[p].categories[c]) : "Set " + std::to_string(c + 1);
            category["coinsAwarded"] = 25;
            nlohmann::ordered_json ids = nlohmann::ordered_json::array();
            for (size_t i = first; i < std::min(levels.size(), first + kLevelsPerCategory); ++i)
                ids.push_back(levels[i].id);
            category["levels"] = ids;
            categories.push_back(category);
        }
        pack["categories"] = categories;
        packs.push_back(pack);
    }
    nlohmann::ordered_json root;
    root["packs"] = packs;
    return root.dump(2) + "\n";
}

// Binary mode keeps line ends the same on every platform. The stream is closed before the test
// because buffered text may reach the disk only then, and a full disk would otherwise go
// unnoticed.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The meanings file for the given words: a base form gets its meaning, a form a link to its
// base form, whose meaning in that part of speech is written too.
std::string meaningsFor(const std::set<std::string>& words, const Sources& sources) {
    std::map<std::string, std::vector<std::string>> lines;  // word -> its lines, commonest first
    // Several forms can lead to the same base word, so a line that is already there is not added
    // again.
    auto addLine = [&](const std::string& word, const std::string& line) {
        auto& v = lines[word];
        if (std::find(v.begin(), v.end(), line) == v.end()) v.push_back(line);
    };
    // Writes the meaning of a base form and reports whether there was one; on false nothing has
    // been added and the caller tries the next reading. It uses WordNet without a test, so it may
    // be called only after the null check in the loop below.
    auto defineBase = [&](const std::string& lemma, const std::string& pos) -> bool {
        auto gloss = sources.wordnet->gloss(lemma, pos);
        if (!gloss) return false;
        // Its commonest meaning leads, so a look-up of the lemma itself shows that one.
        const auto own = sources.wordnet->baseForms(lemma);
        if (!own.empty() && own[0].lemma == lemma && own[0].pos != pos) {
            if (auto first = sources.wordnet->gloss(lemma, own[0].pos))
                addLine(lemma, lemma + "\t" + own[0].pos + "\t" + *first);
        }
        addLine(lemma, lemma + "\t" + pos + "\t" + *gloss);
        return true;
    };
    for (const auto& w : words) {
        // A hand-written meaning is final: WordNet is not asked about that word at all.
        if (auto own = sources.ownMeanings.find(w); own != sources.ownMeanings.end()) {
            addLine(w, w + "\t" + own->second.pos + "\t" + own->second.gloss);
            continue;
        }
        if (!sources.wordnet) continue;
        for (const auto& form : sources.wordnet->baseForms(w)) {
            // The word is its own base form in this reading, so it gets a meaning and not a link
            // to itself.
            if (form.lemma == w) {
                if (defineBase(w, form.pos)) break;
                continue;
            }
            // A base form with a capital, space or hyphen is passed over, since only plain
            // lower-case words are linked.
            if (form.lemma.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) continue;
            if (auto own = sources.ownMeanings.find(form.lemma);
                own != sources.ownMeanings.end() && lines.count(w) == 0) {
                // A form of a word whose meaning is written by hand ("cans" of "can").
                lines[w].push_back(w + "\t=" + form.lemma + "\t" + own->second.pos);
                addLine(form.lemma, form.lemma + "\t" + own->second.pos + "\t" + own->second.gloss);
                break;
            }
            // A word that already has lines got them as the base form of an earlier word, and no
            // link is added to those. The base form is defined before the link is written, so a
            // link never points to a word without a meaning.
            if (lines.count(w) == 0 && defineBase(form.lemma, form.pos)) {
                lines[w].insert(lines[w].begin(), w + "\t=" + form.lemma + "\t" + form.pos);
                break;
            }
        }
    }
    std::string out =
        "# Meanings of the words the wheels spell, from WordNet 3.0 (see CREDITS); generated.\n"
        "# word<TAB>part of speech<TAB>meaning, or word<TAB>=base form<TAB>part of speech\n";
    for (const auto& [word, ls] : lines) {
        for (const auto& l : ls) out += l + "\n";
    }
    return out;
}

}  // namespace

// Rises in a straight line after the early levels and reaches its last value 940 levels after
// them; from there it stays level.
double unfamiliarShare(int n) {
    if (n <= kEarlyLevels) return 0.0;  // the most familiar words alone, however many of them
    return kFirstUnfamiliarShare +
           (kLastUnfamiliarShare - kFirstUnfamiliarShare) * std::min(1.0, (n - kEarlyLevels - 1) / 939.0);
}

// The wheel grows by one letter at each bound, which is all that kMaxWheelGrowth allows. The first
// five-letter wheel comes at level 25, within the limit of 30.
int wheelFor(int n) {
    if (n <= 3) return 3;
    if (n <= 24) return 4;
    if (n <= 150) return 5;
    if (n <= 380) return 6;
    return 7;
}

// The wanted count climbs within a wheel size and drops back when the wheel grows: level 24 wants
// 5 words and level 25 wants 4, level 150 wants 8 and level 151 wants 6. With seven letters it
// levels off at 13 from level 681 on. Each divisor is the length of its stretch, so the bounds
// here must follow those in wheelFor.
double wordsFor(int n) {
    switch (wheelFor(n)) {
        case 3: return n == 3 ? 3.0 : 2.0;
        case 4: return 3.0 + 2.0 * (n - 4) / 20.0;
        case 5: return 4.0 + 4.0 * (n - 25) / 125.0;
        case 6: return 6.0 + 5.0 * (n - 151) / 229.0;
        default: return 8.0 + 5.0 * std::min(1.0, (n - 381) / 300.0);
    }
}

// Reads lines of word, part of speech and meaning, separated by tabs. Lines with fewer than two
// tabs are skipped, a later line for the same word replaces the earlier one, and a file that
// cannot be opened gives an empty map.
std::map<std::string, OwnMeaning> readOwnMeanings(const std::filesystem::path& file) {
    std::map<std::string, OwnMeaning> out;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const auto a = line.find('\t');
        const auto b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos) continue;
        out[lower(line.substr(0, a))] = {line.substr(a + 1, b - a - 1), line.substr(b + 1)};
    }
    return out;
}

std::set<std::string> dictionaryWords(const Sources& sources) {
    std::set<std::string> words;
    for (const auto& [w, size] : sources.lists.accepted) words.insert(w);
    if (sources.wordnet) {
        // A form's base form is a word too ("lades" brings "lade").
        std::set<std::string> bases;
        // The base forms are gathered apart and added after the loop. Inserted directly into
        // words, they could be visited in the same pass and bring in base forms of their own.
        for (const auto& w : words) {
            for (const auto& f : sources.wordnet->baseForms(w)) {
                if (plainLowerWord(f.lemma) && !words.count(f.lemma) && !sources.never.count(f.lemma))
                    bases.insert(f.lemma);
            }
        }
        words.insert(bases.begin(), bases.end());
    }
    return words;
}

// Extends the accepted words from the second sources and then clears out forms of forbidden words.
// The steps depend on their order: never must have received all its additions before the last loop
// uses it. The returned number counts words added, before that loop removes any.
size_t completeSources(Sources& sources, const SecondSources& second, const std::set<std::string>& everydayList) {
    if (sources.wordnet) {
        for (const auto& [w, size] : sources.lists.accepted) {
            if (sources.wordnet->onlyOffensive(w)) sources.never.insert(w);
        }
    }
    // The set merges words named by both sources, so each is judged once and in a fixed order.
    std::set<std::string> candidates(second.hunspell.lower.begin(), second.hunspell.lower.end());
    if (second.frequency) {
        for (const auto& [w, count] : *second.frequency) {
            if (plainLowerWord(w)) candidates.insert(w);
        }
    }
    size_t added = 0;
    auto accept = [&](const std::string& w) {
        if (sources.wordnet && sources.wordnet->onlyOffensive(w)) {
            sources.never.insert(w);
            return;
        }
        // emplace leaves an existing entry and its size alone, so added grows only for a word that
        // is new to the list.
        if (plainLowerWord(w) && sources.lists.accepted.emplace(w, kSecondSourceSize).second) ++added;
    };
    for (const auto& w : candidates) {
        if (!sources.lists.accepted.count(w) && everyday(w, second)) accept(w);
    }
    // These words skip the everyday() test, but not the offensive and plain-letter tests inside
    // accept.
    for (const auto& w : everydayList) accept(w);
    for (auto* list : {&sources.lists.accepted, &sources.lists.shared}) {
        for (auto it = list->begin(); it != list->end();) {
            // erase returns the next element; advancing the erased iterator would be undefined.
            it = formOf(it->first, sources.never, sources.lists.accepted) ? list->erase(it) : std::next(it);
        }
    }
    return added;
}

// Runs the whole production in memory and touches no file, so an exception from the builder leaves
// existing content as it was. The dictionary holds all accepted words, while meanings are written
// only for those some wheel can spell.
Content generate(const Sources& sources, const GenOptions& options) {
    Content content;
    Builder builder(sources, options);
    content.levels = builder.build();
    content.packsJson = packsJsonFor(content.levels);
    const auto dictionary = dictionaryWords(sources);
    for (const auto& w : dictionary) content.dictionaryText += w + "\n";

    std::set<std::string> spelled;
    Alphabet alphabet;
    std::vector<LetterCounts> letterCounts;
    // One entry per dictionary word, in the set's order, which saves counting the letters again
    // for every level.
    for (const auto& w : dictionary) letterCounts.push_back(LetterCounts::of(w, alphabet));
    for (const auto& level : content.levels) {
        const LetterCounts wheel = LetterCounts::of(level.letters, alphabet);
        size_t i = 0;
        for (const auto& w : dictionary) {
            // The index has to advance for each word, whether it fits or not, to stay in step with
            // the dictionary.
            if (letterCounts[i++].fitsIn(wheel)) spelled.insert(w);
        }
    }
    content.meaningsText = meaningsFor(spelled, sources);
    return content;
}

// Replaces the level files and rewrites the pack list and word files. writeFile throws on failure,
// and then the files written up to that point remain beside the missing ones.
void writeContent(const Content& content, const std::filesystem::path& out) {
    const auto levelDir = out / "levels";
    std::filesystem::create_directories(levelDir);
    std::filesystem::create_directories(out / "words");
    const std::regex ours("lvl[0-9]{4}\\.json");
    for (const auto& entry : std::filesystem::directory_iterator(levelDir)) {
        // Old levels are removed first, otherwise a run with fewer levels would leave the surplus
        // files of a longer one. Files with other names are left alone.
        if (entry.is_regular_file() && std::regex_match(entry.path().filename().string(), ours)) {
            std::filesystem::remove(entry.path());
        }
    }
    for (const auto& level : content.levels) writeFile(levelDir / (level.id + ".json"), toLevelFile(level));
    writeFile(out / "packs.json", content.packsJson);
    writeFile(out / "words" / "dictionary.txt", content.dictionaryText);
    writeFile(out / "words" / "meanings.txt", content.meaningsText);
}

// Builds a text table with one row per wheel size, followed by the most shown answers, the
// steepest steps and, when both word lists are given, the familiarity curve. Levels must come in
// game order, because their position is taken as their number.
std::string report(const std::vector<Level>& levels, const std::map<std::string, long>* frequency,
                   const std::set<std::string>* odd) {
    struct Stats {
        int levels = 0, lists = 0, words = 0, minWords = 1 << 30, maxWords = 0, coinLevels = 0, grids = 0;
        int first = 0, last = 0, maxRows = 0, maxCols = 0;
        double fill = 0, minFill = 1;
    };
    std::map<int, Stats> bands;
    int number = 0;
    for (const auto& level : levels) {
        ++number;
        Stats& s = bands[static_cast<int>(level.letters.size())];
        if (s.levels == 0) s.first = number;
        s.last = number;
        ++s.levels;
        const int n = static_cast<int>(level.words.size());
        s.words += n;
        s.minWords = std::min(s.minWords, n);
        s.maxWords = std::max(s.maxWords, n);
        bool coins = false;
        for (const auto& w : level.words) coins = coins || w.awardCoins;
        s.coinLevels += coins ? 1 : 0;
        if (level.isGrid()) {
            ++s.grids;
            // A set of cells, so that a square where two words cross is counted once in the fill.
            std::set<std::pair<int, int>> cells;
            for (const auto& w : level.words) {
                for (int i = 0; i < static_cast<int>(w.word.size()); ++i) {
                    cells.insert(w.vertical ? std::make_pair(w.row + i, w.col) : std::make_pair(w.row, w.col + i));
                }
            }
            const double f = static_cast<double>(cells.size()) / (level.rowCount * level.colCount);
            s.fill += f;
            s.minFill = std::min(s.minFill, f);
            s.maxRows = std::max(s.maxRows, level.rowCount);
            s.maxCols = std::max(s.maxCols, level.colCount);
        } else {
            ++s.lists;
        }
    }
    std::ostringstream out;
    out << "letters  levels     range  words(min/avg/max)  list  grid  fill(min/avg)  largest grid  coin levels\n";
    int total = 0, lists = 0;
    for (const auto& [wheel, s] : bands) {
        char line[200];
        // A band exists only once a level has fallen into it, so dividing by its level count is
        // fine. It may have no grid, and then the fill shows 0 instead of a division by zero or
        // the starting value 1.
        std::snprintf(line, sizeof line,
                      "%7d  %6d  %4d-%-4d  %4d %5.1f %4d     %4d  %4d    %.2f / %.2f  %7dx%-2d     %5.0f%%\n", wheel,
                      s.levels, s.first, s.last, s.minWords, static_cast<double>(s.words) / s.levels, s.maxWords,
                      s.lists, s.grids, s.grids ? s.minFill : 0.0, s.grids ? s.fill / s.grids : 0.0, s.maxRows,
                      s.maxCols, 100.0 * s.coinLevels / s.levels);
        out << line;
        total += s.levels;
        lists += s.lists;
    }
    char line[160];
    std::snprintf(line, sizeof line, "total %d levels, %d list levels (%.1f%%)\n", total, lists,
                  total ? 100.0 * lists / total : 0.0);
    out << line;

    // Answers by how many boards show them.
    std::map<std::string, int> boards;
    for (const auto& level : levels) {
        for (const auto& w : level.words) ++boards[w.word];
    }
    std::vector<std::pair<int, std::string>> busiest;
    // With negated counts a plain sort puts the most shown answers first and equal ones in
    // alphabetical order.
    for (const auto& [w, k] : boards) busiest.emplace_back(-k, w);
    std::sort(busiest.begin(), busiest.end());
    out << boards.size() << " different answers; the most shown:";
    for (size_t i = 0; i < busiest.size() && i < 8; ++i) out << " " << busiest[i].second << " " << -busiest[i].first;
    out << "\n";

    auto all = steps(levels);
    std::stable_sort(all.begin(), all.end(),
                     [](const Step& a, const Step& b) { return a.wheelGrowth > b.wheelGrowth; });
    out << "steepest wheel steps (" << kMaxWheelGrowth << " letter allowed):";
    // The plus sign is switched on for the growth alone; showpos stays in force until it is reset
    // and would mark the puzzle numbers as well.
    for (size_t i = 0; i < all.size() && i < 6; ++i) {
        out << " " << all[i].order << " " << all[i].from << "->" << all[i].to << " " << std::showpos
            << all[i].wheelGrowth << std::noshowpos;
    }
    out << "\n";
    // The same steps are sorted again, so steps with equal word growth stay in order of wheel
    // growth.
    std::stable_sort(all.begin(), all.end(), [](const Step& a, const Step& b) { return a.wordGrowth > b.wordGrowth; });
    out << "steepest word steps (" << kMaxWordGrowth << " words allowed):";
    for (size_t i = 0; i < all.size() && i < 6; ++i) {
        out << " " << all[i].order << " " << all[i].from << "->" << all[i].to << " " << std::showpos
            << all[i].wordGrowth << std::noshowpos;
    }
    out << "\n";
    if (frequency && odd) {
        out << "unfamiliar answers per " << kFamiliarityWindow
            << " levels (first, lowest, highest, last window; largest step, " << 100 * kMaxFamiliarityStep
            << " points allowed):\n";
        for (const auto& order : playOrders()) {
            const auto shares =
                unfamiliarShares(levels, sequence(order, static_cast<int>(levels.size())), *frequency, *odd);
            // front() and min_element below need at least one window.
            if (shares.empty()) continue;
            double step = 0;
            // The largest change between neighbouring windows, up or down: shares of 0.10, 0.13
            // and 0.11 give 0.03, printed as 3.0. A single window gives 0.
            for (size_t k = 1; k < shares.size(); ++k) step = std::max(step, std::abs(shares[k] - shares[k - 1]));
            char line[200];
            std::snprintf(line, sizeof line, "  %-7s %5.1f%% %5.1f%% %5.1f%% %5.1f%%  step %.1f\n", order.name.c_str(),
                          100 * shares.front(), 100 * *std::min_element(shares.begin(), shares.end()),
                          100 * *std::max_element(shares.begin(), shares.end()), 100 * shares.back(), 100 * step);
            out << line;
        }
    }
    return out.str();
}

}  // namespace levelgen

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
#include "GridLayout.h"
#include "Rng.h"

namespace levelgen {

namespace {

struct Candidate {
    std::string word;  // lower case
    int size = 0;
    std::array<std::uint8_t, 26> counts{};
    std::uint32_t mask = 0;
};

Candidate makeCandidate(const std::string& w, int size) {
    Candidate c{w, size, {}, 0};
    for (char ch : w) {
        ++c.counts[static_cast<size_t>(ch - 'a')];
        c.mask |= 1u << (ch - 'a');
    }
    return c;
}

bool fits(const Candidate& part, const Candidate& whole) {
    if ((part.mask & ~whole.mask) != 0 || part.word.size() > whole.word.size()) return false;
    for (size_t i = 0; i < 26; ++i) {
        if (part.counts[i] > whole.counts[i]) return false;
    }
    return true;
}

bool hasVowel(const std::string& w) { return w.find_first_of("aeiouy") != std::string::npos; }

std::string upper(std::string w) {
    for (char& c : w) c = static_cast<char>(c - 'a' + 'A');
    return w;
}

int sizeRank(int size) { return size <= 10 ? 0 : size <= 20 ? 1 : 2; }

struct Band {
    int wheel = 0;
    int count = 0;
};

// Share of the game per wheel size (of 640): a short warm-up on three letters, then growing.
std::vector<Band> planBands(int levelCount) {
    const std::array<int, 5> weights = {8, 52, 140, 200, 240};
    std::vector<Band> bands;
    int assigned = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        int n = static_cast<int>(std::lround(static_cast<double>(levelCount) * weights[i] / 640.0));
        if (levelCount >= 5) n = std::max(n, 1);
        if (i + 1 == weights.size()) n = levelCount - assigned;
        n = std::max(0, std::min(n, levelCount - assigned));
        bands.push_back({static_cast<int>(i) + 3, n});
        assigned += n;
    }
    return bands;
}

// Letter sets tried per level in search of one that reaches the wanted word count.
constexpr int kLookAhead = 12;

struct LetterSet {
    std::string key;
    Candidate base;          // the commonest full-wheel word
    int baseSize = 0;
};

class Builder {
public:
    Builder(const WordLists& lists, const GenOptions& options) : options_(options), rng_(options.seed) {
        for (const auto& [w, size] : lists.sizeOf) {
            if (size <= kMaxBoardSize && hasVowel(w)) board_.push_back(makeCandidate(w, size));
        }
    }

    std::vector<Level> build() {
        std::vector<Level> levels;
        const auto bands = planBands(options_.levelCount);
        // One list level in each run of ten, never in the first ten.
        std::vector<int> listSlot(static_cast<size_t>(options_.levelCount / 10 + 1));
        for (auto& slot : listSlot) slot = static_cast<int>(rng_.below(10));

        int number = 1;
        for (const Band& band : bands) {
            std::vector<LetterSet> early = letterSets(band.wheel, 20);
            std::vector<LetterSet> late = letterSets(band.wheel, kMaxBoardSize);
            size_t earlyNext = 0;
            size_t lateNext = 0;
            for (int i = 0; i < band.count; ++i, ++number) {
                const double progress = band.count > 1 ? static_cast<double>(i) / (band.count - 1) : 0.0;
                const int block = (number - 1) / 10;
                const bool list = block > 0 && (number - 1) % 10 == listSlot[static_cast<size_t>(block)];
                const bool isEarly = number <= kEarlyLevels;
                auto& sets = isEarly ? early : late;
                auto& next = isEarly ? earlyNext : lateNext;
                const WordRange range = wordRangeForWheel(band.wheel);
                const double spread = std::clamp(0.2 + 0.6 * progress + 0.4 * (rng_.unit() - 0.5), 0.0, 0.999);
                const int target = range.min + static_cast<int>((range.max - range.min + 1) * spread);

                // Look a few letter sets ahead for one that reaches the target; else take the
                // first that makes a level at all. Sets that make no level are dropped.
                std::optional<Level> chosen;
                std::string chosenKey;
                int looked = 0;
                for (size_t k = next; k < sets.size() && looked < kLookAhead; ++k) {
                    const LetterSet& set = sets[k];
                    if (spent_.count(set.key)) continue;
                    auto level = makeLevel(set, band.wheel, isEarly ? 20 : kMaxBoardSize, target, list, number);
                    if (!level) {
                        spent_.insert(set.key);
                        continue;
                    }
                    ++looked;
                    const bool reaches = static_cast<int>(level->words.size()) >= target;
                    if (reaches || !chosen) {
                        chosen = std::move(level);
                        chosenKey = set.key;
                    }
                    if (reaches) break;
                }
                while (next < sets.size() && spent_.count(sets[next].key)) ++next;
                if (!chosen) {
                    throw std::runtime_error("word lists too small: no letter set left for level " +
                                             std::to_string(number) + " (" + std::to_string(band.wheel) +
                                             " letters)");
                }
                spent_.insert(chosenKey);
                levels.push_back(std::move(*chosen));
            }
        }
        return levels;
    }

private:
    // Letter sets of the wheel size, commonest full-wheel words first, shuffled within a size.
    std::vector<LetterSet> letterSets(int wheel, int maxSize) {
        std::map<std::string, LetterSet> byKey;
        for (const auto& c : board_) {
            if (static_cast<int>(c.word.size()) != wheel || c.size > maxSize) continue;
            const std::string key = letterKey(c.word);
            auto it = byKey.find(key);
            if (it == byKey.end() || c.size < it->second.baseSize) byKey[key] = LetterSet{key, c, c.size};
        }
        std::vector<LetterSet> sets;
        for (auto& [key, set] : byKey) sets.push_back(std::move(set));
        rng_.shuffle(sets);
        std::stable_sort(sets.begin(), sets.end(), [](const LetterSet& a, const LetterSet& b) {
            return sizeRank(a.baseSize) < sizeRank(b.baseSize);
        });
        return sets;
    }

    std::optional<Level> makeLevel(const LetterSet& set, int wheel, int maxSize, int wantedWords, bool list,
                                   int number) {
        const WordRange range = wordRangeForWheel(wheel);
        // Board candidates: the full-wheel word first, then the rest, commoner words ahead.
        std::vector<std::pair<double, const Candidate*>> others;
        for (const auto& c : board_) {
            if (c.size > maxSize || c.word == set.base.word || !fits(c, set.base)) continue;
            double key = sizeRank(c.size) * 1.6 + (c.word.size() == 3 && wheel > 4 ? 0.5 : 0.0) + rng_.unit() * 1.5;
            others.emplace_back(key, &c);
        }
        if (static_cast<int>(others.size()) + 1 < range.min) return std::nullopt;
        std::stable_sort(others.begin(), others.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> candidates{upper(set.base.word)};
        for (const auto& [key, c] : others) candidates.push_back(upper(c->word));

        const int target = std::min(wantedWords, static_cast<int>(candidates.size()));

        Level level;
        level.id = idFor(number);
        level.type = list ? 1 : 0;
        if (list) {
            for (int i = 0; i < target && i < kMaxListWords; ++i) level.words.push_back(BoardWord{candidates[static_cast<size_t>(i)], false, false, 0, 0, {}});
        } else {
            Layout layout = buildLayout(candidates, target, options_.layoutAttempts, rng_);
            if (static_cast<int>(layout.words.size()) < range.min || layout.fill() < kMinFill) return std::nullopt;
            level.rowCount = layout.rows;
            level.colCount = layout.cols;
            for (const auto& p : layout.words) level.words.push_back({p.word, false, p.vertical, p.row, p.col, {}});
        }
        std::stable_sort(level.words.begin(), level.words.end(), [](const BoardWord& a, const BoardWord& b) {
            return a.word.size() != b.word.size() ? a.word.size() < b.word.size() : a.word < b.word;
        });

        // Coins on one word of some levels.
        if (rng_.chance(0.4)) {
            BoardWord& w = level.words[rng_.below(static_cast<std::uint32_t>(level.words.size()))];
            w.awardCoins = true;
            if (level.isGrid()) {
                const int len = static_cast<int>(w.word.size());
                const int n = len >= 5 ? 2 : 1;
                while (static_cast<int>(w.coinIndices.size()) < n) {
                    int idx = static_cast<int>(rng_.below(static_cast<std::uint32_t>(len)));
                    if (std::find(w.coinIndices.begin(), w.coinIndices.end(), idx) == w.coinIndices.end()) {
                        w.coinIndices.push_back(idx);
                    }
                }
                std::sort(w.coinIndices.begin(), w.coinIndices.end());
            }
        }

        // The wheel must not spell a board word as it stands.
        std::string letters = upper(set.base.word);
        for (int tries = 0; tries < 30; ++tries) {
            std::vector<char> chars(letters.begin(), letters.end());
            rng_.shuffle(chars);
            letters.assign(chars.begin(), chars.end());
            bool spells = false;
            for (const auto& w : level.words) spells = spells || w.word == letters;
            if (!spells) break;
        }
        level.letters = letters;

        if (!checkLevel(level).empty()) return std::nullopt;  // the checker has the last word
        return level;
    }

    static std::string idFor(int number) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "lvl%04d", number);
        return buf;
    }

    GenOptions options_;
    Rng rng_;
    std::vector<Candidate> board_;
    std::set<std::string> spent_;  // letter sets shipped or found unusable
};

struct PackTheme {
    const char* name;
    const char* color;
    std::array<const char*, 10> categories;
};

const std::array<PackTheme, 4> kPacks = {{
    {"Meadow", "#6BBF59", {"Dawn", "Dew", "Clover", "Daisy", "Breeze", "Honey", "Fern", "Brook", "Willow", "Sunrise"}},
    {"Orchard", "#E0794A", {"Blossom", "Apple", "Pear", "Plum", "Cherry", "Cider", "Harvest", "Ladder", "Basket", "Amber"}},
    {"Harbor", "#3F8FD2", {"Tide", "Anchor", "Gull", "Lantern", "Drift", "Coral", "Pier", "Sail", "Beacon", "Compass"}},
    {"Summit", "#8A63C9", {"Trail", "Pine", "Ridge", "Cliff", "Glacier", "Eagle", "Frost", "Crest", "Aurora", "Peak"}},
}};

constexpr int kLevelsPerCategory = 16;
constexpr int kCategoriesPerPack = 10;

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
            if (first >= levels.size()) break;
            nlohmann::ordered_json category;
            category["displayName"] = p < kPacks.size() ? std::string(kPacks[p].categories[c])
                                                         : "Set " + std::to_string(c + 1);
            category["coinsAwarded"] = 25;
            nlohmann::ordered_json ids = nlohmann::ordered_json::array();
            for (size_t i = first; i < std::min(levels.size(), first + kLevelsPerCategory); ++i) ids.push_back(levels[i].id);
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

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

Content generate(const WordLists& lists, const GenOptions& options) {
    Content content;
    Builder builder(lists, options);
    content.levels = builder.build();
    content.packsJson = packsJsonFor(content.levels);
    for (const auto& [w, size] : lists.sizeOf) content.dictionaryText += w + "\n";
    return content;
}

void writeContent(const Content& content, const std::filesystem::path& out) {
    const auto levelDir = out / "levels";
    std::filesystem::create_directories(levelDir);
    std::filesystem::create_directories(out / "words");
    const std::regex ours("lvl[0-9]{4}\\.json");
    for (const auto& entry : std::filesystem::directory_iterator(levelDir)) {
        if (entry.is_regular_file() && std::regex_match(entry.path().filename().string(), ours)) {
            std::filesystem::remove(entry.path());
        }
    }
    for (const auto& level : content.levels) writeFile(levelDir / (level.id + ".json"), toLevelFile(level));
    writeFile(out / "packs.json", content.packsJson);
    writeFile(out / "words" / "dictionary.txt", content.dictionaryText);
}

std::string report(const std::vector<Level>& levels) {
    struct Stats {
        int levels = 0, lists = 0, words = 0, minWords = 1 << 30, maxWords = 0, coinLevels = 0, grids = 0;
        int first = 0, last = 0, maxSide = 0;
        double fill = 0, minFill = 1;
        int longest = 0;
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
            std::set<std::pair<int, int>> cells;
            for (const auto& w : level.words) {
                for (int i = 0; i < static_cast<int>(w.word.size()); ++i) {
                    cells.insert(w.vertical ? std::make_pair(w.row + i, w.col) : std::make_pair(w.row, w.col + i));
                }
            }
            const double f = static_cast<double>(cells.size()) / (level.rowCount * level.colCount);
            s.fill += f;
            s.minFill = std::min(s.minFill, f);
            s.maxSide = std::max({s.maxSide, level.rowCount, level.colCount});
        } else {
            ++s.lists;
        }
    }
    std::ostringstream out;
    out << "letters  levels     range  words(min/avg/max)  list  grid  fill(min/avg)  max side  coin levels\n";
    int total = 0, lists = 0;
    for (const auto& [wheel, s] : bands) {
        char line[200];
        std::snprintf(line, sizeof line, "%7d  %6d  %4d-%-4d  %4d %5.1f %4d     %4d  %4d    %.2f / %.2f  %8d  %5.0f%%\n",
                      wheel, s.levels, s.first, s.last, s.minWords, static_cast<double>(s.words) / s.levels,
                      s.maxWords, s.lists, s.grids, s.grids ? s.minFill : 0.0, s.grids ? s.fill / s.grids : 0.0,
                      s.maxSide, 100.0 * s.coinLevels / s.levels);
        out << line;
        total += s.levels;
        lists += s.lists;
    }
    char line[120];
    std::snprintf(line, sizeof line, "total %d levels, %d list levels (%.1f%%)\n", total, lists,
                  total ? 100.0 * lists / total : 0.0);
    out << line;
    return out.str();
}

}  // namespace levelgen

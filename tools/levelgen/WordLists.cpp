/*
 * Reads the word sources into sets and maps keyed by lower-case word, and decides whether a word
 * is an inflected form of a listed one. The SCOWL reader keeps just the words that pass the a-z
 * and length test and are not on the never list, so that list has to be read first. The form test
 * strips endings to get candidate stems and lets the longest recognised stem settle the answer.
 * Files that cannot be opened contribute nothing.
 */
#include "WordLists.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace levelgen {

namespace {

// Carriage returns are trimmed too, because the files are opened in binary mode and lines with
// Windows endings keep theirs.
std::string trim(const std::string& s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

}  // namespace

bool plainLowerWord(const std::string& w) {
    if (static_cast<int>(w.size()) < kMinWordLength || static_cast<int>(w.size()) > kMaxWordLength) return false;
    for (char c : w) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

namespace {

// Stems of the word by every regular ending, longest first.
std::vector<std::string> stems(const std::string& w) {
    struct Ending {
        const char* suffix;
        const char* restore;
    };
    // Overlapping endings are all tried, since spelling alone does not tell which one was added:
    // "babies" gives "babie", "babi" and "baby". Wrong guesses do no harm unless they happen to be
    // in one of the caller's word collections.
    static const Ending kEndings[] = {{"s", ""},   {"es", ""},  {"ies", "y"}, {"ied", "y"}, {"d", ""},
                                      {"ed", ""},  {"ing", ""}, {"ing", "e"}, {"er", ""},   {"r", ""},
                                      {"ers", ""}, {"rs", ""},  {"est", ""},  {"st", ""}};
    std::vector<std::string> out;
    for (const Ending& e : kEndings) {
        const std::string suffix = e.suffix;
        // The remaining stem must have at least two letters.
        if (w.size() <= suffix.size() + 1 || w.compare(w.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        const std::string stem = w.substr(0, w.size() - suffix.size());
        out.push_back(stem + e.restore);
        // "clitted", "rapper": a doubled last consonant goes too.
        if (e.restore[0] == '\0' && stem.size() >= 3 && stem.back() == stem[stem.size() - 2] && suffix != "s") {
            out.push_back(stem.substr(0, stem.size() - 1));
        }
    }
    // The order decides the result in formOfImpl, which stops at the first stem it recognises. The
    // sort is stable, so stems of equal length keep the order of the table.
    std::stable_sort(out.begin(), out.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return out;
}

// A template because only count() is needed from `known`, which may be a set or a map. At each
// stem the list is asked before `known`, so a stem found in both makes the word a form of it.
template <typename Known>
bool formOfImpl(const std::string& word, const std::set<std::string>& list, const Known& known) {
    if (list.count(word)) return true;
    for (const auto& stem : stems(word)) {
        if (list.count(stem)) return true;
        if (known.count(stem)) return false;
    }
    return false;
}

}  // namespace

bool formOf(const std::string& word, const std::set<std::string>& list, const std::set<std::string>& known) {
    return formOfImpl(word, list, known);
}

bool formOf(const std::string& word, const std::set<std::string>& list, const std::map<std::string, int>& known) {
    return formOfImpl(word, list, known);
}

WordLists readScowl(const std::filesystem::path& dir, const std::set<std::string>& never, int maxSize) {
    WordLists lists;
    for (int size : kScowlSizes) {
        // Stopping here relies on kScowlSizes being in ascending order.
        if (size > maxSize) break;
        for (const char* list : kDialectLists) {
            const auto path = dir / (std::string(list) + "-words." + std::to_string(size));
            std::ifstream in(path, std::ios::binary);
            // A dialect without a file of this size is passed over and does not appear in
            // filesRead.
            if (!in) continue;
            lists.filesRead.push_back(path.filename().string());
            const bool shared = std::string(list) == kSharedList;
            std::string line;
            while (std::getline(in, line)) {
                std::string w = trim(line);
                if (!plainLowerWord(w) || never.count(w)) continue;
                // Sizes ascend, so the first entry is the smallest.
                lists.accepted.emplace(w, size);
                // Kept apart from `accepted` because the sizes can differ: a word in
                // american-words.10 and english-words.20 is accepted at 10 but shared at 20.
                if (shared) lists.shared.emplace(w, size);
            }
        }
    }
    return lists;
}

std::set<std::string> readBlocklist(const std::filesystem::path& file) {
    std::set<std::string> words;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // The comment goes before trimming, so "word  # note" leaves "word" without its trailing
        // spaces. A line holding just a comment becomes empty and is skipped.
        auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::string w = trim(line);
        for (char& c : w) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        if (!w.empty()) words.insert(w);
    }
    return words;
}

std::map<std::string, long> readFrequencies(const std::filesystem::path& file) {
    std::map<std::string, long> counts;
    std::ifstream in(file, std::ios::binary);
    if (!in) return counts;
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed JSON yields a discarded value, which is not an array,
    // so it ends in an empty map like a missing file.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_array()) return counts;
    for (const auto& entry : json) {
        if (!entry.is_object() || !entry.contains("word") || !entry["word"].is_string()) continue;
        std::string w = entry["word"].get<std::string>();
        for (char& c : w) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        // An entry without a count reads as 0 and is left out, so every word in the result has a
        // positive count.
        const long n = entry.value("count", 0L);
        if (n > 0) counts[w] += n;
    }
    return counts;
}

}  // namespace levelgen

/*
 * Loads the generator's word data from disk into sorted sets and maps. The readers go line by line
 * or through a JSON array, normalise each word, and skip entries they cannot use instead of
 * stopping. A file that cannot be opened adds nothing and raises no error, so callers have to look
 * at the result, or at filesRead, to notice it.
 */
#include "WordLists.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace levelgen {

namespace {

// Removing '\r' matters because the files are opened in binary mode, where CRLF line ends keep it.
// A line of blanks gives an empty string.
std::string trim(const std::string& s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

}  // namespace

// Length is counted in bytes, which equals letters for every word that passes, since bytes of
// accented UTF-8 letters fall outside a to z.
bool plainLowerWord(const std::string& w) {
    if (static_cast<int>(w.size()) < kMinWordLength || static_cast<int>(w.size()) > kMaxWordLength) return false;
    for (char c : w) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

WordLists readScowl(const std::filesystem::path& dir, const std::set<std::string>& never, int maxSize) {
    WordLists lists;
    for (int size : kScowlSizes) {
        // Stopping at the first larger size relies on kScowlSizes being in ascending order.
        if (size > maxSize) break;
        for (const char* list : kDialectLists) {
            const auto path = dir / (std::string(list) + "-words." + std::to_string(size));
            std::ifstream in(path, std::ios::binary);
            if (!in) continue;
            lists.filesRead.push_back(path.filename().string());
            const bool shared = std::string(list) == kSharedList;
            std::string line;
            while (std::getline(in, line)) {
                std::string w = trim(line);
                if (!plainLowerWord(w) || never.count(w)) continue;
                // Sizes ascend, so the first entry is the smallest.
                lists.accepted.emplace(w, size);
                // The two maps can disagree on size: a word found in a dialect list at 10 and in
                // the shared list at 35 is 10 in accepted and 35 here.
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
        auto hash = line.find('#');
        // The comment goes before trimming, so "word # note" leaves "word" without the space.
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
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    // Also catches text that failed to parse, since a discarded value is no array.
    if (!json.is_array()) return counts;
    for (const auto& entry : json) {
        if (!entry.is_object() || !entry.contains("word") || !entry["word"].is_string()) continue;
        std::string w = entry["word"].get<std::string>();
        for (char& c : w) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        const long n = entry.value("count", 0L);
        // An entry without a count reads as 0 and is dropped. "Bob" with 3 and "bob" with 4 end up
        // as 7 under "bob".
        if (n > 0) counts[w] += n;
    }
    return counts;
}

}  // namespace levelgen

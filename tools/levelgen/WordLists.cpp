#include "WordLists.h"

#include <fstream>

namespace levelgen {

namespace {

bool plainLowerWord(const std::string& w) {
    if (static_cast<int>(w.size()) < kMinWordLength || static_cast<int>(w.size()) > kMaxWordLength) return false;
    for (char c : w) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

std::string trim(const std::string& s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

}  // namespace

WordLists readScowl(const std::filesystem::path& dir, const std::set<std::string>& blocklist, int maxSize) {
    WordLists lists;
    for (int size : kScowlSizes) {
        if (size > maxSize) break;
        for (const char* kind : {"english-words.", "american-words."}) {
            auto path = dir / (std::string(kind) + std::to_string(size));
            std::ifstream in(path, std::ios::binary);
            if (!in) continue;
            lists.filesRead.push_back(path.filename().string());
            std::string line;
            while (std::getline(in, line)) {
                std::string w = trim(line);
                if (!plainLowerWord(w) || blocklist.count(w)) continue;
                lists.sizeOf.emplace(w, size);  // sizes ascend, so the first entry is the smallest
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
        if (hash != std::string::npos) line.erase(hash);
        std::string w = trim(line);
        for (char& c : w) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        if (!w.empty()) words.insert(w);
    }
    return words;
}

}  // namespace levelgen

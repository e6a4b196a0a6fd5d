#include "Generator.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "Checker.h"
#include "support/TempDir.h"

namespace levelgen {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(LOLLAN_TEST_DIR) / "tools" / "fixtures";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file below root, by relative path.
std::map<std::string, std::string> readTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) files[fs::relative(e.path(), root).generic_string()] = readFile(e.path());
    }
    return files;
}

using lollan::testing::TempDir;

WordLists fixtureLists() { return readScowl(kFixtures / "scowl", readBlocklist(kFixtures / "blocklist.txt")); }

TEST(WordLists, KeepOnlyPlainLowerCaseWordsNotBlockedWithTheirSmallestSize) {
    const WordLists lists = fixtureLists();
    EXPECT_EQ(lists.filesRead, (std::vector<std::string>{"english-words.10", "english-words.20", "english-words.35"}));
    EXPECT_EQ(lists.sizeOf.at("tea"), 10);
    EXPECT_FALSE(lists.sizeOf.count("rat"));   // blocked
    EXPECT_FALSE(lists.sizeOf.count("rats"));  // blocked with capitals and a comment in the list
    EXPECT_FALSE(lists.sizeOf.count("boston"));
    EXPECT_FALSE(lists.sizeOf.count("isn't"));
    for (const auto& [word, size] : lists.sizeOf) {
        EXPECT_TRUE(std::regex_match(word, std::regex("[a-z]{3,7}"))) << word;
    }
}

TEST(Generator, SameSeedGivesIdenticalBytesAndTheOutputPassesTheChecker) {
    const WordLists lists = fixtureLists();
    GenOptions options;
    options.seed = 99;
    options.levelCount = 30;
    TempDir first, second, third;
    ASSERT_FALSE(first.path().empty());
    writeContent(generate(lists, options), first.path());
    writeContent(generate(lists, options), second.path());
    const auto a = readTree(first.path());
    const auto b = readTree(second.path());
    ASSERT_EQ(a.size(), 32u);  // 30 levels, packs.json, the dictionary
    EXPECT_TRUE(a == b);

    options.seed = 100;
    writeContent(generate(lists, options), third.path());
    EXPECT_FALSE(readTree(third.path()) == a);

    // Levels 1-60 take only the commonest words, even where rarer ones would fit.
    const auto levels = generate(lists, options).levels;
    for (const auto& level : levels) {
        for (const auto& w : level.words) {
            std::string lower = w.word;
            for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
            EXPECT_LE(lists.sizeOf.at(lower), 20) << w.word << " in " << level.id;
        }
    }

    std::set<std::string> dictionary;
    ASSERT_TRUE(readWordFile(first.path() / "words" / "dictionary.txt", dictionary));
    const auto blocklist = readBlocklist(kFixtures / "blocklist.txt");
    const auto problems = checkFolder(first.path() / "levels", {&dictionary, &blocklist});
    for (const auto& p : problems) ADD_FAILURE() << p.file << ": " << p.rule << ": " << p.detail;
}

TEST(Generator, RewritingAFolderLeavesNoStaleLevels) {
    const WordLists lists = fixtureLists();
    GenOptions options;
    options.levelCount = 12;
    TempDir out;
    out.write("levels/lvl0999.json", "{}");
    out.write("levels/README.md", "kept");
    writeContent(generate(lists, options), out.path());
    EXPECT_FALSE(out.exists("levels/lvl0999.json"));
    EXPECT_TRUE(out.exists("levels/README.md"));
    EXPECT_TRUE(out.exists("levels/lvl0012.json"));
}

// The shipped content is the generator's output for the seed in assets/levels/README.md.
// Needs the SCOWL lists; the fixture test above covers determinism without them.
TEST(Generator, ShippedContentIsTheOutputOfTheRecordedSeed) {
    const fs::path scowl = "/usr/share/dict/scowl";
    if (!fs::exists(scowl / "english-words.10")) GTEST_SKIP() << "SCOWL word lists not installed";
    const fs::path assets = LOLLAN_ASSET_DIR;
    std::smatch match;
    const std::string readme = readFile(assets / "levels" / "README.md");
    ASSERT_TRUE(std::regex_search(readme, match, std::regex("Seed: ([0-9]+)")));
    GenOptions options;
    options.seed = std::stoull(match[1].str());

    const auto lists = readScowl(scowl, readBlocklist(assets / "words" / "blocklist.txt"));
    TempDir out;
    writeContent(generate(lists, options), out.path());
    const auto generated = readTree(out.path());
    for (const auto& [name, text] : generated) {
        EXPECT_TRUE(readFile(assets / name) == text) << name << " differs from the generator's output";
    }
    // Board words: SCOWL size 20 or less up to level 60, 35 or less after.
    const auto boardSizes = readScowl(scowl, {}, 35);
    for (const auto& e : fs::directory_iterator(assets / "levels")) {
        if (e.path().extension() != ".json") continue;
        std::string error;
        auto level = parseLevelFile(readFile(e.path()), error);
        ASSERT_TRUE(level) << error;
        const int number = std::stoi(level->id.substr(3));
        for (const auto& w : level->words) {
            std::string lower = w.word;
            for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
            auto it = boardSizes.sizeOf.find(lower);
            ASSERT_NE(it, boardSizes.sizeOf.end()) << w.word << " is not a board-size word";
            EXPECT_LE(it->second, number <= kEarlyLevels ? 20 : 35) << w.word << " in " << level->id;
        }
    }
    size_t shippedLevels = 0;
    for (const auto& e : fs::directory_iterator(assets / "levels")) shippedLevels += e.path().extension() == ".json";
    EXPECT_EQ(shippedLevels, static_cast<size_t>(options.levelCount));
}

}  // namespace
}  // namespace levelgen

/*
 * Checks the way from a pack list on disk to levels that can be found by number. Loading turns the
 * pack list into packs and categories and fetches each level's text through a reader function,
 * leaving an empty slot where the reader finds nothing. Numbering then builds the level objects
 * from those texts, and lookup by number works on the result, so numberLevels has to run before
 * findLevelByNumber. The last tests use real folders to show which files the reader accepts.
 */
#include "puzzle/level/LevelCatalog.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace lollan {
namespace {

std::string levelText(const std::string& id) { return R"({"id":")" + id + R"(","type":1,"letters":"ABC","words":[]})"; }

// Makes a category whose level ids are its name and an index, so category("a", 3) holds a0, a1 and
// a2. The tests can tell from an id which level they were given.
CategoryInfo category(const std::string& name, int files) {
    CategoryInfo c;
    c.displayName = name;
    for (int i = 0; i < files; ++i) c.levelFiles.push_back(levelText(name + std::to_string(i)));
    return c;
}

TEST(LevelNumbering, RunsAcrossPacksAndRestartsPerPackAndCategory) {
    std::vector<PackInfo> packs(2);
    packs[0].categoryInfos = {category("a", 3), category("b", 2)};
    packs[1].categoryInfos = {category("c", 4)};
    numberLevels(packs);

    const LevelData& fourth = packs[1].categoryInfos[0].LevelDatas.at(3);
    // Three levels in a and two in b come first, so the fourth of c is 5 + 4 = 9 in the whole
    // game. Its pack and category numbers start again at 1, while the three indexes count from 0.
    EXPECT_EQ(fourth.GameLevelNumber, 9);
    EXPECT_EQ(fourth.PackLevelNumber, 4);
    EXPECT_EQ(fourth.CategoryLevelNumber, 4);
    EXPECT_EQ(fourth.PackIndex, 1);
    EXPECT_EQ(fourth.CategoryIndex, 0);
    EXPECT_EQ(fourth.LevelIndex, 3);
    EXPECT_FALSE(fourth.IsLoaded());  // numbering never parses

    const LevelData& b1 = packs[0].categoryInfos[1].LevelDatas.at(1);
    // In the first pack the game and pack numbers agree: 3 levels of a plus 2 makes 5.
    EXPECT_EQ(b1.GameLevelNumber, 5);
    EXPECT_EQ(b1.PackLevelNumber, 5);
    EXPECT_EQ(b1.CategoryLevelNumber, 2);
    EXPECT_EQ(totalLevelCount(packs), 9);

    // Running it again rebuilds rather than appends.
    numberLevels(packs);
    EXPECT_EQ(totalLevelCount(packs), 9);
}

TEST(LevelNumbering, MissingFileIsLoggedAndSkippedKeepingNumbersContiguous) {
    LogCapture log;
    std::vector<PackInfo> packs(1);
    packs[0].categoryInfos = {category("first", 2), category("Second", 0)};
    packs[0].categoryInfos[1].levelFiles = {levelText("x"), std::nullopt, levelText("y")};
    numberLevels(packs);
    EXPECT_TRUE(log.contains("Null level file in category: Second"));
    const auto& levels = packs[0].categoryInfos[1].LevelDatas;
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[1].Id(), "y");
    // The numbers run 1 and 2 for the first category, then x is 3 and y is 4; the missing file
    // uses up no number.
    EXPECT_EQ(levels[1].GameLevelNumber, 4);
    // LevelIndex counts the levels that were built and not the file slots. y is third in
    // levelFiles but second in LevelDatas, so the index must not be used on levelFiles.
    EXPECT_EQ(levels[1].LevelIndex, 1);
}

TEST(LevelNumbering, FindByNumberSkipsEmptyCategoriesAndRejectsOutOfRange) {
    std::vector<PackInfo> packs(2);
    packs[0].categoryInfos = {category("a", 2), category("empty", 0)};
    packs[1].categoryInfos = {category("c", 3)};
    numberLevels(packs);
    // The numbers are a0 = 1, a1 = 2, c0 = 3, c1 = 4 and c2 = 5, so 4 is index 1 of the second
    // pack. The result points into packs, which must stay alive and unchanged while it is used.
    auto loc = findLevelByNumber(packs, 4);
    ASSERT_TRUE(loc.has_value());
    EXPECT_EQ(loc->packInfo, &packs[1]);
    EXPECT_EQ(loc->categoryInfo, &packs[1].categoryInfos[0]);
    EXPECT_EQ(loc->levelIndex, 1);
    EXPECT_EQ(loc->levelData->Id(), "c1");
    EXPECT_FALSE(findLevelByNumber(packs, 0).has_value());
    EXPECT_FALSE(findLevelByNumber(packs, 6).has_value());
    EXPECT_TRUE(findLevelByNumber(packs, 5).has_value());
}

TEST(PackConfiguration, ReadsPacksCategoriesColoursAndLevelFiles) {
    LogCapture log;
    std::map<std::string, std::string> files = {{"l1", levelText("l1")}, {"l2", levelText("l2")}};
    // Stands in for the disk: an id missing from the map, such as gone, reads as no file.
    auto reader = [&](const std::string& id) -> std::optional<std::string> {
        auto it = files.find(id);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    auto packs = loadPackInfos(R"({"packs":[
        {"packName":"Meadow","color":"#FF8000","background":"bg/meadow","categories":[
            {"displayName":"Dawn","coinsAwarded":25,"levels":["l1","gone","l2"]}]},
        {"packName":"Plain","color":"nope"}]})",
                               reader);
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0].packName, "Meadow");
    // Hexadecimal 80 is 128, so green becomes 128 / 255. The text names no alpha, which stays at
    // 1.
    EXPECT_EQ(packs[0].color, (PackColor{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    EXPECT_EQ(packs[0].background, "bg/meadow");
    const CategoryInfo& dawn = packs[0].categoryInfos.at(0);
    EXPECT_EQ(dawn.displayName, "Dawn");
    EXPECT_EQ(dawn.coinsAwarded, 25);
    ASSERT_EQ(dawn.levelFiles.size(), 3u);
    // The unreadable level keeps its slot, in its place between the other two, and is dropped
    // later by numberLevels.
    EXPECT_FALSE(dawn.levelFiles[1].has_value());
    EXPECT_EQ(packs[1].color, PackColor{});  // unreadable colour keeps white, with a log line
    EXPECT_TRUE(log.containsSubstring("unreadable colour"));

    // A pack list that is not valid JSON gives no packs at all and throws nothing.
    EXPECT_TRUE(loadPackInfos("[1,2", reader).empty());
}

TEST(PackConfiguration, DirectoryReaderRefusesIdsThatAreNotFileNames) {
    LogCapture log;
    auto reader = levelFileReaderForDir(LOLLAN_ASSET_DIR "/levels");
    EXPECT_TRUE(reader("lvl0001").has_value());
    EXPECT_FALSE(reader("../packs").has_value());
    EXPECT_FALSE(reader("missing-level").has_value());
    EXPECT_TRUE(log.containsSubstring("not a plain file name"));

    // A level file of megabytes is refused before it is read.
    testing::TempDir dir{"levels"};
    // The letters alone take 1048576 bytes, and the JSON around them pushes the file just past
    // that.
    dir.write("huge.json", R"({"type":1,"letters":")" + std::string(1 << 20, 'A') + "\"}");
    EXPECT_FALSE(levelFileReaderForDir(dir.path())("huge").has_value());
    EXPECT_TRUE(log.containsSubstring("too large"));
}

// What stands under a content file's name but is not a file is refused at once
// with a log line: never read without end, never waited on.
TEST(PackConfiguration, OnlyRegularFilesAreReadAsContent) {
    namespace fs = std::filesystem;
    // make puts the odd entry at the path it is given, and read says whether its content should
    // come through. The link to a level file uses an absolute target, because a relative one would
    // be resolved from the temporary folder.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        bool read;
    } cases[] = {
        {"a symlink to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, false},
        {"a symlink to a level file",
         [](const fs::path& p) { fs::create_symlink(fs::absolute(LOLLAN_ASSET_DIR "/levels/lvl0001.json"), p); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDir assets{"assets"};
        fs::create_directory(assets.path() / "levels");
        // The same kind of entry is placed under both names, so the level reader and the pack list
        // loader are each tried. Every case gets a fresh folder, as the names would otherwise
        // clash.
        c.make(assets.path() / "levels" / "odd.json");
        c.make(assets.path() / "packs.json");
        LogCapture log;
        EXPECT_EQ(levelFileReaderForDir(assets.path() / "levels")("odd").has_value(), c.read);
        const auto packs = loadPackInfosFromAssets(assets.path());
        // For the link that may be read, the pack result is left unchecked: its target is a level,
        // not a list of packs.
        if (!c.read) {
            EXPECT_TRUE(packs.empty());
            EXPECT_TRUE(log.containsSubstring("not a regular file"));
            EXPECT_TRUE(log.containsSubstring("packs.json"));
        }
    }
}

}  // namespace
}  // namespace lollan

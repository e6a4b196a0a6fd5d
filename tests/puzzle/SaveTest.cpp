// The controller's save document, the progress record's save form, the older document
// version and the one-time move of an older separate save file.
#include <gtest/gtest.h>

#include <functional>

#include "PuzzleFixture.h"
#include "platform/core/Log.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "puzzle/board/WordBoardGrid.h"
#include "puzzle/controller/LevelSaveData.h"
#include "puzzle/level/LevelCatalog.h"
#include "puzzle/level/LevelData.h"

namespace lollan {
namespace {

using testing::PuzzleScreen;
using testing::TempDir;

// Checks how progress travels between the live records, the controller's JSON document and the
// files on disk. The first tests work on one level's record alone, the next on a controller filled
// with the fixture levels but outside a scene, and the last restarts the whole screen over the
// same data folder. Reading is tolerant: a bad value is replaced or skipped and named in a list of
// repairs, while the rest of the document is kept. This small level serves the record tests: CAT
// runs across row 0 and AS goes down column 1, sharing the A.
const char* kGrid2x3 = R"({"id":"g","type":0,"letters":"CATS","rowCount":2,"colCount":3,"words":[
    {"word":"CAT","awardCoins":false,"vertical":false,"rowIndex":0,"colIndex":0,"coinIndices":[]},
    {"word":"AS","awardCoins":false,"vertical":true,"rowIndex":0,"colIndex":1,"coinIndices":[]}]})";

TEST(LevelSaveDataForm, FreshGridRecordAndItsSaveForm) {
    LevelData level(kGrid2x3);
    LevelSaveData rec(level);
    EXPECT_FALSE(rec.HasChanged());
    ASSERT_EQ(rec.characterGrid.size(), 2u);
    // A space marks a letter still to be found and a zero code marks a cell that no word uses. Row
    // 1 holds only the S of AS, in the middle.
    EXPECT_EQ(rec.characterGrid[0], std::u16string(u"   "));
    // The length of 3 must be given, because a string built from the bare literal would end at its
    // first zero.
    EXPECT_EQ(rec.characterGrid[1], std::u16string(u"\0 \0", 3));
    rec.foundWords.push_back("CAT");
    rec.characterGrid[0] = u"CAT";
    (*rec.HintFlags("AS"))[1] = true;
    const auto doc = rec.Save();
    // The comparison is on exact text, so key order matters too. The hint pairs come out sorted by
    // word, AS before CAT, although the level lists CAT first. Letters are written as their
    // character codes, so 67, 65, 84 is CAT.
    EXPECT_EQ(doc.dump(),
              R"({"found_words":["CAT"],"hint_indices":[{"key":"AS","value":[false,true]},)"
              R"({"key":"CAT","value":[false,false,false]}],"character_grid":[[67,65,84],[0,32,0]],"extra_words":0})");
    LevelSaveData back(nlohmann::json::parse(doc.dump()));
    EXPECT_EQ(back.foundWords, rec.foundWords);
    EXPECT_EQ(back.hintIndicesUsed, rec.hintIndicesUsed) << "flags per word, in letter order";
    EXPECT_EQ(back.characterGrid, rec.characterGrid);
}

TEST(LevelSaveDataForm, ListRecordHasAnEmptyGridAndMissingKeysReadAsDefaults) {
    LevelData list(R"({"id":"l","type":1,"letters":"AB","words":[{"word":"AB"}]})");
    // The key is still written for a list level, as an empty array and not as null or left out.
    EXPECT_EQ(LevelSaveData(list).Save()["character_grid"], nlohmann::ordered_json::array());
    LevelSaveData empty(nlohmann::json::object());
    EXPECT_TRUE(empty.foundWords.empty());
    EXPECT_EQ(empty.extraWords, 0);
    EXPECT_FALSE(empty.HasChanged());
    struct Case {
        const char* json;
        bool changed;
    } cases[] = {
        {R"({"found_words":["A"]})", true},
        {R"({"extra_words":1})", true},
        {R"({"hint_indices":[{"key":"AB","value":[false,true]}]})", true},
        {R"({"hint_indices":[{"key":"AB","value":[false,false]}],"extra_words":0})", false},
    };
    // A record counts as changed through a found word, an extra word or a hint flag that is set. A
    // hint list whose flags are all false is what a fresh record holds, so it is no progress.
    for (const auto& c : cases)
        EXPECT_EQ(LevelSaveData(nlohmann::json::parse(c.json)).HasChanged(), c.changed) << c.json;
}

// A controller over the fixture pack, outside any scene.
struct Controller : ::testing::Test {
    TempDir assets{"puzzle"};
    std::unique_ptr<PuzzleController> gc;
    // Does by hand what the scene loader would otherwise do: the level files are written first,
    // then the packs are read through a reader for that folder.
    void SetUp() override {
        for (const auto& [id, text] : testing::fixtureLevels()) assets.write("levels/" + id + ".json", text);
        gc = std::make_unique<PuzzleController>();
        gc->packInfos = loadPackInfos(testing::fixturePacks(), levelFileReaderForDir(assets.path() / "levels"));
        // Numbers run on across categories, from cross as 1 to shared as 4. The locked and
        // completed checks and the older save version depend on them.
        numberLevels(gc->packInfos);
    }
};

TEST_F(Controller, DocumentShapeAndRoundTrip) {
    // The negative ad count is deliberate: it has to come back as -2, not be raised to zero.
    gc->ParseSaveData(nlohmann::json::parse(R"({"version":2,"coins":120,"game_points":7,
        "num_levels_till_ad_shown":-2,"last_completed_level_number":3,
        "levels":[{"id":"cross","data":{"found_words":["CAT"],"character_grid":[[67,65,84],[0,0,32]]}}]})"));
    const auto doc = gc->Save();
    std::vector<std::string> keys;
    for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
    // The list is compared in order, so moving a key in the document fails here even if it would
    // still load.
    EXPECT_EQ(keys, (std::vector<std::string>{"version", "levels", "coins", "game_points", "num_levels_till_ad_shown",
                                              "last_completed_level_number"}));
    EXPECT_EQ(doc["version"], 2);
    EXPECT_EQ(doc["coins"], 120);
    EXPECT_EQ(doc["last_completed_level_number"], 3);
    ASSERT_EQ(doc["levels"].size(), 1u);
    EXPECT_EQ(doc["levels"][0]["id"], "cross");
    EXPECT_EQ(doc["levels"][0]["data"]["character_grid"].size(), 2u);
    EXPECT_EQ(doc["levels"][0]["data"]["character_grid"][0].size(), 3u);

    // A second controller shares only the packs, so every value it reports must have come through
    // the document's text.
    PuzzleController other;
    other.packInfos = gc->packInfos;
    other.ParseSaveData(nlohmann::json::parse(doc.dump()));
    EXPECT_EQ(other.Coins(), 120);
    EXPECT_EQ(other.LastCompletedLevelNumber(), 3);
    EXPECT_EQ(other.GamePoints(), 7);
    EXPECT_EQ(other.NumLevelsTillAdShows(), -2);
    ASSERT_NE(other.GetLevelSaveData("cross"), nullptr);
    EXPECT_EQ(other.GetLevelSaveData("cross")->foundWords, std::vector<std::string>{"CAT"});
}

// Each document holds at most one fault, and the expected text gives its path, its value and the
// reason. The coins case, 4294967656, is 2^32 + 360: it must stop at 2147483647, where cutting it
// to 32 bits would give 360.
TEST_F(Controller, WhatHadToBeRepairedIsNamedAndWhatParsesIsKept) {
    struct Case {
        const char* doc;
        std::function<void(PuzzleController&)> expect;
        const char* repair;  // "" for a clean document
    } cases[] = {
        {R"({"version":2,"coins":120,"last_completed_level_number":3,"levels":[{"id":"cross","data":
            {"found_words":["CAT"],"hint_indices":[{"key":"CAT","value":[true,false,false]}],
             "character_grid":[[67,65,84],[0,0,32]],"extra_words":1}}]})",
         [](PuzzleController& gc) { EXPECT_EQ(gc.LastCompletedLevelNumber(), 3); }, ""},
        {R"({"version":2,"last_completed_level_number":"60"})",
         [](PuzzleController& gc) { EXPECT_EQ(gc.LastCompletedLevelNumber(), 60); },
         "save.last_completed_level_number \"60\": a number written as text"},
        {R"({"version":2,"coins":4294967656})", [](PuzzleController& gc) { EXPECT_EQ(gc.Coins(), 2147483647); },
         "save.coins 4294967656: outside the 32-bit range"},
        {R"({"version":2,"last_completed_level_numbes":60,"coins":5})",
         [](PuzzleController& gc) {
             // A misspelled key is not matched to the real one. The missing number reads as 0 and
             // does not keep the 60 an earlier case loaded into this same controller.
             EXPECT_EQ(gc.LastCompletedLevelNumber(), 0);
             EXPECT_EQ(gc.Coins(), 5);
         },
         "save.last_completed_level_numbes: not part of a save"},
        {R"({"version":2,"levels":{"id":"cross"}})",
         [](PuzzleController& gc) { EXPECT_TRUE(gc.levelSaveDatas.empty()); },
         "save.levels {\"id\":\"cross\"}: not a list"},
        {R"({"version":2,"levels":[{"id":"cross","data":{"found_words":["CAT",7]}}]})",
         [](PuzzleController& gc) {
             // The number is kept as the text 7 instead of being dropped, so the list keeps its
             // length.
             EXPECT_EQ(gc.GetLevelSaveData("cross")->foundWords, (std::vector<std::string>{"CAT", "7"}));
         },
         "save.levels[0].data.found_words[1] 7: not text"},
        {R"({"version":2,"levels":[{"id":"cross","data":{"character_grid":[[67,70000,84]]}}]})",
         [](PuzzleController& gc) {
             // 70000 does not fit in 16 bits, so that one cell becomes a space, an unfound letter,
             // and its neighbours keep their columns.
             EXPECT_EQ(gc.GetLevelSaveData("cross")->characterGrid.at(0), (std::u16string{u'C', u' ', u'T'}));
         },
         "save.levels[0].data.character_grid[0][1] 70000: not a 16-bit letter code"},
        {R"({"version":2,"levels":[{"id":"cross","data":{"hint_indices":[{"key":"CAT","value":[1,true]}]}}]})",
         [](PuzzleController& gc) {
             // A 1 does not count as true: the flag falls back to false and the next one keeps its
             // position.
             EXPECT_EQ(*gc.GetLevelSaveData("cross")->HintFlags("CAT"), (std::vector<bool>{false, true}));
         },
         "save.levels[0].data.hint_indices[0].value[0] 1: not true or false"},
        {R"({"version":99,"coins":5,"last_completed_level_number":6,"levels":[{"id":"cross","data":{"completed":true}}]})",
         [](PuzzleController& gc) {
             // With an unknown version nothing else is read, however familiar the keys look, and
             // the controller ends up as for a new player.
             EXPECT_EQ(gc.Coins(), 0);
             EXPECT_EQ(gc.LastCompletedLevelNumber(), 0);
             EXPECT_TRUE(gc.levelSaveDatas.empty());
         },
         "save.version 99: not a version this game reads"},
        // Found by the save fuzzer: two pairs without a word once read freed memory.
        {R"({"version":2,"levels":[{"id":"cross","data":{"hint_indices":[{"value":[true]},{"value":[false]}]}}]})",
         [](PuzzleController& gc) {
             // Both pairs lack a key and so fall under the empty word, where the second list
             // replaces the first.
             EXPECT_EQ(*gc.GetLevelSaveData("cross")->HintFlags(""), std::vector<bool>{false});
         },
         "save.levels[0].data.hint_indices[1].key \"\": a second list for the same word"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        // The controller is shared by all cases, so the records of the one before are cleared
        // first.
        gc->levelSaveDatas.clear();
        gc->ParseSaveData(nlohmann::json::parse(c.doc));
        c.expect(*gc);
        // Tests the first character: an empty string starts with its terminator, which is zero and
        // counts as false.
        if (*c.repair) {
            ASSERT_EQ(gc->SaveRepairs().size(), 1u);
            // Searching backwards from position 0 can only match at the very start, so this is a
            // prefix test. The message may go on to say what was done.
            EXPECT_EQ(gc->SaveRepairs()[0].rfind(c.repair, 0), 0u) << gc->SaveRepairs()[0];
        } else {
            // The message is evaluated only if the check fails, and then the list has a first
            // element.
            EXPECT_TRUE(gc->SaveRepairs().empty()) << gc->SaveRepairs()[0];
        }
    }
}

// Without a version number the document counts as an older one, in which finished levels are
// marked completed in their own entries. The highest level number among those is taken: list is 2
// and shared is 4, so the answer is 4.
TEST_F(Controller, OlderVersionTakesTheLastCompletedLevelFromItsEntries) {
    // Game order: cross 1, list 2, hints 3, shared 4.
    gc->ParseSaveData(nlohmann::json::parse(R"({"coins":40,"last_completed_level_number":99,"levels":[
        {"id":"list","data":{"completed":true}},
        {"id":"shared","data":{"completed":true}},
        {"id":"cross","data":{"found_words":[]}},
        {"id":"hints","data":{"extra_words":2}}]})"));
    EXPECT_EQ(gc->LastCompletedLevelNumber(), 4) << "not the number written: it is not a version-2 document";
    EXPECT_EQ(gc->Coins(), 40);
    EXPECT_EQ(gc->GetLevelSaveData("cross"), nullptr) << "an entry without progress is dropped";
    ASSERT_NE(gc->GetLevelSaveData("hints"), nullptr);
    EXPECT_EQ(gc->GetLevelSaveData("hints")->extraWords, 2);

    // Version 1 is read the same way. CAT alone does not complete cross, so the result is 0 and
    // the earlier 4 is not carried over.
    gc->ParseSaveData(
        nlohmann::json::parse(R"({"version":1,"levels":[{"id":"cross","data":{"found_words":["CAT"]}}]})"));
    EXPECT_EQ(gc->LastCompletedLevelNumber(), 0);
    // The highest game number wins, 3 for hints over 1 for cross, and an id found in no pack adds
    // nothing.
    EXPECT_EQ(gc->FindLastCompletedLevelNumber({"cross", "hints"}), 3);
    EXPECT_EQ(gc->FindLastCompletedLevelNumber({"nowhere"}), 0);
}

TEST_F(Controller, OlderSeparateFileIsMovedOnceAndAnUnreadableOneIsKept) {
    TempDir data{"puzzle"};
    gc->dataFolder = data.path();
    gc->saveFileName = "progress";
    EXPECT_EQ(gc->SaveFilePath(), data.path() / "progress.json");
    // The older file holds the controller's document at its top level, without the outer save key
    // that save.json has.
    data.write("progress.json", R"({"version":2,"coins":77,"last_completed_level_number":2,"levels":[]})");
    EXPECT_TRUE(gc->LoadSave());
    EXPECT_EQ(gc->Coins(), 77);
    EXPECT_EQ(gc->LastCompletedLevelNumber(), 2);
    EXPECT_FALSE(std::filesystem::exists(data.path() / "progress.json")) << "moved into save.json, then removed";
    EXPECT_FALSE(gc->LoadSave()) << "nothing left to load without the save-file manager";

    // One that had to be repaired is kept as it was instead of being removed.
    data.write("progress.json", R"({"version":2,"last_completed_level_number":"2"})");
    // The capture has to exist before the load, since the repairs are logged during it. They are
    // named after the file, progress, and not after save.
    LogCapture repairs;
    EXPECT_TRUE(gc->LoadSave());
    EXPECT_EQ(gc->LastCompletedLevelNumber(), 2);
    EXPECT_TRUE(repairs.containsSubstring("progress.last_completed_level_number"));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "progress.json"));
    // The text "2" was still usable as a number, so loading succeeds, but the original is set
    // aside under a new name and no longer found as progress.json.
    EXPECT_EQ(data.filesStartingWith("progress.unreadable-").size(), 1u);

    // Here nothing can be parsed, so unlike the repaired file this one stays under its own name
    // and the load reports false.
    data.write("progress.json", "{not json");
    LogCapture log;
    EXPECT_FALSE(gc->LoadSave());
    EXPECT_TRUE(std::filesystem::exists(data.path() / "progress.json")) << "an unreadable file is not thrown away";
    EXPECT_TRUE(log.containsSubstring("not readable"));

    // Under the default name the older file is the manager's own and is left alone.
    gc->saveFileName = "save";
    data.write("save.json", R"({"save":{"version":2,"coins":5}})");
    EXPECT_FALSE(gc->LoadSave());
    EXPECT_TRUE(std::filesystem::exists(data.path() / "save.json"));
}

// A category opens once the level before its first one is done, so Second, which starts at level
// 3, is locked at 1 and open at 2. The fixture has a single pack, so finishing it and finishing
// the game fall together at level 4.
TEST_F(Controller, LockedAndCompletedFollowTheLastCompletedLevel) {
    // Game order: cross 1, list 2 (category First), hints 3, shared 4 (category Second).
    auto& pack = gc->packInfos[0];
    auto& first = pack.categoryInfos[0];
    auto& second = pack.categoryInfos[1];
    struct Case {
        int last;
        bool secondCategoryLocked, firstCategoryCompleted, packCompleted;
    } cases[] = {{0, true, false, false}, {1, true, false, false}, {2, false, true, false}, {4, false, true, true}};
    for (const auto& c : cases) {
        gc->ParseSaveData({{"version", 2}, {"last_completed_level_number", c.last}});
        EXPECT_EQ(gc->IsCategoryLocked(second), c.secondCategoryLocked) << c.last;
        EXPECT_EQ(gc->IsCategoryCompleted(first), c.firstCategoryCompleted) << c.last;
        EXPECT_EQ(gc->IsPackCompleted(pack), c.packCompleted) << c.last;
        EXPECT_EQ(gc->IsLastLevelInGameCompleted(), c.packCompleted) << c.last;
        EXPECT_FALSE(gc->IsPackLocked(pack));
        for (const auto& level : second.LevelDatas) {
            // Exactly one level past the last completed one is open: with 2 completed, level 3 can
            // be played and 4 cannot.
            EXPECT_EQ(gc->IsLevelLocked(level), level.GameLevelNumber > c.last + 1);
            EXPECT_EQ(gc->IsLevelCompleted(level), level.GameLevelNumber <= c.last);
        }
    }
    // The arguments are pack, category and level, counted from zero. An index out of range at any
    // of the three gives null, a negative one included.
    EXPECT_EQ(gc->GetLevelData(0, 1, 1)->Id(), "shared");
    EXPECT_EQ(gc->GetLevelData(0, 2, 0), nullptr);
    EXPECT_EQ(gc->GetLevelData(1, 0, 0), nullptr);
    EXPECT_EQ(gc->GetLevelData(0, 0, -1), nullptr);
}

TEST(SaveRestart, PlayerComesBackWithCoinsLevelAndUnfinishedProgress) {
    PuzzleScreen screen;
    // With three levels completed, level 4 is the next one, which is what the reopened screen is
    // expected to continue.
    screen.gc().ParseSaveData(nlohmann::json::parse(R"({"version":2,"coins":120,"last_completed_level_number":3})"));
    screen.play(4);
    screen.gc().OnWordSelected("DOG");
    screen.step();
    // Saves on exit, destroys the old screen and loads a new one from the same folder, so what
    // follows was read back from disk.
    screen.open();
    // Fetched only after the restart, because the controller from before it was destroyed with its
    // screen.
    PuzzleController& gc = screen.gc();
    EXPECT_EQ(gc.LastCompletedLevelNumber(), 3);
    EXPECT_EQ(gc.Coins(), 120 + 1) << "the coin on G was paid before the restart";
    ASSERT_NE(gc.GetLevelSaveData("shared"), nullptr);
    // Opening the screen continues the unfinished level with what was found.
    ASSERT_TRUE(gc.CurrentActiveLevel);
    EXPECT_EQ(gc.CurrentActiveLevel->levelData->Id(), "shared");
    EXPECT_EQ(gc.CurrentActiveLevel->levelSaveData->foundWords, std::vector<std::string>{"DOG"});
    // Shown found at once: no reveal animation and no second payment.
    for (int c = 0; c < 3; ++c) {
        WordBoardCell* cell = gc.wordBoardGrid->cellAt(0, c);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->CurrentState, WordBoardCell::State::Found);
        EXPECT_EQ(cell->letterText->node()->scale().x, 1.0f);
        EXPECT_EQ(cell->letterBackground->alpha(), 1.0f);
    }
    // This is the O of GOD, which has not been found. Its G is shown only because DOG shares that
    // cell.
    EXPECT_EQ(gc.wordBoardGrid->cellAt(1, 2)->CurrentState, WordBoardCell::State::Blank);
    // In the manager's file the controller's document sits under its own save key, so the version
    // is one level down.
    const auto saved = nlohmann::json::parse(screen.data.read("save.json"));
    EXPECT_EQ(saved["save"]["version"], 2);
}

}  // namespace
}  // namespace lollan

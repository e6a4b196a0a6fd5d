// The game played from assets.zip alone, as a phone plays from its package: the asset
// folder the archive was packed from is gone, so any read that missed the archive
// would fail the run.
#include "app/GameFixture.h"
#include "e2e/ShippedLevels.h"
#include "support/ZipWriter.h"

#include <algorithm>

namespace lollan::test {
namespace {

// Plays with an archive packed from a scratch copy of the assets, so deleting the folder
// afterwards leaves kAssets whole. The path of the archive is built from root while the fixture is
// constructed, before SetUp runs, so root needs its value by then.
struct ArchiveRun : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        const auto folder = root / "assets";
        std::filesystem::copy(kAssets, folder, std::filesystem::copy_options::recursive);
        // Packing has to come before the folder is removed, as the copy is the source of the
        // archive.
        lollan::testing::zipFolder(folder, archive);
        std::filesystem::remove_all(folder);
        // The folder the game would fall back to is the one that is gone.
        env["LOLLAN_ASSET_DIR"] = folder.string();
    }
    std::filesystem::path archive = root / "assets.zip";
};

// One run covers the first start, a purchase and a won level, leaving two dumps and a screenshot
// that are read once the game has ended.
TEST_F(ArchiveRun, AFirstRunALevelAndTheStorePlayFromTheArchiveAlone) {
    const std::string first = "Canvas/Ca_Free1Panel//item1/Container/";
    std::string script = firstRunLines("Ann");
    for (int tap = 0; tap < 7; ++tap) script += command("click", "Canvas/Ca_CommonMenu/Dialog");
    // The dump and the screenshot are taken between the purchase and the back button, while the
    // store is still open; later, Ca_Store could not be expected among the panels.
    script +=
        command("expect_hidden", "Canvas/Ca_CommonMenu/Dialog") + command("click", "Canvas/Ca_Mode1Menu/Main/Shop") +
        command("click", "Canvas/Ca_Store/Ca_storeItems/item2") + command("purchase", "buy") +
        command("expect_hidden", "TestPurchase") + command("dump", (root / "bought.json").string()) +
        command("screenshot", (root / "store.png").string()) + command("click", "Canvas/Ca_Store/TopBar/backBtn") +
        command("click", "Canvas/Ca_Mode1Menu/Main/Free") + command("click", first + "ib1") + command("wait", 2.2);
    // The words come from the shipped level data, so the script follows the level if its words
    // change.
    for (const auto& w : shippedLevel(1).words) script += command("drag_letters", w);
    script += command("wait_visible", {"Canvas/Ca_Rewards", 2}) + command("dump", (root / "won.json").string());
    const GameRun run = runScript(script, {"--headless", "--assets", archive.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("assets: archive " + archive.string()), std::string::npos) << run.err;
    // Searched one by one, so a failure names the message that turned up.
    for (const char* missed : {"Cannot open content file", "not found below", "cannot open font", "cannot load"}) {
        EXPECT_EQ(run.err.find(missed), std::string::npos) << "a read missed the archive: " << missed;
    }
    const auto won = readJson(root / "won.json");
    EXPECT_EQ(won["level"]["LvName"], "1");
    EXPECT_EQ(won["level"]["state"], "won");
    EXPECT_FALSE(won["sounds"].empty()) << "the sound table comes from the archive too";
    const auto bought = readJson(root / "bought.json");
    const auto& panels = bought["panels"];
    EXPECT_NE(std::find(panels.begin(), panels.end(), "Ca_Store"), panels.end()) << panels.dump();
    // Strictly more than the pack: a balance of exactly 3600 would fail.
    EXPECT_GT(bought["PublicLollan"]["BASEINFO"]["diamond"], 3600) << "the 3600-diamond pack was granted";
    EXPECT_GT(std::filesystem::file_size(root / "store.png"), 10000u) << "the store drew from the archive's art";
}

TEST_F(ArchiveRun, AMissingOrBrokenArchiveStopsTheGameWithTheReason) {
    writeFile(root / "broken.zip", "no archive at all");
    // The first path exists but holds plain text, the second is not created at all; both must end
    // with exit code 1 and name the file.
    for (const auto& where : {root / "broken.zip", root / "missing.zip"}) {
        const GameRun r = run({"--headless", "--frames", "5", "--assets", where.string()});
        EXPECT_EQ(r.exitCode, 1) << where;
        EXPECT_NE(r.err.find("assets: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(where.filename().string()), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace lollan::test

// save.json as the save-file manager reads it and the puzzle controller applies
// it. What the controller makes of any document, saved again, must apply clean
// and save the same.
#include "FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/core/storage/SaveFileManager.h"
#include "platform/core/time/Clock.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/level/LevelCatalog.h"

using namespace lollan;

namespace {

std::vector<PackInfo> fixturePacks() {
    const auto reader = [](const std::string& id) -> std::optional<std::string> {
        return R"({"id":")" + id + R"(","type":0,"letters":"CATO","rowCount":2,"colCount":3,"words":[
            {"word":"CAT","vertical":false,"rowIndex":0,"colIndex":0},{"word":"TO","vertical":true,"rowIndex":0,"colIndex":2}]})";
    };
    auto packs = loadPackInfos(
        R"({"packs":[{"packName":"P","categories":[{"displayName":"C","levels":["a","b","c"]}]}]})", reader);
    numberLevels(packs);
    return packs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FakeClock clock{LocalDateTime{2026, 12, 23, 10, 30, 0}};
    static Log log;  // no sink: the harness reads no lines
    static const std::vector<PackInfo> packs = fixturePacks();
    const auto folder = fuzz::folderWith("saves", SaveFileManager::kFileName, fuzz::text(data, size));

    SaveFileManager saves(folder, clock, log);
    PuzzleController gc;
    gc.packInfos = packs;
    if (auto doc = saves.document("save")) {
        gc.ParseSaveData(*doc);
        if (!gc.SaveRepairs().empty()) saves.keepReadTextAside("fuzz");
    }
    const auto saved = gc.Save();
    PuzzleController again;
    again.packInfos = packs;
    again.ParseSaveData(nlohmann::json::parse(saved.dump()));
    LOLLAN_FUZZ_CHECK(again.SaveRepairs().empty(), "a saved document applies without repairs");
    LOLLAN_FUZZ_CHECK(again.Save() == saved, "a saved document saves the same");
    // The exit write copies every document it carries over.
    saves.registerSaveable(gc);
    LOLLAN_FUZZ_CHECK(saves.write(), "save.json is written");
    saves.unregisterSaveable(gc);
    return 0;
}

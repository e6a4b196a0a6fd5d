// packs.json: packs, categories and level ids, numbered across the game.
#include "FuzzSupport.h"
#include "puzzle/level/LevelCatalog.h"

using namespace lollan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Ids that look like paths are refused by the real reader; this one also
    // drops every fourth id, as a missing file would be.
    int asked = 0;
    const auto reader = [&](const std::string& id) -> std::optional<std::string> {
        if (++asked % 4 == 0) return std::nullopt;
        return R"({"id":")" + id.substr(0, 16) + R"(","type":1,"letters":"AB","words":[{"word":"AB"}]})";
    };
    auto packs = loadPackInfos(fuzz::text(data, size), reader);
    numberLevels(packs);
    const int total = totalLevelCount(packs);
    for (int n = 0; n <= total + 1; ++n) {
        auto found = findLevelByNumber(packs, n);
        LOLLAN_FUZZ_CHECK(found.has_value() == (n >= 1 && n <= total), "every number 1..total is found");
        if (found) LOLLAN_FUZZ_CHECK(found->levelData->GameLevelNumber == n, "the level found has its number");
    }
    return 0;
}

// One level file: parsed, bounded, and when playable, turned into a fresh
// progress record and its save form.
#include "FuzzSupport.h"
#include "puzzle/controller/LevelSaveData.h"
#include "puzzle/level/LevelData.h"

using namespace lollan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LevelData level(fuzz::text(data, size));
    const bool playable = level.IsPlayable();
    (void)level.Id();
    (void)level.LevelType();
    const auto& words = level.Words();
    // The reads above must survive any text; the checks from here on are promised for playable
    // levels alone.
    if (!playable) return 0;
    LOLLAN_FUZZ_CHECK(level.BoardRows() <= LevelData::kMaxBoardSize, "rows bounded");
    LOLLAN_FUZZ_CHECK(level.BoardCols() <= LevelData::kMaxBoardSize, "columns bounded");
    LevelSaveData fresh(level);
    const auto saved = fresh.Save();
    // Going through dump and parse makes the record come back from real JSON text, not from the
    // value in memory.
    LevelSaveData back(nlohmann::json::parse(saved.dump()));
    LOLLAN_FUZZ_CHECK(back.Save() == saved, "a fresh record saves and reads the same");
    for (const auto& w : words) {
        LOLLAN_FUZZ_CHECK(level.GetLevelWordData(w.Word) != nullptr, "every word is found by its text");
        int letter = -1;
        // Both ends are included: columns 0 to 2 on row 0 ask for three cells, while a vertical
        // word keeps one column and steps through the rows.
        for (int r = w.BoardRowStartIndex; r <= w.BoardRowEndIndex; ++r) {
            for (int c = w.BoardColStartIndex; c <= w.BoardColEndIndex; ++c) {
                LOLLAN_FUZZ_CHECK(level.GetLevelWordData(r, c, letter) != nullptr, "every cell of a word is found");
            }
        }
    }
    return 0;
}

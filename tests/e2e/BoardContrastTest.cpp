// The board's found letters and the wheel's selected letters readable in every land:
// the contrast between a found letter's glyph and its cell, and between a selected
// letter's glyph and the highlight behind it, measured on screenshots of level 1-1 of
// the five lands (a word found, the next held under the finger), at least 4.5 : 1 by
// default and 7 : 1 with high-contrast letters.
#include "e2e/ComfortFixture.h"
#include "e2e/Contrast.h"

namespace lollan::test {
namespace {

struct BoardContrast : ComfortRun, ::testing::WithParamInterface<bool> {};

TEST_P(BoardContrast, FoundAndSelectedLettersStandOutInEveryLand) {
    const bool high = GetParam();
    const double floor = high ? 7.0 : 4.5;
    for (int land = 0; land < 5; ++land) {
        SCOPED_TRACE("land " + std::to_string(land));
        store(land, {{"highContrast", high}});
        const std::string shot = (root / ("board" + std::to_string(land) + ".png")).string();
        const GameRun r = runScript(toLevelOne() + command("drag_letters", "NOW") + command("wait", 1.5) +
                                    command("drag_letters", {{"word", "OWN"}, {"release", false}}) +
                                    command("screenshot", shot) + dumpTo("board.json"));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto dump = dumpOf("board.json");
        const Picture pic(shot);
        ASSERT_NE(pic.s, nullptr);
        const auto& cells = dump["puzzle"]["foundCells"];
        ASSERT_EQ(cells.size(), 3u) << "the found word's letters on the board";
        for (const auto& c : cells) {
            const double contrast = letterContrast(pic, c["x"], c["y"], c["size"]);
            EXPECT_GE(contrast, floor) << "found " << c["letter"] << " at " << c["x"] << ", " << c["y"];
        }
        const auto& wheel = dump["letterWheel"];
        ASSERT_EQ(wheel["selected"], "OWN");
        for (const auto& l : wheel["letters"]) {
            const double contrast = letterContrast(pic, l["x"], l["y"], 92.0 * l["scale"].get<double>());
            EXPECT_GE(contrast, floor) << "selected " << l["letter"] << " at " << l["x"] << ", " << l["y"];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DefaultAndHigh, BoardContrast, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "HighContrast" : "Default"; });

}  // namespace
}  // namespace lollan::test

// The wheel's letters readable in every land: the contrast between each letter's glyph
// and the disc right around it, measured on screenshots of level 1-1 of the five lands,
// at least 4.5 : 1 by default and 7 : 1 with high-contrast letters.
#include "e2e/ComfortFixture.h"
#include "e2e/Contrast.h"

namespace lollan::test {
namespace {

struct LetterContrast : ComfortRun, ::testing::WithParamInterface<bool> {};

TEST_P(LetterContrast, EveryLetterStandsOutFromItsDiscInEveryLand) {
    const bool high = GetParam();
    const double floor = high ? 7.0 : 4.5;
    for (int land = 0; land < 5; ++land) {
        SCOPED_TRACE("land " + std::to_string(land));
        store(land, {{"highContrast", high}});
        const std::string shot = (root / ("land" + std::to_string(land) + ".png")).string();
        const GameRun r = runScript(toLevelOne() + command("screenshot", shot) + dumpTo("wheel.json"));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto wheel = dumpOf("wheel.json")["letterWheel"];
        ASSERT_EQ(wheel["letters"].size(), shippedLevel(1).letters.size());
        const Picture pic(shot);
        ASSERT_NE(pic.s, nullptr);
        for (const auto& l : wheel["letters"]) {
            const double c = letterContrast(pic, l["x"], l["y"], 92.0 * l["scale"].get<double>());
            EXPECT_GE(c, floor) << "letter " << l["letter"] << " at " << l["x"] << ", " << l["y"];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DefaultAndHigh, LetterContrast, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "HighContrast" : "Default"; });

}  // namespace
}  // namespace lollan::test

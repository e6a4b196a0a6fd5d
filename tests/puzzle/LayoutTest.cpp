// Pure layout rules: grid cell size, list columns, wheel places, shuffle, the spline
// and the line's mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "puzzle/board/BoardLayout.h"
#include "puzzle/wheel/CubicSpline.h"
#include "puzzle/wheel/UILine.h"
#include "puzzle/wheel/WheelLayout.h"

namespace lollan {
namespace {

// Checks the geometry behind the board and the letter wheel through direct calls, with no scene or
// engine running. The layout functions take numbers and hand back sizes or positions, so most of
// their cases are worked examples with known answers. The spline is tested from the inside out:
// the equation solver first, then the curve through its knots, then points sampled along a path.
// The line comes last, with its points taken both splined and as given.
TEST(GridCellSize, SmallestOfMaximumHeightAndWidth) {
    struct Case {
        int rows, cols;
        float w, h, spacing, maxCell, expected;
    } cases[] = {
        {5, 6, 600, 800, 10, 200, (600.0f - 50.0f) / 6.0f},  // width decides
        {5, 2, 600, 800, 10, 200, 152.0f},                   // height decides
        {1, 1, 600, 800, 10, 200, 200.0f},                   // the maximum caps it
        {10, 10, 660, 560, 8, 96, (560.0f - 72.0f) / 10.0f},
    };
    // Gaps lie only between cells, so n cells have n - 1 of them. Five rows and six columns in 600
    // by 800 allow (600 - 50) / 6 = 91.67 by width and (800 - 40) / 5 = 152 by height, and the
    // smaller wins.
    for (const auto& c : cases) {
        EXPECT_NEAR(gridCellSize(c.rows, c.cols, c.w, c.h, c.spacing, c.maxCell), c.expected, 1e-3f)
            << c.rows << "x" << c.cols;
    }
}

// Words are spread evenly, not filled up to perCol: seven words need two columns and split 4 and
// 3, not 5 and 2. Sixteen would need four columns, so the limit of three pushes them past perCol
// to 6, 5 and 5.
TEST(ListColumns, SplitsWordsOverColumnsWithTheLongerFirst) {
    struct Case {
        int words, maxCols, perCol;
        std::vector<int> expected;
    } cases[] = {
        {7, 3, 5, {4, 3}}, {11, 3, 5, {4, 4, 3}},
        {5, 3, 5, {5}},    {16, 3, 5, {6, 5, 5}},  // more than three columns' worth stays in three
        {1, 3, 5, {1}},    {0, 3, 5, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(listColumnSizes(c.words, c.maxCols, c.perCol), c.expected) << c.words;
}

TEST(WheelPlaces, FourLettersOnAFiveHundredWheel) {
    const auto p = GetLetterPositions(4, 500);
    const Vec2 expected[] = {{0, 100}, {-100, 0}, {0, -100}, {100, 0}};
    ASSERT_EQ(p.size(), 4u);
    // The order counts as well as the places: index 0 sits at (0, 100) and each following letter
    // is a quarter turn on, towards negative x first.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(p[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(p[i].y, expected[i].y, 1e-3f) << i;
    }
    EXPECT_TRUE(GetLetterPositions(0, 500).empty());
}

TEST(WheelShuffle, KeepsThePlacesAndRarelyLeavesTheFirstLetter) {
    Random random(42);
    const auto places = GetLetterPositions(5, 400);
    int stayed = 0;
    for (int run = 0; run < 200; ++run) {
        auto shuffled = places;
        scramblePositions(shuffled, places[0], random);
        // Sorting by x and then y puts both lists in one common order, so they compare equal only
        // if they hold the same places.
        auto sortKey = [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
        auto a = places, b = shuffled;
        std::sort(a.begin(), a.end(), sortKey);
        std::sort(b.begin(), b.end(), sortKey);
        ASSERT_EQ(a, b) << "a shuffle only reorders the places";
        if (Vec2::distance(shuffled[0], places[0]) < 1.0f) ++stayed;
    }
    // Without the second draw a fifth of the shuffles would keep it; with it about 1 in 25.
    EXPECT_LT(stayed, 20);
    // A lone letter has nowhere else to go, so the shuffle must end with it in its first place.
    auto one = GetLetterPositions(1, 400);
    scramblePositions(one, one[0], random);
    EXPECT_EQ(one, GetLetterPositions(1, 400));
}

TEST(Spline, SolverAndNaturalSplineThroughTheKnots) {
    TriDiagonalMatrixF m(3);
    // B is the main diagonal, A the one below and C the one above. A[0] and C[2] fall outside the
    // matrix and are zero. The middle row reads 1 + 2 + 1 = 4.
    m.B = {2, 2, 2};
    m.A = {0, 1, 1};
    m.C = {1, 1, 0};
    const auto x = m.Solve({3, 4, 3});  // solution (1, 1, 1)
    for (float v : x) EXPECT_NEAR(v, 1.0f, 1e-5f);

    CubicSpline s;
    s.Fit({0, 1, 2, 3}, {0, 1, 0, 1});
    EXPECT_NEAR(s.Eval(1.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(s.Eval(2.0f), 0.0f, 1e-5f);
    // Straight data stays straight: a natural spline reproduces a line.
    s.Fit({0, 2, 5}, {1, 5, 11});
    // The knots lie on y = 2x + 1, which gives 8 at 3.5, between two knots.
    EXPECT_NEAR(s.Eval(3.5f), 8.0f, 1e-4f);
}

TEST(Spline, ParametricSamplesIncludeBothEnds) {
    // x runs out to 100 and back to 0, so y is no function of x here and the curve has to be
    // fitted along the path.
    const std::vector<Vec2> pts{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const auto out = CubicSpline::FitParametric(pts, 9);
    ASSERT_EQ(out.size(), 9u);
    EXPECT_NEAR(out.front().x, 0, 1e-4f);
    EXPECT_NEAR(out.back().x, 0, 1e-3f);
    EXPECT_NEAR(out.back().y, 100, 1e-3f);
}

TEST(Line, SplinePointCountIsRaisedToThePointsGiven) {
    UILine line;
    line.cubicSpline = true;
    line.cubicSplinePoints = 3;
    line.SetPoints({{0, 0}, {50, 40}, {100, 0}, {150, 40}, {200, 0}});
    EXPECT_EQ(line.cubicSplinePoints, 5) << "raised, and it stays raised";
    EXPECT_EQ(line.linePoints.size(), 5u);
    line.SetPoints({{0, 0}, {10, 0}, {20, 5}});
    EXPECT_EQ(line.cubicSplinePoints, 5);
    EXPECT_EQ(line.linePoints.size(), 5u);
}

TEST(Line, MeshOfBandsCapsAndJoins) {
    UILine line;
    line.cubicSpline = false;
    line.lineRoundness = 6;
    line.thickness = 10;
    line.SetPoints({{0, 0}});
    EXPECT_EQ(line.triangleCount(), 0) << "one point draws nothing";
    line.SetPoints({{0, 0}, {0, 0}, {100, 0}});
    EXPECT_EQ(line.linePoints.size(), 2u) << "a repeated point is dropped";
    EXPECT_EQ(line.triangleCount(), 2 + 2 * 6) << "one band and two caps";
    for (const Vec2& p : line.triangles()) {
        EXPECT_LE(std::fabs(p.y), 10.001f);
        EXPECT_GE(p.x, -10.001f);
        EXPECT_LE(p.x, 110.001f);
    }
    // A right-angle turn: two bands, two caps and a rounded fill of the outer corner.
    line.SetPoints({{0, 0}, {100, 0}, {100, 100}});
    // Four band triangles and two caps of six are taken off, leaving only what fills the corner.
    const int turnTriangles = line.triangleCount() - (4 + 12);
    EXPECT_GE(turnTriangles, 2) << "rounded fan without the spline";
    line.cubicSpline = true;
    line.cubicSplinePoints = 3;
    line.SetPoints({{0, 0}, {100, 0}, {100, 100}});
    EXPECT_EQ(line.linePoints.size(), 3u);
    EXPECT_EQ(line.triangleCount(), 4 + 12 + 1) << "a single triangle at the spline's turn";
}

}  // namespace
}  // namespace lollan

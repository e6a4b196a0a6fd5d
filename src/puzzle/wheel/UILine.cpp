/*
 * Turns a list of points into the triangles of a thick line. SetPoints drops repeated neighbours,
 * smooths three or more points when cubicSpline is set, and has rebuild make the mesh: two
 * triangles per segment, a half-disc at both ends and a filler on the outside of the turns.
 * Segments, caps and fillers use thickness as their half width or radius, so their edges meet.
 */
#include "puzzle/wheel/UILine.h"

#include <cmath>

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "puzzle/wheel/CubicSpline.h"

namespace lollan {
namespace {
constexpr float kPi = 3.14159265358979323846f;
Vec2 perp(Vec2 v) { return {-v.y, v.x}; }
Vec2 normalised(Vec2 v) {
    const float l = v.length();
    return l > 0 ? v / l : Vec2{};
}
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

const ComponentFields<UILine>& UILine::fields() {
    static const ComponentFields<UILine> list([](auto& f) {
        f.value("thickness", &UILine::thickness);
        f.value("lineRoundness", &UILine::lineRoundness);
        f.value("cubicSpline", &UILine::cubicSpline);
        f.value("cubicSplinePoints", &UILine::cubicSplinePoints);
    });
    return list;
}

void UILine::configure(ComponentSettings& s) {
    ComponentBase::configure(s);
    if (lineRoundness < 1) s.fail("lineRoundness", "must be at least 1");
}

void UILine::SetPoints(const std::vector<Vec2>& newPoints) {
    linePoints.clear();
    for (std::size_t i = 0; i < newPoints.size(); ++i) {
        // Two equal neighbours would form a segment of no length, which has no direction to build
        // the band from.
        if (i > 0 && newPoints[i] == newPoints[i - 1]) continue;
        linePoints.push_back(newPoints[i]);
    }
    if (cubicSpline && linePoints.size() > 2) {
        const int n = static_cast<int>(linePoints.size());
        if (cubicSplinePoints < n) cubicSplinePoints = n;
        linePoints = CubicSpline::FitParametric(linePoints, cubicSplinePoints);
    }
    rebuild();
}

void UILine::addFan(Vec2 center, float fromAngle, float toAngle, int steps) {
    for (int k = 0; k < steps; ++k) {
        const float a0 = fromAngle + (toAngle - fromAngle) * float(k) / float(steps);
        const float a1 = fromAngle + (toAngle - fromAngle) * float(k + 1) / float(steps);
        triangles_.push_back(center);
        triangles_.push_back(center + Vec2{std::cos(a0), std::sin(a0)} * thickness);
        triangles_.push_back(center + Vec2{std::cos(a1), std::sin(a1)} * thickness);
    }
}

void UILine::addCap(Vec2 at, Vec2 outward) {
    // Half-disc from one side of the band round the outward direction to the other.
    const float mid = std::atan2(outward.y, outward.x);
    addFan(at, mid - kPi * 0.5f, mid + kPi * 0.5f, lineRoundness);
}

void UILine::rebuild() {
    triangles_.clear();
    const auto& p = linePoints;
    // The old triangles are gone by now, so fewer than two points leave nothing to draw.
    if (p.size() < 2) return;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        // n points to the left of the direction of travel. From (0, 0) to (100, 0) with thickness
        // 12 it is (0, 12), so the band covers y from -12 to 12.
        const Vec2 n = perp(normalised(p[i + 1] - p[i])) * thickness;
        const Vec2 a = p[i] + n, b = p[i] - n, c = p[i + 1] - n, d = p[i + 1] + n;
        triangles_.insert(triangles_.end(), {a, b, c, a, c, d});
    }
    addCap(p.front(), normalised(p[0] - p[1]));
    addCap(p.back(), normalised(p[p.size() - 1] - p[p.size() - 2]));
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        const Vec2 d0 = normalised(p[i] - p[i - 1]);
        const Vec2 d1 = normalised(p[i + 1] - p[i]);
        const float turn = cross(d0, d1);
        // A straight run needs no filler. A full reversal has a cross product near zero too, but
        // its dot product is negative, so it goes on and, without the spline, gets a half-disc.
        if (std::fabs(turn) < 1e-6f && d0.x * d1.x + d0.y * d1.y > 0) continue;
        // A left turn opens a gap on the right side of the band, and the other way round.
        const float side = turn > 0 ? -1.0f : 1.0f;
        const Vec2 from = perp(d0) * side;
        const Vec2 to = perp(d1) * side;
        if (cubicSpline) {
            triangles_.insert(triangles_.end(), {p[i], p[i] + from * thickness, p[i] + to * thickness});
        } else {
            float a0 = std::atan2(from.y, from.x);
            float a1 = std::atan2(to.y, to.x);
            // From 170 to -170 degrees the plain difference is -340; the loops below add a full
            // turn and give the short way, 20.
            float sweep = a1 - a0;
            while (sweep > kPi) sweep -= 2 * kPi;
            while (sweep < -kPi) sweep += 2 * kPi;
            // The share of a half turn sets the count: 60 degrees with lineRoundness 10 gives 3.3,
            // rounded up to 4.
            const int steps = std::max(1, int(std::ceil(std::fabs(sweep) / kPi * float(lineRoundness))));
            addFan(p[i], a0, a0 + sweep, steps);
        }
    }
}

}  // namespace lollan

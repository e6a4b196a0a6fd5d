/*
 * Gives the heart and star as signed distances, negative inside, for callers to fill, and paints
 * the badge straight onto the caller's canvas.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lollan::sprites {

float sdHeart(P p, P c, float s) {
    // Two lobes and a point, in units of s.
    const float l = sdCircle(p, {c.x - 0.26f * s, c.y - 0.12f * s}, 0.3f * s);
    const float r = sdCircle(p, {c.x + 0.26f * s, c.y - 0.12f * s}, 0.3f * s);
    const std::vector<P> tip{
        {c.x - 0.53f * s, c.y - 0.02f * s}, {c.x + 0.53f * s, c.y - 0.02f * s}, {c.x, c.y + 0.5f * s}};
    return std::min({l, r, sdPolygon(p, tip) - 0.02f * s});
}

float sdStar(P p, P c, float outer, float inner, int points) {
    std::vector<P> v;
    const float pi = 3.14159265f;
    for (int i = 0; i < points * 2; ++i) {
        // Starting at -90 degrees puts the first tip at the top. Five points give ten corners 36
        // degrees apart, outer and inner in turn.
        const float a = -pi / 2 + i * pi / points;
        const float r = (i % 2 == 0) ? outer : inner;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return sdPolygon(p, v);
}

void badge(Canvas& c, Rgba base) {
    // Centre and radii come from the width alone, so the canvas should be square. At 96 wide, the
    // rim has radius 43 and the body 38.
    const float s = float(c.width());
    const P mid{s / 2, s / 2};
    c.fill([=](P p) { return sdCircle(p, {mid.x, mid.y + 3}, s / 2 - 4); }, black(0.28f));
    c.fill([=](P p) { return sdCircle(p, mid, s / 2 - 5); }, white(0.9f));
    c.fill([=](P p) { return sdCircle(p, mid, s / 2 - 10); },
           vgradient(10, s - 10, mix(base, white(), 0.25f), mix(base, black(), 0.15f)));
    c.fill([=](P p) { return std::max(sdCircle(p, mid, s / 2 - 14), p.y - s * 0.42f); }, white(0.16f));
}

}  // namespace lollan::sprites

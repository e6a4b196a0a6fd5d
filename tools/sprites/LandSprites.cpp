// The land sprites of the five lands: bigBg/N, smallBg/N, topBg/N, commonBg/N,
// inputBg/N, menuItems/N_1.._4, store/N, block/N and block/N_1, N = 1..5.
#include <cmath>
#include <string>
#include <vector>

#include "ArtSets.h"
#include "Palette.h"

namespace lollan::sprites {
namespace {

// A jagged ridge across the canvas, filled down to the bottom.
std::vector<P> ridge(float w, float h, float base, float amp, int peaks, Lcg& rng) {
    // The outline opens at a corner below the canvas and closes at the opposite one, 10 pixels
    // outside on the sides and bottom, so the polygon's side and bottom edges stay out of sight.
    std::vector<P> v;
    v.push_back({-10, h + 10});
    for (int i = 0; i <= peaks * 2; ++i) {
        // Points are spread evenly from -10 to w + 10. With w = 720 and 5 peaks there are 11
        // points, 74 pixels apart.
        float x = -10 + (w + 20) * i / float(peaks * 2);
        // Even points are valleys and odd ones peaks. Their ranges, 0.1 to 0.35 and 0.6 to 1.0 of
        // amp, don't meet, so a peak stands above both its neighbours. The first and last points
        // are valleys because the loop runs to an even index.
        float y = (i % 2 == 0) ? base - amp * rng.range(0.1f, 0.35f) : base - amp * rng.range(0.6f, 1.0f);
        v.push_back({x, y});
    }
    v.push_back({w + 10, h + 10});
    return v;
}

// Fills everything below a sine curve. Canvas y grows downwards and a negative value means inside,
// so curve minus p.y is negative under the crest line. The highest crest is at base - amp, where
// the gradient starts, and the box begins 2 pixels above it to leave room for the edge.
void hills(Canvas& c, float base, float amp, float freq, float phase, Rgba top, Rgba bottom) {
    float h = float(c.height());
    c.fill([=](P p) { return (base + amp * std::sin(p.x * freq + phase)) - p.y; },
           vgradient(base - amp, h, top, bottom), 0, base - amp - 2, float(c.width()), h);
}

// A four-pointed star with a soft halo. The eight corners are 45 degrees apart and alternate
// between r and 0.28 r, which pinches the sides between the points. The halo goes down first so
// that the star stays crisp on top.
void sparkle(Canvas& c, P at, float r, Rgba col) {
    std::vector<P> v;
    for (int i = 0; i < 8; ++i) {
        float a = i * kPi / 4;
        float rr = (i % 2 == 0) ? r : r * 0.28f;
        v.push_back({at.x + rr * std::cos(a), at.y + rr * std::sin(a)});
    }
    c.glow(at, r * 1.6f, withAlpha(col, 0.35f));
    c.fill([v](P p) { return sdPolygon(p, v); }, col, at.x - r, at.y - r, at.x + r, at.y + r);
}

// A flat pill with four puffs on it, joined into one shape by taking the smallest distance.
// Filling them as one matters for translucent colours: separate fills would show darker or lighter
// patches where the puffs overlap. In units of s the shape reaches about 1.35 sideways, 0.85 up
// and 0.55 down, so the box encloses it; larger puffs would need a larger box.
void cloud(Canvas& c, P at, float s, Rgba col) {
    struct Puff {
        float dx, dy, r;
    };
    const Puff puffs[] = {{-0.9f, 0.1f, 0.45f}, {-0.35f, -0.25f, 0.6f}, {0.3f, -0.15f, 0.55f}, {0.85f, 0.12f, 0.42f}};
    auto sdf = [=](P p) {
        float d = sdRoundRect(p, {at.x, at.y + 0.2f * s}, {1.25f * s, 0.28f * s}, 0.28f * s);
        for (const Puff& f : puffs) d = std::min(d, sdCircle(p, {at.x + f.dx * s, at.y + f.dy * s}, f.r * s));
        return d;
    };
    c.fill(sdf, vgradient(at.y - s, at.y + 0.5f * s, col, mix(col, hex("#e6d6f0"), 0.5f)), at.x - 2 * s,
           at.y - 1.2f * s, at.x + 2 * s, at.y + s);
}

}  // namespace

// The land's scenery; `detail` 1 for the big background, less for the calm one.
void landScenery(Canvas& c, const Land& land, float detail, unsigned seed) {
    float w = float(c.width()), h = float(c.height());
    // One generator serves the whole scene, so its draws form a single sequence. Adding or
    // removing a draw, or changing detail, also moves whatever is drawn later from it.
    Lcg rng(seed);
    // A constant negative distance counts as inside everywhere, so the sky covers the whole
    // canvas. The scenery is then painted from back to front over it.
    c.fill([](P) { return -1.0f; }, vgradient(0, h, land.skyTop, land.skyBottom));
    switch (land.scenery) {
        case Scenery::Night: {
            // The count is cut to a whole number: 160 stars at detail 1, 80 at 0.5. The moon and
            // ridges below don't depend on detail for their number.
            int stars = int(160 * detail);
            for (int i = 0; i < stars; ++i) {
                P at{rng.range(0, w), rng.range(0, h * 0.7f)};
                float r = rng.range(0.8f, 2.4f);
                c.glow(at, r * 4, withAlpha(land.light, 0.25f));
                c.fill([=](P p) { return sdCircle(p, at, r); }, withAlpha(land.light, rng.range(0.6f, 1.0f)),
                       at.x - r - 1, at.y - r - 1, at.x + r + 1, at.y + r + 1);
            }
            P moon{w * 0.74f, h * 0.17f};
            c.glow(moon, 230, hex("#bfc8ff", 0.35f));
            c.fill([=](P p) { return sdCircle(p, moon, 70); },
                   vgradient(moon.y - 70, moon.y + 70, hex("#fffbe6"), hex("#e8e0c0")));
            // Two craters, offset from the moon's centre and small enough to stay within its
            // radius of 70.
            c.fill([=](P p) { return sdCircle(p, {moon.x - 22, moon.y - 12}, 14); }, hex("#d9cfa8", 0.6f));
            c.fill([=](P p) { return sdCircle(p, {moon.x + 18, moon.y + 20}, 9); }, hex("#d9cfa8", 0.6f));
            // The far ridge peaks at h * 0.56 at the highest, just below the start of its gradient
            // at h * 0.55. The near ridge is filled afterwards, lower down, so it covers the foot
            // of the far one.
            auto far = ridge(w, h, h * 0.72f, h * 0.16f, 5, rng);
            c.fill([far](P p) { return sdPolygon(p, far); }, vgradient(h * 0.55f, h, land.farHill, land.skyBottom));
            auto nearR = ridge(w, h, h * 0.86f, h * 0.12f, 4, rng);
            c.fill([nearR](P p) { return sdPolygon(p, nearR); },
                   vgradient(h * 0.72f, h, land.nearHill, hex("#07062a")));
            break;
        }
        case Scenery::Magic: {
            for (int i = 0; i < int(14 * detail); ++i) {
                P at{rng.range(0, w), rng.range(h * 0.05f, h * 0.8f)};
                c.glow(at, rng.range(60, 160), hex("#8f6bff", rng.range(0.15f, 0.35f)));
            }
            for (int i = 0; i < int(40 * detail); ++i)
                sparkle(c, {rng.range(0, w), rng.range(0, h * 0.75f)}, rng.range(4, 13),
                        withAlpha(land.light, rng.range(0.6f, 1.0f)));
            // Crystal spires along the bottom.
            for (int i = 0; i < 9; ++i) {
                // The width is split into nine equal columns with a spire near the middle of each.
                // At w = 720 a column is 80 wide and a spire 52 to 96, so neighbours may overlap,
                // and later ones cover earlier ones.
                float x = w * (i + 0.5f) / 9 + rng.range(-20, 20);
                float top = h * rng.range(0.66f, 0.82f);
                float half = rng.range(26, 48);
                // Five corners: two feet below the canvas, two shoulders and the tip. With half =
                // 40 the shoulders sit 32 to either side and 48 below the tip.
                std::vector<P> v{{x - half, h + 5},
                                 {x - half * 0.8f, top + half * 1.2f},
                                 {x, top},
                                 {x + half * 0.8f, top + half * 1.2f},
                                 {x + half, h + 5}};
                Rgba a = mix(hex("#6f8cff"), land.accent, rng.range(0.2f, 0.8f));
                c.fill([v](P p) { return sdPolygon(p, v); },
                       vgradient(top, h, mix(a, white(), 0.35f), mix(a, land.slider, 0.6f)), x - half - 2, top - 2,
                       x + half + 2, h);
                // The shaded side reuses the spire's tip, right shoulder and right foot, so the
                // shadow follows that edge exactly. Change these corners together with those of v.
                std::vector<P> facet{
                    {x, top}, {x + half * 0.8f, top + half * 1.2f}, {x + half, h + 5}, {x + half * 0.15f, h + 5}};
                c.fill([facet](P p) { return sdPolygon(p, facet); }, land.slider.r < 1 ? black(0.18f) : black(0.1f),
                       x - 2, top - 2, x + half + 2, h);
            }
            // Drawn last so that the low hills cover the feet of the spires.
            hills(c, h * 0.93f, 14, 0.011f, 0.5f, land.farHill, land.slider);
            break;
        }
        case Scenery::Magma: {
            c.glow({w * 0.5f, h * 0.72f}, w * 0.9f, hex("#ff6a3d", 0.45f));
            for (int i = 0; i < int(6 * detail); ++i) {
                P at{rng.range(0, w), rng.range(h * 0.05f, h * 0.45f)};
                c.glow(at, rng.range(90, 170), hex("#3b1512", 0.45f));
            }
            // Two volcanoes, the far one dimmer.
            struct V {
                float x, top, half;
                Rgba col;
            };
            // The order is the painting order. The slopes overlap between about 0.40 w and 0.70 w,
            // where the second volcano covers the first.
            const V vs[] = {{w * 0.28f, h * 0.52f, w * 0.42f, land.farHill},
                            {w * 0.78f, h * 0.6f, w * 0.38f, land.nearHill}};
            for (const V& v : vs) {
                // Half the width of the flat top. The stream below is measured from it as well, so
                // both scale with the volcano.
                float crater = v.half * 0.16f;
                std::vector<P> poly{
                    {v.x - v.half, h + 5}, {v.x - crater, v.top}, {v.x + crater, v.top}, {v.x + v.half, h + 5}};
                c.fill([poly](P p) { return sdPolygon(p, poly); },
                       vgradient(v.top, h, mix(v.col, hex("#ff7a2a"), 0.15f), hex("#120404")));
                c.glow({v.x, v.top}, v.half * 0.5f, hex("#ff8a3a", 0.55f));
                // A winding stream that narrows as it runs down the slope.
                std::vector<P> left, right;
                // Thirteen steps trace both banks over the upper 62% of the slope. For the far
                // volcano at w = 720, crater is about 48, so the stream starts about 76 wide,
                // inside the flat top, and ends 3 wide. The constant 1.5 keeps it from closing to
                // a point.
                for (int k = 0; k <= 12; ++k) {
                    float t = k / 12.0f;
                    float y = v.top + t * (h - v.top) * 0.62f;
                    float cx = v.x + std::sin(t * 6.0f) * crater * 0.7f;
                    float half = crater * 0.75f * (1.0f - t) + 1.5f;
                    left.push_back({cx - half, y});
                    right.push_back({cx + half, y});
                }
                // The outline runs down the left bank and back up the right one. Without the
                // reversed order the polygon would cross itself.
                std::vector<P> lava(left.begin(), left.end());
                lava.insert(lava.end(), right.rbegin(), right.rend());
                c.fill([lava](P p) { return sdPolygon(p, lava); },
                       vgradient(v.top, h, hex("#ffd36b"), hex("#ff3b1f", 0.6f)));
            }
            for (int i = 0; i < int(70 * detail); ++i) {
                P at{rng.range(0, w), rng.range(h * 0.1f, h * 0.85f)};
                float r = rng.range(1.5f, 4.0f);
                c.glow(at, r * 5, hex("#ff7a2a", 0.35f));
                c.fill([=](P p) { return sdCircle(p, at, r); }, hex("#ffc46b"), at.x - r - 1, at.y - r - 1,
                       at.x + r + 1, at.y + r + 1);
            }
            hills(c, h * 0.94f, 10, 0.02f, 1.0f, hex("#2a0a08"), hex("#0e0202"));
            break;
        }
        case Scenery::Sweet: {
            c.glow({w * 0.2f, h * 0.12f}, 200, hex("#fff6b0", 0.9f));
            c.fill([=](P p) { return sdCircle(p, {w * 0.2f, h * 0.12f}, 58); }, hex("#ffe25a"));
            // The extra one keeps at least one cloud however low detail is: 5 clouds at detail 1,
            // 3 at 0.5.
            for (int i = 0; i < int(4 * detail) + 1; ++i)
                cloud(c, {rng.range(w * 0.15f, w * 0.9f), rng.range(h * 0.08f, h * 0.35f)}, rng.range(40, 70),
                      white(0.95f));
            // Three hill bands from back to front. Each base is lower than the one before, so the
            // upper part of the earlier band stays visible behind the next.
            hills(c, h * 0.62f, 40, 0.008f, 0.3f, mix(land.farHill, white(), 0.25f), land.farHill);
            hills(c, h * 0.74f, 34, 0.011f, 2.1f, hex("#7fc241"), land.nearHill);
            hills(c, h * 0.86f, 26, 0.014f, 4.0f, land.accent, hex("#2f8a1e"));
            // Candy dots and lollipops on the hills.
            const char* candy[] = {"#ff7eb6", "#ffd23f", "#7ee0ff", "#ff9f43", "#c38bff"};
            for (int i = 0; i < int(26 * detail); ++i) {
                P at{rng.range(0, w), rng.range(h * 0.66f, h * 0.98f)};
                float r = rng.range(5, 11);
                c.fill([=](P p) { return sdCircle(p, at, r); }, hex(candy[i % 5], 0.9f), at.x - r - 1, at.y - r - 1,
                       at.x + r + 1, at.y + r + 1);
            }
            for (int i = 0; i < 3; ++i) {
                // The heads stand near 0.18, 0.50 and 0.82 of the width, up to 20 pixels off,
                // which keeps them apart on a wide canvas.
                float x = w * (0.18f + 0.32f * i) + rng.range(-20, 20), y = h * rng.range(0.6f, 0.72f);
                // The stick runs from the head's centre to 140 pixels below it. It is filled
                // before the head, which hides its upper 34 pixels.
                c.fill(
                    [=](P p) {
                        return sdRoundRect(p, {x, y + 70}, {4, 70}, 4);
                    },
                    hex("#f5efe6"), x - 6, y, x + 6, y + 142);
                c.fill(
                    [=](P p) {
                        // Stepping through the colours by two gives the three heads entries 0, 2
                        // and 4, so no two share a colour.
                        return sdCircle(p, {x, y}, 34);
                    },
                    hex(candy[(i * 2) % 5]), x - 36, y - 36, x + 36, y + 36);
                c.fill([=](P p) { return sdRing(p, {x, y}, 20, 6); }, white(0.8f), x - 36, y - 36, x + 36, y + 36);
                c.fill([=](P p) { return sdCircle(p, {x, y}, 6); }, white(0.8f), x - 8, y - 8, x + 8, y + 8);
            }
            break;
        }
        case Scenery::Rainbow: {
            P centre{w * 0.5f, h * 0.62f};
            const char* bands[] = {"#ff5f6d", "#ffa64d", "#ffe066", "#6ee7a0", "#5cc8ff", "#9b7bff"};
            for (int i = 0; i < 6; ++i) {
                // Radii shrink by 34 per band while the ring width is 34.5, so neighbours overlap
                // slightly and leave no gap. At w = 720 they run from about 446 to 276, and the
                // outer bands leave the canvas at the sides.
                float r = w * 0.62f - i * 34;
                // The maximum of two distances keeps what lies inside both shapes. Here it cuts
                // the ring at the centre's height and leaves the upper half, an arch.
                c.fill([=](P p) { return std::max(sdRing(p, centre, r, 34.5f), p.y - centre.y); }, hex(bands[i], 0.55f),
                       0, centre.y - r - 20, w, centre.y + 2);
            }
            for (int i = 0; i < int(30 * detail); ++i)
                sparkle(c, {rng.range(0, w), rng.range(0, h * 0.8f)}, rng.range(4, 11), white(rng.range(0.6f, 0.95f)));
            // These two clouds have fixed places because they cover the flat cut ends of the arch
            // near the canvas edges. Move them together with centre.
            cloud(c, {w * 0.12f, centre.y - 10}, 70, white());
            cloud(c, {w * 0.88f, centre.y - 10}, 70, white());
            for (int i = 0; i < int(3 * detail); ++i)
                cloud(c, {rng.range(0, w), rng.range(h * 0.08f, h * 0.3f)}, rng.range(35, 55), white(0.85f));
            hills(c, h * 0.82f, 22, 0.01f, 1.3f, hex("#f4aada"), land.nearHill);
            hills(c, h * 0.9f, 18, 0.016f, 3.3f, land.nearHill, land.slider);
            break;
        }
    }
}

namespace {

Canvas bigBg(const Land& land, int n) {
    Canvas c(720, 1280);
    // The land number is part of the seed, so each land gets its own sequence, and the base 1000
    // keeps it apart from the small background's 2000.
    landScenery(c, land, 1.0f, 1000u + n);
    return c;
}

// Calm enough to sit behind the board and the menus.
Canvas smallBg(const Land& land, int n) {
    Canvas c(720, 1280);
    landScenery(c, land, 0.5f, 2000u + n);
    float h = float(c.height());
    // A translucent veil in the land's own sky colours, stronger at the top. It must come after
    // the scenery, since it works by lowering the contrast of everything already painted.
    c.fill([](P) { return -1.0f; }, vgradient(0, h, withAlpha(land.skyTop, 0.55f), withAlpha(land.skyBottom, 0.35f)));
    return c;
}

Canvas topBg(const Land& land) {
    Canvas c(720, 200);
    float w = 720, h = 200;
    c.fill(
        [=](P p) {
            // The rectangle spans y from -80 to 200, so its upper rounded corners fall above the
            // canvas and the bar shows rounding at the bottom alone.
            return sdRoundRect(p, {w / 2, h / 2 - 40}, {w / 2, h / 2 + 40}, 44);
        },
        vgradient(0, h, mix(land.title, white(), 0.15f), land.slider));
    c.fill([=](P p) { return sdRoundRect(p, {w / 2, 10}, {w / 2 - 20, 6}, 6); }, white(0.18f));
    // The fixed seed gives the five bars the same dot pattern; the colours alone tell them apart.
    Lcg rng(7);
    for (int i = 0; i < 18; ++i) {
        P at{rng.range(20, w - 20), rng.range(30, h - 40)};
        float r = rng.range(2, 5);
        c.fill([=](P p) { return sdCircle(p, at, r); }, white(0.25f), at.x - r - 1, at.y - r - 1, at.x + r + 1,
               at.y + r + 1);
    }
    c.fill(
        [=](P p) {
            // The bar minus a copy of itself whose bottom edge is 4 pixels higher: a maximum with
            // a negated distance subtracts. What remains is a thin dark lip along the bottom that
            // follows the corners.
            return std::max(sdRoundRect(p, {w / 2, h / 2 - 40}, {w / 2, h / 2 + 40}, 44),
                            -(sdRoundRect(p, {w / 2, h / 2 - 44}, {w / 2, h / 2 + 40}, 44)));
        },
        black(0.25f));
    return c;
}

// A popup panel; light border, deep fill.
Canvas commonBg(const Land& land) {
    Canvas c(640, 900);
    float w = 640, h = 900;
    P mid{w / 2, h / 2};
    c.fill([=](P p) { return sdRoundRect(p, mid, {w / 2 - 4, h / 2 - 4}, 52); }, mix(land.title, white(), 0.55f));
    c.fill(
        [=](P p) {
            // Inset by 14 against 4 for the fill beneath, which leaves a 10-pixel border showing.
            return sdRoundRect(p, mid, {w / 2 - 14, h / 2 - 14}, 44);
        },
        vgradient(0, h, mix(land.accent, land.title, 0.4f), mix(land.slider, black(), 0.15f)));
    c.fill([=](P p) { return sdRoundRect(p, {w / 2, 70}, {w / 2 - 14, 56}, 44); }, white(0.08f), 0, 0, w, 140);
    c.glow({w * 0.5f, h * 0.1f}, w * 0.6f, white(0.10f));
    return c;
}

// A row or input field on a panel.
Canvas inputBg(const Land& land) {
    Canvas c(520, 100);
    float w = 520, h = 100;
    c.fill([=](P p) { return sdRoundRect(p, {w / 2, h / 2}, {w / 2 - 2, h / 2 - 2}, 46); }, white(0.55f));
    c.fill(
        [=](P p) {
            // Both the inset and the corner radius change by 4 from the fill beneath, so the
            // border keeps the same width around the corners.
            return sdRoundRect(p, {w / 2, h / 2}, {w / 2 - 6, h / 2 - 6}, 42);
        },
        vgradient(0, h, mix(land.title, white(), 0.35f), mix(land.accent, land.title, 0.5f)));
    c.fill([=](P p) { return sdRoundRect(p, {w / 2, 24}, {w / 2 - 34, 10}, 10); }, white(0.16f));
    return c;
}

// Icons of the mode menu cards, white, centred on `c`, about `s` across.
void iconFlag(Canvas& cv, P c, float s, Rgba col) {
    cv.fill(
        [=](P p) {
            return sdRoundRect(p, {c.x - s * 0.32f, c.y + s * 0.05f}, {s * 0.05f, s * 0.48f}, s * 0.05f);
        },
        col);
    std::vector<P> flag{
        {c.x - s * 0.27f, c.y - s * 0.42f}, {c.x + s * 0.42f, c.y - s * 0.22f}, {c.x - s * 0.27f, c.y - s * 0.02f}};
    // Subtracting 6 from the distance grows the triangle by 6 pixels and rounds its corners. This
    // amount is in pixels and doesn't scale with s, unlike the rest of the icon.
    cv.fill([flag](P p) { return sdPolygon(p, flag) - 6; }, col);
    cv.fill(
        [=](P p) {
            return sdRoundRect(p, {c.x - s * 0.32f, c.y + s * 0.52f}, {s * 0.2f, s * 0.05f}, s * 0.05f);
        },
        col);
}
void iconGrid(Canvas& cv, P c, float s, Rgba col) {
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row, so i == 1, the fainter tile, is
        // at the top right. At s = 150 the tiles are 60 wide with gaps of 12.
        P at{c.x + ((i % 2) ? 0.24f : -0.24f) * s, c.y + ((i / 2) ? 0.24f : -0.24f) * s};
        cv.fill(
            [=](P p) {
                return sdRoundRect(p, at, {s * 0.2f, s * 0.2f}, s * 0.06f);
            },
            withAlpha(col, i == 1 ? 0.6f : 1.0f));
    }
}
void iconGem(Canvas& cv, P c, float s, Rgba col) {
    std::vector<P> gem{{c.x - s * 0.46f, c.y - s * 0.12f},
                       {c.x - s * 0.26f, c.y - s * 0.36f},
                       {c.x + s * 0.26f, c.y - s * 0.36f},
                       {c.x + s * 0.46f, c.y - s * 0.12f},
                       {c.x, c.y + s * 0.44f}};
    cv.fill([gem](P p) { return sdPolygon(p, gem); }, col);
    // The facets are faint black laid over the finished gem, so they darken whatever colour it was
    // given.
    std::vector<P> facet{
        {c.x - s * 0.46f, c.y - s * 0.12f}, {c.x + s * 0.46f, c.y - s * 0.12f}, {c.x, c.y + s * 0.44f}};
    cv.fill([facet](P p) { return sdPolygon(p, facet); }, black(0.12f));
    std::vector<P> top{{c.x - s * 0.12f, c.y - s * 0.36f},
                       {c.x + s * 0.12f, c.y - s * 0.36f},
                       {c.x + s * 0.2f, c.y - s * 0.12f},
                       {c.x - s * 0.2f, c.y - s * 0.12f}};
    cv.fill([top](P p) { return sdPolygon(p, top); }, black(0.08f));
}
void iconGear(Canvas& cv, P c, float s, Rgba col) {
    auto gear = [=](P p) {
        float dx = p.x - c.x, dy = p.y - c.y;
        float a = std::atan2(dy, dx);
        // The cosine has eight peaks per turn, one for each tooth. Tripling and clamping it
        // flattens tops and gaps and steepens the flanks; the rest maps it to 0..1. At s = 150 the
        // radius goes from 51 in a gap to 66 on a tooth.
        float tooth = std::clamp(std::cos(a * 8) * 3.0f, -1.0f, 1.0f) * 0.5f + 0.5f;
        float r = s * (0.34f + 0.1f * tooth);
        float d = std::sqrt(dx * dx + dy * dy);
        // The outer outline minus a round hole of radius 0.15 s.
        return std::max(d - r, -(d - s * 0.15f));
    };
    cv.fill(gear, col);
}

Canvas menuItem(const Land& land, int which) {
    Canvas c(320, 320);
    float w = 320, h = 320;
    Rgba base = which == 1 ? land.accent : which == 2 ? land.title : which == 3 ? land.gold : land.slider;
    // The fourth card replaces the plain slider colour chosen above with a blend towards the title
    // colour.
    if (which == 4) base = mix(land.slider, land.title, 0.35f);
    P mid{w / 2, h / 2};
    // Shadow, rim and face are stacked in this order. The shadow sits 8 pixels lower and ends at y
    // = 314, still within the canvas, so a larger offset could be cut off.
    c.fill([=](P p) { return sdRoundRect(p, {mid.x, mid.y + 8}, {w / 2 - 10, h / 2 - 14}, 56); }, black(0.25f));
    c.fill([=](P p) { return sdRoundRect(p, mid, {w / 2 - 10, h / 2 - 14}, 56); }, white(0.6f));
    c.fill(
        [=](P p) {
            return sdRoundRect(p, mid, {w / 2 - 16, h / 2 - 20}, 50);
        },
        vgradient(0, h, mix(base, white(), 0.3f), mix(base, black(), 0.12f)));
    c.fill(
        [=](P p) {
            // The sheen is the face cut off at 0.42 h, which is also the height of the icon's
            // centre. The icon is drawn later, so the sheen doesn't tint it.
            return std::max(sdRoundRect(p, mid, {w / 2 - 16, h / 2 - 20}, 50), p.y - h * 0.42f);
        },
        white(0.12f));
    P icon{mid.x, h * 0.42f};
    float s = 150;
    Rgba ink = white(0.96f);
    switch (which) {
        case 1: iconFlag(c, icon, s, ink); break;
        case 2: iconGrid(c, icon, s, ink); break;
        case 3: iconGem(c, icon, s, ink); break;
        default: iconGear(c, icon, s, ink); break;
    }
    return c;
}

// The store's background and the tiles of its packs share this picture.
Canvas store(const Land& land) {
    Canvas c(600, 240);
    float w = 600, h = 240;
    P mid{w / 2, h / 2};
    c.fill([=](P p) { return sdRoundRect(p, mid, {w / 2 - 3, h / 2 - 3}, 40); }, white(0.55f));
    c.fill(
        [=](P p) {
            return sdRoundRect(p, mid, {w / 2 - 9, h / 2 - 9}, 34);
        },
        vgradient(0, h, mix(land.title, white(), 0.2f), mix(land.accent, land.slider, 0.4f)));
    c.fill(
        [=](P p) {
            // A slanted stripe clipped to the panel. Points with equal x - 0.6 y lie on one
            // slanted line, so the stripe moves right as y grows: from 292..368 at the top to
            // 436..512 at y = 240. The 38 is half its width measured sideways.
            return std::max(sdRoundRect(p, mid, {w / 2 - 9, h / 2 - 9}, 34),
                            std::abs((p.x - p.y * 0.6f) - w * 0.55f) - 38);
        },
        white(0.10f));
    c.fill(
        [=](P p) {
            return std::max(sdRoundRect(p, mid, {w / 2 - 9, h / 2 - 9}, 34),
                            std::abs((p.x - p.y * 0.6f) - w * 0.7f) - 12);
        },
        white(0.08f));
    return c;
}

// A board cell before its letter shows.
Canvas block(const Land& land) {
    Canvas c(128, 128);
    P mid{64, 64};
    // The tile covers 4 to 124, and the shadow, 3 lower, ends at 127. That just fits the 128-pixel
    // canvas.
    c.fill([=](P p) { return sdRoundRect(p, {mid.x, mid.y + 3}, {60, 60}, 20); }, black(0.3f));
    c.fill(
        [=](P p) {
            return sdRoundRect(p, mid, {60, 60}, 20);
        },
        vgradient(4, 124, mix(land.accent, white(), 0.28f), mix(land.accent, black(), 0.1f)));
    c.fill([=](P p) { return std::max(sdRoundRect(p, mid, {54, 54}, 16), p.y - 40); }, white(0.14f));
    return c;
}

// The light tile a found letter sits on.
Canvas letterBlock(const Land& land) {
    Canvas c(128, 128);
    P mid{64, 64};
    c.fill([=](P p) { return sdRoundRect(p, {mid.x, mid.y + 3}, {60, 60}, 20); }, black(0.25f));
    c.fill([=](P p) { return sdRoundRect(p, mid, {60, 60}, 20); }, mix(land.accent, white(), 0.45f));
    // The light face is 5 pixels smaller on each side than the fill below, which shows as a rim in
    // the land's tint.
    c.fill([=](P p) { return sdRoundRect(p, mid, {55, 55}, 16); }, vgradient(8, 120, hex("#fffdf6"), hex("#f1e6d2")));
    return c;
}

}  // namespace

// Builds the sprites of each land and hands them to put one at a time, 12 per land and 60 in all.
// The names carry no file extension.
void landSprites(const Put& put) {
    for (int t = 0; t < 5; ++t) {
        // The table counts from 0 but names and seeds count from 1, so kLands[0] becomes bigBg/1.
        // The table must hold at least five lands.
        const Land& land = kLands[t];
        std::string n = std::to_string(t + 1);
        put(bigBg(land, t + 1), "bigBg/" + n);
        put(smallBg(land, t + 1), "smallBg/" + n);
        put(topBg(land), "topBg/" + n);
        put(commonBg(land), "commonBg/" + n);
        put(inputBg(land), "inputBg/" + n);
        // The index both names the card and selects its colour and icon in menuItem, so
        // menuItems/1_3 is the gem card of the first land.
        for (int i = 1; i <= 4; ++i) put(menuItem(land, i), "menuItems/" + n + "_" + std::to_string(i));
        put(store(land), "store/" + n);
        put(block(land), "block/" + n);
        put(letterBlock(land), "block/" + n + "_1");
    }
}

}  // namespace lollan::sprites

// The economy's pictures: the store's gems, prop icons, offer badges and carousel
// pictures, the VIP club's crown, cards and panel, the cash-out's coins, and the
// desktop's test payment sheet. Texts on them are the game's own labels in DejaVu,
// set by the scenes, not drawn here.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ArtSets.h"
#include "Palette.h"

namespace lollan::sprites {
namespace {

// Builds pictures by stacking fills on a canvas: a signed distance, negative inside the shape,
// says where to paint, and a colour or vertical gradient says with what. Later fills cover earlier
// ones, so a drawing goes from shadow through rim and body to highlights, and swapping two fills
// changes what is seen. Distances combine by arithmetic: min joins shapes, max keeps their
// overlap, and subtracting a number grows an outline by that many pixels. Helpers that take a
// canvas draw at a given place and size; functions that return one compose them, and
// economySprites names the results.
const Rgba kGemBlue = hex("#3fd4ff");
const Rgba kGold = hex("#f7c04a");
const Rgba kRoyal = hex("#3b1677");

// Scales the point so the ellipse becomes a unit circle, measures there and multiplies by the
// smaller radius. The sign and the zero line are right, but the distance comes out too small along
// the longer axis: with radii 40 and 14, a point 80 to the right of the centre gives (2 - 1) * 14
// = 14 where the true gap is 40. Neither radius may be zero.
float sdEllipse(P p, P c, float rx, float ry) {
    const float dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
    return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
}

// Takes the outline by value and shifts that copy, so the caller's points stay put and one outline
// can serve both a shape and its shadow.
std::vector<P> moved(std::vector<P> v, P by) {
    for (auto& p : v) p = {p.x + by.x, p.y + by.y};
    return v;
}

// A four-pointed sparkle.
void sparkle(Canvas& c, P at, float r, Rgba colour) {
    const std::vector<P> a{{at.x - r, at.y}, {at.x, at.y - r * 0.22f}, {at.x + r, at.y}, {at.x, at.y + r * 0.22f}};
    const std::vector<P> b{{at.x, at.y - r}, {at.x + r * 0.22f, at.y}, {at.x, at.y + r}, {at.x - r * 0.22f, at.y}};
    // Both blades go into one fill, joined by min. Two fills would paint the crossing twice, and a
    // translucent colour such as white(0.85f) would show a denser patch there.
    c.fill([=](P p) { return std::min(sdPolygon(p, a), sdPolygon(p, b)); }, colour);
}

// A brilliant-cut gem `s` wide, centred on `c`.
void gem(Canvas& cv, P c, float s, Rgba base) {
    // The gem is 0.8 * s tall and `c` lies a little above its middle. In singleGem, s = 62 at y =
    // 38 puts the top at 15.7 and the tip at 65.3, which leaves room for rim and shadow in 72
    // pixels.
    const float top = c.y - 0.36f * s, girdle = c.y - 0.08f * s, tip = c.y + 0.44f * s;
    const std::vector<P> outline{
        {c.x - 0.3f * s, top}, {c.x + 0.3f * s, top}, {c.x + 0.5f * s, girdle}, {c.x, tip}, {c.x - 0.5f * s, girdle}};
    const Rgba rim = mix(base, black(), 0.5f);
    cv.fill([=](P p) { return sdPolygon(p, moved(outline, {0, 0.04f * s})) - 0.03f * s; }, black(0.25f));
    cv.fill([=](P p) { return sdPolygon(p, outline) - 0.035f * s; }, rim);
    // Crown: left, table, right facets; pavilion: light left, dark right.
    const float t1 = c.x - 0.12f * s, t2 = c.x + 0.12f * s;
    // The six facets share corners: the top edge splits 0.12 * s either side of the centre, the
    // girdle at 0.2 * s, and the three lower facets meet at the tip. Move a shared corner in each
    // facet that uses it, or the dark rim colour shows through the gap.
    const std::vector<P> crownL{{c.x - 0.3f * s, top}, {t1, top}, {c.x - 0.2f * s, girdle}, {c.x - 0.5f * s, girdle}};
    const std::vector<P> table{{t1, top}, {t2, top}, {c.x + 0.2f * s, girdle}, {c.x - 0.2f * s, girdle}};
    const std::vector<P> crownR{{t2, top}, {c.x + 0.3f * s, top}, {c.x + 0.5f * s, girdle}, {c.x + 0.2f * s, girdle}};
    const std::vector<P> pavL{{c.x - 0.5f * s, girdle}, {c.x - 0.2f * s, girdle}, {c.x, tip}};
    const std::vector<P> pavM{{c.x - 0.2f * s, girdle}, {c.x + 0.2f * s, girdle}, {c.x, tip}};
    const std::vector<P> pavR{{c.x + 0.2f * s, girdle}, {c.x + 0.5f * s, girdle}, {c.x, tip}};
    cv.fill([=](P p) { return sdPolygon(p, crownL); }, mix(base, white(), 0.45f));
    cv.fill([=](P p) { return sdPolygon(p, table); }, mix(base, white(), 0.7f));
    cv.fill([=](P p) { return sdPolygon(p, crownR); }, mix(base, white(), 0.2f));
    cv.fill([=](P p) { return sdPolygon(p, pavL); }, vgradient(girdle, tip, mix(base, white(), 0.25f), base));
    cv.fill([=](P p) { return sdPolygon(p, pavM); }, vgradient(girdle, tip, base, mix(base, black(), 0.2f)));
    cv.fill([=](P p) { return sdPolygon(p, pavR); },
            vgradient(girdle, tip, mix(base, black(), 0.15f), mix(base, black(), 0.4f)));
    sparkle(cv, {c.x - 0.2f * s, top + 0.06f * s}, 0.14f * s, white(0.95f));
}

Canvas singleGem() {
    Canvas c(72, 72);
    gem(c, {36, 38}, 62, kGemBlue);
    return c;
}

// The three packs: a few gems, a heap, and a heap spilling out of a gold chest.
Canvas gemPack(int size) {
    Canvas c(150, 130);
    const P mid{75, 70};
    // The glow strengthens with the pack: 0.47, 0.59 and 0.71 for sizes 1 to 3. The branches below
    // treat a size other than 1 or 2 as the chest.
    c.glow(mid, 70, withAlpha(kGemBlue, 0.35f + 0.12f * size));
    if (size == 1) {
        gem(c, {52, 80}, 56, mix(kGemBlue, hex("#7f6bff"), 0.35f));
        gem(c, {88, 66}, 80, kGemBlue);
    } else if (size == 2) {
        gem(c, {40, 84}, 56, mix(kGemBlue, hex("#7f6bff"), 0.4f));
        gem(c, {110, 84}, 56, mix(kGemBlue, hex("#3fffb8"), 0.3f));
        gem(c, {75, 64}, 84, kGemBlue);
    } else {
        // The chest.
        c.fill([=](P p) { return sdRoundRect(p, {75, 100}, {60, 26}, 8); }, mix(kGold, black(), 0.45f));
        c.fill(
            [=](P p) {
                return sdRoundRect(p, {75, 99}, {56, 22}, 6);
            },
            vgradient(78, 122, kGold, mix(kGold, hex("#b06a10"), 0.6f)));
        c.fill([=](P p) { return sdRoundRect(p, {75, 96}, {8, 10}, 3); }, mix(kGold, black(), 0.5f));
        // The gems come after the chest so they lie over its upper edge at y = 74; this one's tip
        // reaches 72 + 0.44 * 48, about 93. Going from the sides inwards leaves the big gem in
        // front.
        gem(c, {32, 72}, 48, mix(kGemBlue, hex("#ff6bd6"), 0.35f));
        gem(c, {118, 72}, 48, mix(kGemBlue, hex("#3fffb8"), 0.3f));
        gem(c, {54, 60}, 56, mix(kGemBlue, hex("#7f6bff"), 0.4f));
        gem(c, {96, 58}, 56, kGemBlue);
        gem(c, {75, 46}, 72, mix(kGemBlue, white(), 0.1f));
        sparkle(c, {128, 30}, 12, white(0.9f));
    }
    sparkle(c, {24, 34}, 9, white(0.85f));
    return c;
}

// The time prop: a stopwatch.
void stopwatch(Canvas& c, P mid, float r) {
    c.fill(
        [=](P p) {
            return sdRoundRect(p, {mid.x, mid.y - r * 1.12f}, {r * 0.2f, r * 0.16f}, r * 0.06f);
        },
        mix(kGold, black(), 0.2f));
    c.fill([=](P p) { return sdCircle(p, {mid.x, mid.y + r * 0.06f}, r); }, black(0.25f));
    c.fill([=](P p) { return sdCircle(p, mid, r); },
           vgradient(mid.y - r, mid.y + r, kGold, mix(kGold, hex("#b06a10"), 0.7f)));
    c.fill([=](P p) { return sdCircle(p, mid, r * 0.8f); },
           vgradient(mid.y - r, mid.y + r, hex("#fffdf6"), hex("#f0e4cc")));
    for (int i = 0; i < 12; ++i) {
        // Angles run clockwise from twelve: y grows downwards, so minus cosine points up. At i =
        // 3, a quarter turn, the dot lands 0.66 * r to the right, at three o'clock.
        const float a = i * kPi / 6;
        const P o{mid.x + std::sin(a) * r * 0.66f, mid.y - std::cos(a) * r * 0.66f};
        c.fill([=](P p) { return sdCircle(p, o, r * (i % 3 == 0 ? 0.07f : 0.04f)); }, hex("#6b4a2a"));
    }
    c.fill([=](P p) { return sdSegment(p, mid, {mid.x, mid.y - r * 0.5f}, r * 0.06f); }, hex("#3b2a6e"));
    c.fill([=](P p) { return sdSegment(p, mid, {mid.x + r * 0.36f, mid.y + r * 0.12f}, r * 0.06f); }, hex("#ff3b57"));
    c.fill([=](P p) { return sdCircle(p, mid, r * 0.1f); }, hex("#3b2a6e"));
}

// The hint prop: a lit bulb.
void bulb(Canvas& c, P mid, float r) {
    c.glow(mid, r * 1.5f, hex("#fff2a8", 0.7f));
    const std::vector<P> neck{{mid.x - r * 0.5f, mid.y + r * 0.55f},
                              {mid.x + r * 0.5f, mid.y + r * 0.55f},
                              {mid.x + r * 0.32f, mid.y + r * 1.05f},
                              {mid.x - r * 0.32f, mid.y + r * 1.05f}};
    // Circle and neck form one distance so the gold rim can be the same outline grown by 0.08 * r.
    // The neck's upper corners, 0.5 * r out and 0.55 * r down, lie inside the circle, so the join
    // has no step.
    auto glass = [=](P p) { return std::min(sdCircle(p, mid, r), sdPolygon(p, neck)); };
    c.fill([=](P p) { return glass(p) - r * 0.08f; }, mix(kGold, black(), 0.4f));
    c.fill(glass, vgradient(mid.y - r, mid.y + r, hex("#fffbe0"), hex("#ffd23f")));
    c.fill([=](P p) { return sdCircle(p, {mid.x - r * 0.35f, mid.y - r * 0.35f}, r * 0.2f); }, white(0.8f));
    for (int i = 0; i < 3; ++i) {
        // The threads are 0.2 * r apart and 0.16 * r tall, which leaves a thin gap between them.
        // The lowest ends 1.64 * r below `mid`, and the caller has to leave that room.
        const float y = mid.y + r * (1.16f + 0.2f * i);
        c.fill(
            [=](P p) {
                return sdRoundRect(p, {mid.x, y}, {r * (0.36f - 0.04f * i), r * 0.08f}, r * 0.06f);
            },
            i % 2 ? hex("#8a8fa8") : hex("#c9cde0"));
    }
}

// The extra spin: a little prize wheel under its pointer.
void prizeWheel(Canvas& c, P mid, float r) {
    const Rgba slices[] = {hex("#ff3b57"), hex("#ffd23f"), hex("#2dc326"), hex("#5cc8ff"),
                           hex("#9b7bff"), hex("#ff8a3d"), hex("#f4aada"), hex("#3fd4ff")};
    c.fill([=](P p) { return sdCircle(p, {mid.x, mid.y + r * 0.07f}, r); }, black(0.25f));
    c.fill([=](P p) { return sdCircle(p, mid, r); }, white(0.95f));
    for (int i = 0; i < 8; ++i) {
        const float a0 = i * kPi / 4;
        c.fill(
            [=](P p) {
                // Measures the angle clockwise from the top by giving atan2 x first and then minus
                // y. The left half comes out negative, so a full turn is added: 60 degrees left of
                // the top is -60, becomes 300 and falls in slice 6, which spans 270 to 315.
                float a = std::atan2(p.x - mid.x, -(p.y - mid.y));
                if (a < 0) a += 2 * kPi;
                // A yes or no in the form of a distance, so max can combine it with the disc. The
                // range leaves out its end, so neighbouring slices do not both claim their common
                // border.
                const float inside = (a >= a0 && a < a0 + kPi / 4) ? -1.0f : 1.0f;
                return std::max(sdCircle(p, mid, r * 0.86f), inside);
            },
            slices[i]);
    }
    c.fill([=](P p) { return sdCircle(p, mid, r * 0.18f); }, white());
    c.fill([=](P p) { return sdCircle(p, mid, r * 0.1f); }, kGold);
    const std::vector<P> pointer{
        {mid.x - r * 0.2f, mid.y - r * 1.08f}, {mid.x + r * 0.2f, mid.y - r * 1.08f}, {mid.x, mid.y - r * 0.7f}};
    c.fill([=](P p) { return sdPolygon(p, pointer) - r * 0.04f; }, hex("#3b2a6e"));
    c.fill([=](P p) { return sdPolygon(p, pointer); }, hex("#ff3b57"));
}

Canvas propIcon(int which) {
    Canvas c(112, 112);
    // The centres differ because the drawings are lopsided: the bulb hangs far below its centre,
    // the stopwatch needs room above for its button. A number other than 0 or 1 gives the wheel.
    if (which == 0) stopwatch(c, {56, 60}, 40);
    else if (which == 1) bulb(c, {56, 44}, 30);
    else prizeWheel(c, {56, 60}, 42);
    return c;
}

// "Watch an ad": a play mark on a white disc.
Canvas adBadge() {
    Canvas c(56, 56);
    c.fill([](P p) { return sdCircle(p, {28, 30}, 25); }, black(0.25f));
    c.fill([](P p) { return sdCircle(p, {28, 28}, 25); }, white());
    // The triangle is centred by weight, not by its box: its corners average (21 + 21 + 42) / 3 =
    // 28, the middle of the disc, so the mark does not look shifted.
    const std::vector<P> tri{{21, 15}, {21, 41}, {42, 28}};
    c.fill([tri](P p) { return sdPolygon(p, tri) - 2; }, vgradient(12, 44, hex("#8a5cff"), hex("#4f20aa")));
    return c;
}

// Round buttons of the panels: back (an arrow) and close (a cross).
Canvas roundButton(bool close) {
    Canvas c(80, 80);
    const P mid{40, 40};
    const Rgba base = close ? magma().accent : dark().accent;
    c.fill([=](P p) { return sdCircle(p, {mid.x, mid.y + 3}, 36); }, black(0.3f));
    c.fill([=](P p) { return sdCircle(p, mid, 36); }, white(0.92f));
    c.fill([=](P p) { return sdCircle(p, mid, 31); },
           vgradient(9, 71, mix(base, white(), 0.3f), mix(base, black(), 0.15f)));
    c.fill([=](P p) { return std::max(sdCircle(p, mid, 31), p.y - 36); }, white(0.16f));
    if (close) {
        c.fill(
            [=](P p) {
                return std::min(sdSegment(p, {28, 28}, {52, 52}, 5.5f), sdSegment(p, {52, 28}, {28, 52}, 5.5f));
            },
            white());
    } else {
        c.fill(
            [=](P p) {
                return std::min(
                    sdSegment(p, {24, 40}, {54, 40}, 5.5f),
                    std::min(sdSegment(p, {24, 40}, {38, 26}, 5.5f), sdSegment(p, {24, 40}, {38, 54}, 5.5f)));
            },
            white());
    }
    return c;
}

// The "best value" ribbon, notched at both ends.
Canvas ribbon() {
    Canvas c(220, 56);
    // The notches are the points at x = 16 and x = 204, 12 in from the ends. The points must go
    // round the outline in order, or it crosses itself.
    const std::vector<P> band{{4, 6}, {216, 6}, {204, 28}, {216, 50}, {4, 50}, {16, 28}};
    c.fill([=](P p) { return sdPolygon(p, moved(band, {0, 3})); }, black(0.25f));
    c.fill([=](P p) { return sdPolygon(p, band); }, vgradient(6, 50, hex("#ff6b7f"), hex("#c8243d")));
    c.fill([=](P p) { return std::max(sdPolygon(p, band), p.y - 24); }, white(0.15f));
    return c;
}

// Draws the crown `s` wide around `at`, from 0.4 * s above to 0.3 * s below, with balls on the
// tips that stick out 0.06 * s further; at s = 150 the body is 150 by 105. The rim's width and the
// shadow's drop are fixed pixels, so they look heavier on a small crown.
void crownShape(Canvas& c, P at, float s) {
    const std::vector<P> shape{{at.x - 0.5f * s, at.y + 0.3f * s},   {at.x - 0.5f * s, at.y - 0.28f * s},
                               {at.x - 0.25f * s, at.y - 0.02f * s}, {at.x, at.y - 0.4f * s},
                               {at.x + 0.25f * s, at.y - 0.02f * s}, {at.x + 0.5f * s, at.y - 0.28f * s},
                               {at.x + 0.5f * s, at.y + 0.3f * s}};
    c.fill([=](P p) { return sdPolygon(p, moved(shape, {0, 5})) - 4; }, black(0.25f));
    c.fill([=](P p) { return sdPolygon(p, shape) - 5; }, mix(kGold, black(), 0.45f));
    c.fill([=](P p) { return sdPolygon(p, shape); },
           vgradient(at.y - 0.4f * s, at.y + 0.3f * s, hex("#fff0a8"), mix(kGold, hex("#b06a10"), 0.5f)));
    c.fill(
        [=](P p) {
            return sdRoundRect(p, {at.x, at.y + 0.24f * s}, {0.5f * s, 0.07f * s}, 0.03f * s);
        },
        mix(kGold, hex("#b06a10"), 0.7f));
    for (int i = -1; i <= 1; ++i)
        gem(c, {at.x + i * 0.3f * s, at.y + 0.1f * s}, 0.2f * s, i ? hex("#ff3b57") : kGemBlue);
    for (float x : {-0.5f, 0.0f, 0.5f}) {
        // Has to match the outline's peaks, 0.4 * s in the middle and 0.28 * s at the sides, or
        // the balls float off them. The comparison is exact because x comes straight from the
        // list.
        const P tip{at.x + x * s, at.y - (x == 0.0f ? 0.4f : 0.28f) * s};
        c.fill([=](P p) { return sdCircle(p, tip, 0.06f * s); }, hex("#fff6d0"));
    }
}

// The store's carousel pictures: a land's sky, a glow, and the offer's art on the right,
// room for the scene's words on the left.
Canvas carousel(int which) {
    Canvas c(560, 200);
    const float w = 560, h = 200;
    // Picks the land for the colours; the switch below picks the art by the same number. 4 has no
    // case of its own: it takes the last branch in both places, magma and the prize wheel, as
    // would a number out of range.
    const Land& land = which == 1 ? dark() : which == 2 ? rainbow() : which == 3 ? sweet() : magma();
    const Rgba top = which == 3 ? hex("#2f8f3a") : mix(land.accent, land.title, 0.3f);
    const Rgba bottom = which == 3 ? hex("#14501f") : mix(land.slider, black(), 0.25f);
    const P mid{w / 2, h / 2};
    c.fill([=](P p) { return sdRoundRect(p, mid, {w / 2 - 2, h / 2 - 2}, 28); }, vgradient(0, h, top, bottom));
    c.glow({w * 0.76f, h * 0.5f}, 150, withAlpha(which == 2 ? kGold : land.light, 0.4f));
    // The seed is fixed, so a rebuild gives the same dots, and it differs by picture. Adding a
    // draw or changing their order moves the dots after it.
    Lcg rng(unsigned(91 + which));
    for (int i = 0; i < 14; ++i) {
        const P at{rng.range(20, w - 20), rng.range(16, h - 16)};
        const float r = rng.range(1.4f, 2.8f);
        c.fill([=](P p) { return sdCircle(p, at, r); }, white(0.35f));
    }
    const P art{w * 0.77f, h * 0.52f};
    switch (which) {
        case 1:
            gem(c, {art.x - 62, art.y + 24}, 70, mix(kGemBlue, hex("#7f6bff"), 0.4f));
            gem(c, {art.x + 64, art.y + 24}, 70, mix(kGemBlue, hex("#3fffb8"), 0.3f));
            gem(c, art, 120, kGemBlue);
            break;
        case 2: crownShape(c, {art.x, art.y + 10}, 150); break;
        case 3:
            stopwatch(c, {art.x - 48, art.y + 6}, 52);
            bulb(c, {art.x + 62, art.y - 14}, 36);
            break;
        default: prizeWheel(c, {art.x, art.y + 8}, 78); break;
    }
    // A light rim keeps the picture inside the store's frame.
    c.fill([=](P p) { return std::abs(sdRoundRect(p, mid, {w / 2 - 3, h / 2 - 3}, 27)) - 1.5f; }, white(0.45f));
    return c;
}

Canvas vipCrown() {
    Canvas c(200, 150);
    c.glow({100, 80}, 90, withAlpha(kGold, 0.45f));
    crownShape(c, {100, 84}, 150);
    sparkle(c, {172, 30}, 12, white(0.9f));
    sparkle(c, {26, 44}, 9, white(0.8f));
    return c;
}

// A VIP pack's card: royal purple inside a gold frame, a lighter head for its days.
Canvas vipCard() {
    Canvas c(300, 320);
    const float w = 300, h = 320;
    const P mid{w / 2, h / 2};
    // The frame keeps 8 from the bottom but 6 from the sides, because the shadow sits 6 lower and
    // needs the room: it ends at 320 - 8 + 6 = 318.
    c.fill([=](P p) { return sdRoundRect(p, {mid.x, mid.y + 6}, {w / 2 - 6, h / 2 - 8}, 34); }, black(0.3f));
    c.fill(
        [=](P p) {
            return sdRoundRect(p, mid, {w / 2 - 6, h / 2 - 8}, 34);
        },
        vgradient(0, h, hex("#fff0a8"), mix(kGold, hex("#b06a10"), 0.6f)));
    c.fill(
        [=](P p) {
            // Inset by 7 both ways, with the corner radius also reduced by 7, from 34 to 27. That
            // keeps the gold frame equally wide round the corners.
            return sdRoundRect(p, mid, {w / 2 - 13, h / 2 - 15}, 27);
        },
        vgradient(15, h - 15, hex("#5a2aa6"), kRoyal));
    c.fill(
        [=](P p) {
            // The same inner shape cut off below y = 74, so the head follows the rounded corners.
            // The rule painted next is centred on that 74; move the two together.
            return std::max(sdRoundRect(p, mid, {w / 2 - 13, h / 2 - 15}, 27), p.y - 74);
        },
        withAlpha(kGold, 0.28f));
    c.fill([=](P p) { return std::max(std::abs(p.y - 74) - 1.5f, std::abs(p.x - mid.x) - (w / 2 - 24)); },
           withAlpha(kGold, 0.8f));
    return c;
}

// The VIP panel: the club's purple, gold rim and a glow behind the crown.
Canvas vipPanel() {
    Canvas c(680, 1160);
    const float w = 680, h = 1160;
    const P mid{w / 2, h / 2};
    c.fill([=](P p) { return sdRoundRect(p, {mid.x, mid.y + 10}, {w / 2 - 6, h / 2 - 12}, 56); }, black(0.35f));
    c.fill(
        [=](P p) {
            return sdRoundRect(p, mid, {w / 2 - 6, h / 2 - 12}, 56);
        },
        vgradient(0, h, hex("#fff0a8"), mix(kGold, hex("#b06a10"), 0.6f)));
    c.fill(
        [=](P p) {
            return sdRoundRect(p, mid, {w / 2 - 14, h / 2 - 20}, 48);
        },
        vgradient(20, h - 20, hex("#4a1f93"), hex("#1e0a45")));
    c.glow({w / 2, 150}, 330, withAlpha(kGold, 0.22f));
    Lcg rng(7);
    for (int i = 0; i < 40; ++i) {
        const P at{rng.range(40, w - 40), rng.range(40, h - 40)};
        const float r = rng.range(1.2f, 2.8f);
        c.fill([=](P p) { return sdCircle(p, at, r); }, white(0.25f));
    }
    return c;
}

// Cash: a banknote behind a stack of coins.
Canvas cashCoins() {
    Canvas c(180, 160);
    c.glow({90, 84}, 86, withAlpha(kGold, 0.35f));
    const P note{96, 62};
    c.fill([=](P p) { return sdRoundRect(p, {note.x, note.y + 4}, {64, 34}, 8); }, black(0.25f));
    c.fill([=](P p) { return sdRoundRect(p, note, {64, 34}, 8); }, hex("#1f7a3a"));
    c.fill([=](P p) { return sdRoundRect(p, note, {58, 28}, 5); }, vgradient(34, 90, hex("#7be08f"), hex("#3aa656")));
    c.fill([=](P p) { return sdCircle(p, note, 16); }, hex("#2a8f45"));
    c.fill([=](P p) { return sdCircle(p, note, 11); }, hex("#9af0ab"));
    for (int i = 3; i >= 0; --i) {
        const P at{62, 128 - i * 14.0f};
        c.fill([=](P p) { return sdEllipse(p, {at.x, at.y + 6}, 40, 14); }, mix(kGold, hex("#8a4a08"), 0.8f));
        c.fill([=](P p) { return sdEllipse(p, at, 40, 14); }, mix(kGold, hex("#b06a10"), 0.4f));
        c.fill([=](P p) { return sdEllipse(p, {at.x, at.y - 1}, 33, 10); }, hex("#ffe27a"));
    }
    sparkle(c, {150, 28}, 11, white(0.9f));
    return c;
}

// The desktop's test payment sheet: the test ad's night colours, its bars and tape.
Canvas paymentSheet() {
    Canvas c(620, 760);
    const float w = 620, h = 760;
    const P mid{w / 2, h / 2};
    const Land& land = magic();
    c.fill([=](P p) { return sdRoundRect(p, {mid.x, mid.y + 8}, {w / 2 - 6, h / 2 - 10}, 56); }, black(0.35f));
    c.fill([=](P p) { return sdRoundRect(p, mid, {w / 2 - 6, h / 2 - 10}, 56); }, mix(land.title, white(), 0.55f));
    c.fill(
        [=](P p) {
            return sdRoundRect(p, mid, {w / 2 - 16, h / 2 - 20}, 48);
        },
        vgradient(20, h - 20, mix(land.accent, land.title, 0.4f), mix(land.slider, black(), 0.2f)));
    c.glow({w / 2, h * 0.4f}, w * 0.55f, white(0.07f));
    testBars(c, 60, 120, w - 60, 168, 14);
    c.fill(
        [=](P p) {
            const float band = sdRoundRect(p, {w / 2, h - 70}, {w / 2 - 60, 20}, 10);
            // x + y is constant along a diagonal, so the remainder by 40 makes slanting stripes,
            // 20 painted and 20 bare along a row. On y = 690, x = 110 gives 800, remainder 0,
            // painted; x = 130 gives 820, remainder 20, bare.
            const float stripe = std::fmod(std::fabs(p.x + p.y), 40.0f) < 20.0f ? -1.0f : 1.0f;
            return std::max(band, stripe);
        },
        hex("#ffd23f", 0.85f), 16, h - 96, w - 16, h - 44);
    return c;
}

}  // namespace

// The loop counters serve twice, as the argument that picks the drawing and as the number in its
// name, so reordering the branches of gemPack or carousel changes which art appears under a name
// like shop/adv2.
void economySprites(const Put& put) {
    put(singleGem(), "shop/gem");
    for (int i = 1; i <= 3; ++i) put(gemPack(i), "shop/pack" + std::to_string(i));
    put(propIcon(0), "shop/clock");
    put(propIcon(1), "shop/hint");
    put(propIcon(2), "shop/wheel");
    put(adBadge(), "shop/ad");
    put(roundButton(false), "shop/back");
    put(roundButton(true), "shop/close");
    put(ribbon(), "shop/ribbon");
    for (int i = 1; i <= 4; ++i) put(carousel(i), "shop/adv" + std::to_string(i));
    put(vipCrown(), "vip/crown");
    put(vipCard(), "vip/card");
    put(vipPanel(), "vip/panel");
    put(cashCoins(), "cash/coins");
    put(paymentSheet(), "purchases/sheet");
}

}  // namespace lollan::sprites

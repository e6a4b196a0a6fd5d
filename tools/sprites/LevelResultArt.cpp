// The level result's pictures: the result stars and their empty sockets, the chapter
// progress track, the opened chapter box, the boss trophy; and the land unlock's: each
// land's emblem (its own scenery in a gold ring), its rays and banner, the padlock that
// springs open over it, and a sparkle. Labels are the scenes' texts, not drawn here.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ArtSets.h"
#include "Shapes.h"

namespace lollan::sprites {
namespace {

const Rgba kGoldLight = hex("#fff3a0");
const Rgba kGold = hex("#f5b82e");
const Rgba kGoldDeep = hex("#c27c12");

// Positive degrees turn a point clockwise on screen, as y grows downwards. Turning the sampled
// point before measuring a shape tilts that shape the other way, anticlockwise.
P rotate(P p, P c, float degrees) {
    const float a = degrees * kPi / 180.0f, s = std::sin(a), co = std::cos(a);
    const float x = p.x - c.x, y = p.y - c.y;
    return {c.x + x * co - y * s, c.y + x * s + y * co};
}

void sparkle(Canvas& c, P at, float r, Rgba col) {
    c.glow(at, r * 1.8f, withAlpha(col, 0.35f));
    c.fill([=](P p) { return sdStar(p, at, r, r * 0.25f, 4); }, col, at.x - r, at.y - r, at.x + r, at.y + r);
}

// A cut gem: bright crown, darker right pavilion.
void gem(Canvas& c, P at, float s, Rgba top, Rgba bottom) {
    // The corners go round the gem in order, since the polygon's edges join neighbours in the
    // list. The width is s; the height runs from 0.42 of s above the centre to 0.5 below.
    const std::vector<P> v{{at.x - s * 0.5f, at.y - s * 0.14f},
                           {at.x - s * 0.28f, at.y - s * 0.42f},
                           {at.x + s * 0.28f, at.y - s * 0.42f},
                           {at.x + s * 0.5f, at.y - s * 0.14f},
                           {at.x, at.y + s * 0.5f}};
    c.fill([=](P p) { return sdPolygon(p, v) - s * 0.05f; }, white(0.95f));
    c.fill([=](P p) { return sdPolygon(p, v); }, vgradient(at.y - s * 0.42f, at.y + s * 0.5f, top, bottom));
    c.fill(
        [=](P p) {
            return sdPolygon(p, {{at.x - s * 0.28f, at.y - s * 0.42f},
                                 {at.x + s * 0.28f, at.y - s * 0.42f},
                                 {at.x + s * 0.36f, at.y - s * 0.14f},
                                 {at.x - s * 0.36f, at.y - s * 0.14f}});
        },
        white(0.45f));
    // The shade covers the right half of the lower part only, from the middle line to the right
    // corner, so the gem seems lit from the left.
    c.fill(
        [=](P p) {
            return sdPolygon(p,
                             {{at.x, at.y - s * 0.14f}, {at.x + s * 0.5f, at.y - s * 0.14f}, {at.x, at.y + s * 0.5f}});
        },
        black(0.18f));
}

// ---- the result ----

Canvas resultStar(bool earned) {
    Canvas c(150, 150);
    const P at{75, 80};
    const float r = 64;
    // Growing a star by a few units rounds its points as well as enlarging it. The outline is
    // grown by 5 and the body by 3.
    const auto outline = [=](P p) { return sdStar(p, at, r, r * 0.5f) - 5; };
    const auto body = [=](P p) { return sdStar(p, at, r * 0.84f, r * 0.42f) - 3; };
    // The socket uses the same outline and body as the star, so an earned star laid over it at the
    // same place covers it.
    if (!earned) {
        // The socket a star will fill: sunk into the card.
        c.fill(outline, hex("#1a0b3a", 0.55f));
        c.fill(body, vgradient(at.y - r, at.y + r, hex("#2b1760", 0.9f), hex("#4d3196", 0.9f)));
        // The sign is turned round here, so the shade keeps what lies below y 44.8 and leaves the
        // top point lighter.
        c.fill([=](P p) { return std::max(body(p), -(p.y - at.y + r * 0.55f)); }, black(0.18f));
        return c;
    }
    c.glow(at, 74, hex("#fff2b0", 0.45f));
    // Measuring 5 units higher moves the shape 5 units lower, which makes the shadow without a
    // second star.
    c.fill([=](P p) { return outline({p.x, p.y - 5}); }, black(0.28f));
    c.fill(outline, vgradient(at.y - r, at.y + r, hex("#ffd86b"), kGoldDeep));
    c.fill(body, vgradient(at.y - r, at.y + r, kGoldLight, kGold));
    c.fill([=](P p) { return std::max(body(p), p.y - at.y + 2); }, white(0.3f));
    c.fill([=](P p) { return sdCircle(p, {at.x - 15, at.y - 26}, 7); }, white(0.75f));
    sparkle(c, {at.x + 34, at.y - 40}, 11, white());
    return c;
}

// The chapter's track: six steps of 84 units between x 20 and 524 (the fill's width).
Canvas barFrame() {
    Canvas c(544, 64);
    const P mid{272, 32};
    c.fill([=](P p) { return sdRoundRect(p, {mid.x, mid.y + 4}, {268, 28}, 28); }, black(0.3f));
    c.fill([=](P p) { return sdRoundRect(p, mid, {268, 28}, 28); }, vgradient(4, 60, hex("#fff6cf"), hex("#e0b25a")));
    // The trough runs from x 18 to 526, two units beyond the fill's range at either end, so a full
    // bar still shows a dark edge.
    c.fill([=](P p) { return sdRoundRect(p, mid, {254, 22}, 22); }, vgradient(10, 54, hex("#24104e"), hex("#45278a")));
    c.fill([=](P p) { return std::max(sdRoundRect(p, mid, {254, 22}, 22), p.y - 20); }, black(0.3f));
    // Only the five inner borders get a mark, at x 104, 188, 272, 356 and 440. The first and last
    // steps end at the rounded ends of the trough.
    for (int k = 1; k < 6; ++k) {
        const float x = 20 + 84.0f * k;
        c.fill([=](P p) { return sdSegment(p, {x, 17}, {x, 47}, 1.6f); }, white(0.22f));
    }
    return c;
}

// The chapter box opened: a gift box with its lid thrown back and diamonds spilling out.
Canvas openBox() {
    Canvas c(260, 240);
    c.glow({130, 104}, 126, hex("#fff2b0", 0.7f));
    for (int i = 0; i < 9; ++i) {
        // The nine rays go from minus 160 to minus 20 degrees in steps of 17.5, a fan opening
        // upwards. They start 40 units from the centre, where lid, gems and box later cover them.
        const float a = (-160 + i * 17.5f) * kPi / 180.0f;
        const P from{130 + std::cos(a) * 40, 120 + std::sin(a) * 40},
            to{130 + std::cos(a) * 118, 120 + std::sin(a) * 118};
        c.fill([=](P p) { return sdSegment(p, from, to, 5); }, hex("#fff6d0", 0.35f));
    }
    // The lid, thrown back behind the box.
    const auto lid = [](P p) { return sdRoundRect(rotate(p, {84, 86}, 24), {84, 86}, {66, 15}, 6); };
    c.fill([&](P p) { return lid(p) - 5; }, white(0.95f));
    c.fill(lid, vgradient(60, 112, hex("#ff9ccb"), hex("#c0508f")));
    c.fill(
        [&](P p) {
            // The strap is measured in the lid's own turned coordinates, so it tilts with the lid;
            // plain p.x would give an upright stripe.
            return std::max(lid(p), std::abs(rotate(p, {84, 86}, 24).x - 84) - 11);
        },
        vgradient(60, 112, hex("#ffe27a"), hex("#e09a12")));
    // Diamonds heaped in the opening.
    gem(c, {90, 98}, 52, hex("#bff6ff"), hex("#2a7fe0"));
    gem(c, {172, 92}, 58, hex("#ffd0f0"), hex("#d0348f"));
    gem(c, {196, 116}, 38, hex("#e6ffd0"), hex("#2f9a2a"));
    // The largest gem comes last and lies in front of the others.
    gem(c, {132, 68}, 70, hex("#d9fbff"), hex("#1f6fd1"));
    // The box.
    const auto box = [](P p) { return sdRoundRect(p, {130, 178}, {78, 50}, 8); };
    // The box follows the gems because it hides their lower points: the small one reaches down to
    // y 135, while the rim begins at y 119. Drawn earlier, the box would leave the gems floating
    // in front.
    c.fill([&](P p) { return box({p.x, p.y - 6}) - 5; }, black(0.25f));
    c.fill([&](P p) { return box(p) - 5; }, white(0.95f));
    c.fill(box, vgradient(128, 228, hex("#ff7ab8"), hex("#ba529d")));
    c.fill([&](P p) { return std::max(box(p), std::abs(p.x - 130) - 13); },
           vgradient(128, 228, hex("#ffe27a"), hex("#e09a12")));
    const auto rim = [](P p) { return sdRoundRect(p, {130, 132}, {88, 13}, 6); };
    c.fill([&](P p) { return rim(p) - 4; }, white(0.95f));
    c.fill(rim, vgradient(119, 145, hex("#ff9ccb"), hex("#d05a9c")));
    // The same centre line and half width of 13 as on the box let the ribbon run on unbroken over
    // the rim.
    c.fill([&](P p) { return std::max(rim(p), std::abs(p.x - 130) - 13); }, hex("#ffd24a"));
    c.fill([](P p) { return sdCircle(p, {84, 168}, 6); }, white(0.35f));
    sparkle(c, {44, 64}, 12, white());
    sparkle(c, {222, 58}, 9, white());
    sparkle(c, {206, 198}, 8, white(0.9f));
    return c;
}

// The boss's trophy: a gold cup with a star, under a small crown.
Canvas trophy() {
    Canvas c(280, 280);
    c.glow({140, 130}, 136, hex("#fff2b0", 0.6f));
    const auto cup = [](P p) {
        // This keeps the part of the circle above y 150; the last line of the function also
        // removes what is above y 78, so the bowl gets a flat top and bottom.
        const float bowl = std::max(sdCircle(p, {140, 92}, 78), p.y - 150.0f);
        const float rimTop = sdRoundRect(p, {140, 78}, {80, 10}, 6);
        const float stem = sdRoundRect(p, {140, 176}, {14, 28}, 4);
        const float foot = std::min(sdRoundRect(p, {140, 214}, {56, 12}, 6), sdRoundRect(p, {140, 238}, {74, 14}, 7));
        const float handles = std::min(sdRing(p, {62, 116}, 26, 9), sdRing(p, {218, 116}, 26, 9));
        // Joining all the parts into one shape gives shadow and border a single outer contour,
        // with no lines where stem, foot and handles meet.
        return std::min({std::max(bowl, 78.0f - p.y), rimTop, stem, foot, std::max(handles, p.y - 150.0f)});
    };
    c.fill([&](P p) { return cup({p.x, p.y - 6}) - 5; }, black(0.28f));
    c.fill([&](P p) { return cup(p) - 5; }, white(0.95f));
    c.fill(cup, vgradient(60, 252, hex("#fff0a8"), kGoldDeep));
    c.fill([&](P p) { return std::max(cup(p), std::abs(p.x - 96) - 12); }, white(0.3f));
    c.fill([](P p) { return sdCircle(p, {140, 118}, 30); }, vgradient(88, 148, hex("#ff8aa0"), hex("#a8312a")));
    c.fill([](P p) { return sdStar(p, {140, 120}, 20, 9) - 1; }, white());
    // The crown's base is at y 62 and its border reaches y 66, just above the cup's rim at y 68.
    const std::vector<P> crown{{104, 62}, {100, 28}, {122, 46}, {140, 20}, {158, 46}, {180, 28}, {176, 62}};
    c.fill([&](P p) { return sdPolygon(p, crown) - 4; }, white(0.95f));
    c.fill([&](P p) { return sdPolygon(p, crown); }, vgradient(20, 62, hex("#fff1a8"), kGold));
    for (const P at : {P{100, 28}, P{140, 20}, P{180, 28}})
        c.fill([=](P p) { return sdCircle(p, at, 6); }, hex("#ff3b57"));
    sparkle(c, {56, 52}, 13, white());
    sparkle(c, {232, 196}, 10, white());
    return c;
}

// ---- the land unlock ----

// A copy of `from` read by position, for painting one canvas into another.
Canvas::Paint sampled(const Canvas& from, float dx, float dy) {
    // The pixels are copied into shared storage, so the returned paint stays usable after `from`
    // is gone, and copies of the paint do not copy the picture again.
    auto px = std::make_shared<std::vector<unsigned char>>(from.rgba8());
    const int w = from.width(), h = from.height();
    return [px, w, h, dx, dy](P p) {
        // Positions are cut to the nearest lower pixel and clamped, so a point outside the picture
        // repeats its edge and does not read past the buffer.
        const int x = std::clamp(int(p.x - dx), 0, w - 1), y = std::clamp(int(p.y - dy), 0, h - 1);
        // Rows follow one another at four bytes per pixel. For w 360, the pixel (2, 1) starts at
        // byte (360 + 2) * 4 = 1448.
        const unsigned char* q = &(*px)[(std::size_t(y) * w + x) * 4];
        // The stored alpha is ignored and the result is opaque, so the source should be painted
        // all over.
        return Rgba{q[0] / 255.0f, q[1] / 255.0f, q[2] / 255.0f, 1.0f};
    };
}

// The land's emblem: its scenery seen through a gold ring.
Canvas emblem(const Land& land, int n) {
    // The picture is larger than the round window. With the offsets used below (10 and -32), the
    // window shows columns 22 to 338 and rows 60 to 376, all inside 360 by 460, so no edge pixels
    // are stretched.
    Canvas scene(360, 460);
    landScenery(scene, land, 0.6f, 3000u + unsigned(n));
    Canvas c(380, 380);
    const P mid{190, 186};
    c.fill([=](P p) { return sdCircle(p, {mid.x, mid.y + 8}, 178); }, black(0.35f));
    c.fill([=](P p) { return sdCircle(p, mid, 178); }, vgradient(8, 364, hex("#ffe89a"), kGoldDeep));
    c.fill([=](P p) { return sdCircle(p, mid, 164); }, white(0.9f));
    // The middle of the land's picture, where its horizon lies.
    c.fill([=](P p) { return sdCircle(p, mid, 158); }, sampled(scene, mid.x - 180, mid.y - 158 - 60));
    c.fill([=](P p) { return sdCircle(p, mid, 158); }, vgradient(mid.y - 158, mid.y, white(0.16f), white(0)));
    c.fill([=](P p) { return std::abs(sdCircle(p, mid, 158)) - 1.5f; }, withAlpha(land.slider, 0.6f));
    // Rivets round the ring.
    for (int i = 0; i < 12; ++i) {
        const float a = i * kPi / 6;
        // Radius 171 is midway between the ring's edges at 164 and 178.
        const P at{mid.x + std::cos(a) * 171, mid.y + std::sin(a) * 171};
        c.fill([=](P p) { return sdCircle(p, at, 4); }, hex("#fff6cf"), at.x - 5, at.y - 5, at.x + 5, at.y + 5);
    }
    return c;
}

Canvas rays(const Land& land) {
    Canvas c(720, 720);
    const P mid{360, 360};
    const Rgba light = mix(land.light, hex("#fff2b0"), 0.5f);
    c.fill(
        [mid](P p) {
            const float ang = std::atan2(p.y - mid.y, p.x - mid.x);
            // The cosine of nine times the angle gives nine beams 40 degrees apart, each about 17
            // degrees wide at the limit of 0.25. Between them the constant 1 counts as outside. An
            // whole number of beams is needed, or a broken one would show at the left, where atan2
            // jumps.
            return std::cos(ang * 9) > 0.25f ? sdCircle(p, mid, 356) : 1.0f;
        },
        [=](P p) {
            const float d = std::sqrt((p.x - mid.x) * (p.x - mid.x) + (p.y - mid.y) * (p.y - mid.y));
            // The light is strongest at the centre and falls evenly to nothing at 356, the radius
            // where the beams end.
            const float t = std::clamp(1 - d / 356, 0.0f, 1.0f);
            return withAlpha(light, 0.6f * t);
        });
    c.glow(mid, 250, withAlpha(mix(land.accent, white(), 0.6f), 0.6f));
    return c;
}

Canvas banner(const Land& land) {
    Canvas c(600, 150);
    const auto band = [](P p) { return sdPolygon(p, {{76, 26}, {524, 26}, {502, 108}, {98, 108}}); };
    const auto tails = [](P p) {
        return std::min(sdPolygon(p, {{14, 50}, {104, 50}, {104, 130}, {14, 130}, {40, 90}}),
                        sdPolygon(p, {{586, 50}, {496, 50}, {496, 130}, {586, 130}, {560, 90}}));
    };
    // Band and tails share one joined shadow; two translucent ones would look darker where they
    // overlap.
    c.fill([&](P p) { return std::min(band({p.x, p.y - 6}), tails({p.x, p.y - 6})) - 4; }, black(0.28f));
    // The tails come before the band, which covers their inner edges at x 104 and 496. Their lower
    // ends, from y 108 to 130, stay visible beneath it.
    c.fill(tails, vgradient(50, 130, mix(land.accent, black(), 0.3f), mix(land.slider, black(), 0.45f)));
    c.fill([&](P p) { return band(p) - 5; }, hex("#ffe27a"));
    c.fill(band, vgradient(26, 108, mix(land.accent, white(), 0.25f), mix(land.slider, black(), 0.1f)));
    c.fill([&](P p) { return std::max(band(p), p.y - 60); }, white(0.18f));
    return c;
}

Canvas lockBody() {
    Canvas c(200, 170);
    const auto body = [](P p) { return sdRoundRect(p, {100, 90}, {86, 66}, 22); };
    c.fill([&](P p) { return body({p.x, p.y - 6}) - 5; }, black(0.3f));
    c.fill([&](P p) { return body(p) - 5; }, white(0.95f));
    c.fill(body, vgradient(24, 156, hex("#ffe27a"), kGoldDeep));
    c.fill([&](P p) { return std::max(body(p), p.y - 70); }, white(0.2f));
    // The two grooves lie 32 units above and below the body's middle, clear of the keyhole between
    // them.
    for (float y : {58.0f, 122.0f})
        c.fill([=](P p) { return sdRoundRect(p, {100, y}, {78, 3}, 3); }, hex("#a0640e", 0.35f));
    c.fill(
        [](P p) {
            return std::min(sdCircle(p, {100, 82}, 15), sdRoundRect(p, {100, 104}, {7, 20}, 4));
        },
        hex("#5a3a0a"));
    return c;
}

// The shackle: an arch whose legs go down into the body.
Canvas lockShackle() {
    Canvas c(150, 140);
    const auto arch = [](P p) {
        const float ring = std::max(sdRing(p, {75, 64}, 48, 18), p.y - 64.0f);
        // The legs are centred at x 27 and 123, which is 48 either side of the arch's centre, and
        // are as wide as its band of 18. They start at y 62, two units above the arch's cut, so no
        // gap opens.
        const float legs = std::min(sdRoundRect(p, {27, 100}, {9, 38}, 4), sdRoundRect(p, {123, 100}, {9, 38}, 4));
        return std::min(ring, legs);
    };
    c.fill([&](P p) { return arch(p) - 3; }, hex("#7c8098"));
    c.fill(arch, vgradient(10, 138, hex("#f4f5fb"), hex("#a3a8c2")));
    // The two limits keep the shine on the upper left quarter of the arch.
    c.fill([](P p) { return std::max(sdRing(p, {75, 64}, 48, 5), std::max(p.y - 60.0f, p.x - 75.0f)); }, white(0.8f));
    return c;
}

Canvas spark() {
    Canvas c(64, 64);
    sparkle(c, {32, 32}, 28, white());
    return c;
}

}  // namespace

void levelResultSprites(const Put& put) {
    put(resultStar(true), "result/star");
    put(resultStar(false), "result/starSlot");
    put(barFrame(), "result/barFrame");
    put(openBox(), "result/box");
    put(trophy(), "result/trophy");
    // The names count from 1 while kLands counts from 0, so kLands[0] becomes unlock/land1. The
    // loop needs at least five entries in kLands.
    for (int t = 0; t < 5; ++t) {
        const std::string n = std::to_string(t + 1);
        put(emblem(kLands[t], t + 1), "unlock/land" + n);
        put(rays(kLands[t]), "unlock/rays" + n);
        put(banner(kLands[t]), "unlock/banner" + n);
    }
    put(lockBody(), "unlock/lockBody");
    put(lockShackle(), "unlock/lockShackle");
    put(spark(), "unlock/spark");
}

}  // namespace lollan::sprites

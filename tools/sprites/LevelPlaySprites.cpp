// The pictures of level play and the two maps: the level screen's icons (back, pause,
// heart, diamond, clock, the two props and their buy mark), the praise ribbons, the
// role figure's frames, the start banner and the time-out clock; the story map's
// medallions, lock, stars, arrows and path dots; free mode's level tiles and badges;
// the ad mark of ad buttons. Numbers and words on them are set by the scenes in
// DejaVu, not drawn here.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ArtSets.h"
#include "Palette.h"
#include "Shapes.h"

namespace lollan::sprites {
namespace {

const Rgba kCream = hex("#fff6dc");
const Rgba kGold = hex("#f2b632");
const Rgba kGoldDeep = hex("#c27c12");
const Rgba kInk = hex("#3b1670");

// A gold star with a darker rim and a light upper half.
void goldStar(Canvas& c, P at, float r) {
    // A shape here is a signed distance, negative inside, so std::min joins two shapes, std::max
    // keeps their overlap and subtracting a number grows the edge by that much. This first fill is
    // the shadow, set 6% of the radius lower; it must come before the star, which covers all but
    // its lower edge.
    c.fill([=](P p) { return sdStar(p, {at.x, at.y + r * 0.06f}, r, r * 0.48f); }, black(0.25f));
    c.fill([=](P p) { return sdStar(p, at, r, r * 0.48f); }, kGoldDeep);
    // At 82% of the size, this lighter star leaves the deep gold showing round it as the rim.
    c.fill([=](P p) { return sdStar(p, at, r * 0.82f, r * 0.4f); },
           vgradient(at.y - r, at.y + r, hex("#fff1a8"), kGold));
    // The second term is negative only above the star's middle (y grows downwards), so the white
    // veil stops at at.y.
    c.fill([=](P p) { return std::max(sdStar(p, at, r * 0.82f, r * 0.4f), p.y - at.y); }, white(0.25f));
}

// The inner radius is a quarter of the outer one, which makes the four points thin. The glow
// reaches 1.8 times r and goes down first, so the star stays crisp on top of it.
void sparkle(Canvas& c, P at, float r, Rgba col) {
    c.glow(at, r * 1.8f, withAlpha(col, 0.35f));
    // The last four numbers are the star's own bounding square; they must grow with the shape if
    // its radius or outline does.
    c.fill([=](P p) { return sdStar(p, at, r, r * 0.25f, 4); }, col, at.x - r, at.y - r, at.x + r, at.y + r);
}

// ------------------------------------------------------------------ level screen icons

Canvas backIcon() {
    Canvas c(88, 88);
    badge(c, dark().accent);
    c.fill(
        [](P p) {
            // Both strokes end at (30, 44), which joins them into one arrow head without a gap at
            // the tip.
            return std::min(sdSegment(p, {48, 26}, {30, 44}, 5.5f), sdSegment(p, {30, 44}, {48, 62}, 5.5f));
        },
        white());
    // The shaft starts two units right of the tip and is slightly thinner than the head, so it
    // does not blunt the point.
    c.fill([](P p) { return sdSegment(p, {32, 44}, {62, 44}, 5.0f); }, white());
    return c;
}

Canvas pauseIcon() {
    Canvas c(88, 88);
    badge(c, dark().accent);
    // The bars are centred 9 units either side of x 44, the middle of the canvas. With a half
    // width of 5.5 they cover 29.5 to 40.5 and 47.5 to 58.5, leaving a gap of 7.
    for (float x : {35.0f, 53.0f}) c.fill([=](P p) { return sdRoundRect(p, {x, 44}, {5.5f, 16}, 4); }, white());
    return c;
}

Canvas heartIcon() {
    Canvas c(64, 64);
    const P mid{32, 34};
    c.fill([=](P p) { return sdHeart(p, {mid.x, mid.y + 2}, 52); }, black(0.25f));
    // The same heart grown by 3 gives an even white border; the coloured heart that follows must
    // keep the same centre and size or the border turns lopsided.
    c.fill([=](P p) { return sdHeart(p, mid, 52) - 3; }, white(0.95f));
    c.fill([=](P p) { return sdHeart(p, mid, 52); },
           vgradient(10, 60, hex("#ff7a8c"), mix(magma().accent, black(), 0.2f)));
    c.fill([=](P p) { return sdCircle(p, {mid.x - 13, mid.y - 11}, 5); }, white(0.6f));
    return c;
}

// A cut gem: a crown of three facets over a pointed pavilion.
void gem(Canvas& c, P at, float s) {
    // All heights come from s, so the gem scales as a whole. In the diamond icon (s 56, centre 32)
    // the top is at about 13, the girdle at 27.5 and the tip at 57.8. The sides lie at x 4 and 60,
    // and the white border adds 2.8, which just fits the 64 wide canvas.
    const float w = s * 0.5f, top = at.y - s * 0.34f, girdle = at.y - s * 0.08f, tip = at.y + s * 0.46f;
    const std::vector<P> outline{
        {at.x - w * 0.55f, top}, {at.x + w * 0.55f, top}, {at.x + w, girdle}, {at.x, tip}, {at.x - w, girdle}};
    c.fill([=](P p) { return sdPolygon(p, outline) - s * 0.05f; }, white(0.95f));
    // The whole silhouette gets the darkest blue first; the facets that follow cover parts of it,
    // and what stays bare reads as the shaded right side of the pavilion.
    c.fill([=](P p) { return sdPolygon(p, outline); }, hex("#2f8fe0"));
    const std::vector<P> crown{
        {at.x - w * 0.55f, top}, {at.x + w * 0.55f, top}, {at.x + w, girdle}, {at.x - w, girdle}};
    c.fill([=](P p) { return sdPolygon(p, crown); }, hex("#7fd8ff"));
    // The table widens from 0.3 to 0.45 of w on its way down, inside the crown's 0.55 to 1, so
    // slanted crown facets remain on both sides.
    const std::vector<P> table{
        {at.x - w * 0.3f, top}, {at.x + w * 0.3f, top}, {at.x + w * 0.45f, girdle}, {at.x - w * 0.45f, girdle}};
    c.fill([=](P p) { return sdPolygon(p, table); }, hex("#c9f1ff"));
    // The lit left facet shares the outline's left corner and tip, which keeps it flush with the
    // edge.
    const std::vector<P> left{{at.x - w, girdle}, {at.x - w * 0.2f, girdle}, {at.x, tip}};
    c.fill([=](P p) { return sdPolygon(p, left); }, hex("#55b8f0"));
    c.fill([=](P p) { return sdCircle(p, {at.x - w * 0.35f, top + s * 0.08f}, s * 0.05f); }, white(0.9f));
}

Canvas diamondIcon() {
    Canvas c(64, 64);
    c.fill([](P p) { return sdCircle(p, {32, 36}, 24); }, black(0.12f));
    gem(c, {32, 32}, 56);
    return c;
}

Canvas clockIcon() {
    Canvas c(56, 56);
    const P mid{28, 31};
    // The knob spans y 2 to 10 and the case begins at y 9, so the case drawn next overlaps it by
    // one unit and the two whites merge.
    c.fill([=](P p) { return sdRoundRect(p, {mid.x, 6}, {6, 4}, 2); }, white());
    c.fill([=](P p) { return sdCircle(p, mid, 22); }, white());
    c.fill([=](P p) { return sdCircle(p, mid, 17); }, vgradient(12, 50, hex("#fff6dc"), hex("#ffe2a0")));
    c.fill(
        [=](P p) {
            // Both hands start at the centre and stay inside the face's radius of 17: one is 12
            // long, the other about 9.5.
            return std::min(sdSegment(p, mid, {mid.x, mid.y - 12}, 2.6f),
                            sdSegment(p, mid, {mid.x + 9, mid.y + 3}, 2.6f));
        },
        kInk);
    // The hub goes on last to hide where the hands meet.
    c.fill([=](P p) { return sdCircle(p, mid, 3); }, magma().accent);
    return c;
}

Canvas plusBadge() {
    Canvas c(40, 40);
    const P mid{20, 20};
    c.fill([=](P p) { return sdCircle(p, mid, 18); }, white());
    // Radius 15 inside 18 leaves a white ring 3 units wide, which keeps the green apart from
    // whatever lies behind.
    c.fill([=](P p) { return sdCircle(p, mid, 15); }, vgradient(5, 35, hex("#8fe84a"), hex("#3fae2a")));
    c.fill(
        [=](P p) {
            return std::min(sdSegment(p, {13, 20}, {27, 20}, 3), sdSegment(p, {20, 13}, {20, 27}, 3));
        },
        white());
    return c;
}

Canvas hourglass() {
    Canvas c(96, 96);
    const float cx = 48;
    c.glow({cx, 50}, 46, withAlpha(sweet().light, 0.25f));
    // Glass: two bulbs meeting at a narrow waist.
    auto glass = [=](P p) {
        // t is 0 at the waist (y 48) and 1 at the ends (y 18 and 78).
        const float t = std::abs(p.y - 48) / 30.0f;
        // The half width grows from 4 at the waist to 26 at the ends. Halfway, at y 63, t is 0.5
        // and the half width about 16.6. The power below 1 makes the bulbs swell quickly near the
        // waist, and the clamp stops them widening past the ends.
        const float half = 4 + 22 * std::pow(std::min(t, 1.0f), 0.8f);
        // The second term cuts the glass flat at y 18 and 78. The result has the right sign but is
        // not an exact distance on the curved sides, so large offsets would not give an even
        // border.
        return std::max(std::abs(p.x - cx) - half, std::abs(p.y - 48) - 30);
    };
    c.fill([=](P p) { return glass(p) - 3; }, white(0.95f));
    c.fill(glass, hex("#cdeeff"));
    // Sand: a pile below, the rest above, a thread between.
    c.fill([=](P p) { return std::max(glass(p) + 2, 62 - p.y + 0.5f * std::abs(p.x - cx)); }, kGold);
    // The upper sand fills y 30 to 40. Adding 2 to the glass shrinks it, so a clear strip is left
    // between sand and wall.
    c.fill([=](P p) { return std::max(glass(p) + 2, std::max(p.y - 40, 30 - p.y)); }, kGold);
    // The thread runs on to y 66, past the pile's peak at y 62, so it ends inside the pile and not
    // in the air.
    c.fill([=](P p) { return sdSegment(p, {cx, 44}, {cx, 66}, 1.6f); }, kGold);
    // The caps come after glass and sand because they hide the cut ends: they cover y 10 to 22 and
    // 74 to 86, while the glass with its border ends at 15 and 81.
    for (float y : {16.0f, 80.0f}) {
        c.fill([=](P p) { return sdRoundRect(p, {cx, y + 1.5f}, {32, 6}, 5); }, black(0.25f));
        c.fill(
            [=](P p) {
                return sdRoundRect(p, {cx, y}, {32, 6}, 5);
            },
            vgradient(y - 6, y + 6, hex("#ffd86b"), kGoldDeep));
    }
    return c;
}

Canvas lightBulb() {
    Canvas c(96, 96);
    const P bulb{48, 40};
    c.glow(bulb, 46, hex("#fff3a0", 0.55f));
    // The eight directions are 45 degrees apart and y grows downwards, so i 1, 2 and 3 point down
    // (sines 0.71, 1 and 0.71) and are skipped. Five rays remain: left, right and three upwards.
    for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4;
        const P from{bulb.x + 30 * std::cos(a), bulb.y + 30 * std::sin(a)};
        const P to{bulb.x + 40 * std::cos(a), bulb.y + 40 * std::sin(a)};
        if (std::sin(a) > 0.5f) continue;  // no rays into the screw base
        c.fill([=](P p) { return sdSegment(p, from, to, 2.4f); }, hex("#fff7c2"));
    }
    // The globe reaches down to y 62 and the neck starts at y 50, so they overlap into one
    // silhouette. Border and body both use this function, which keeps the border free of a seam at
    // the neck.
    auto glass = [=](P p) {
        return std::min(sdCircle(p, bulb, 22), sdRoundRect(p, {bulb.x, bulb.y + 20}, {11, 10}, 4));
    };
    c.fill([=](P p) { return glass(p) - 3; }, white(0.95f));
    c.fill(glass, vgradient(18, 66, hex("#fff9cf"), hex("#ffd23f")));
    c.fill([=](P p) { return sdCircle(p, {bulb.x - 8, bulb.y - 8}, 6); }, white(0.8f));
    c.fill(
        [=](P p) {
            return std::min(sdSegment(p, {43, 46}, {48, 54}, 1.8f), sdSegment(p, {48, 54}, {53, 46}, 1.8f));
        },
        hex("#e39a12"));
    // The rings sit at y 66, 72 and 78 and narrow from 11.5 to 9.5 in half width. Each is 5.2 high
    // in steps of 6, so a thin gap shows between them. They follow the glass because the first
    // covers the neck's lower end.
    for (int i = 0; i < 3; ++i) {
        const float y = 66 + i * 6.0f;
        c.fill(
            [=](P p) {
                return sdRoundRect(p, {bulb.x, y}, {11.5f - i, 2.6f}, 2.4f);
            },
            i % 2 ? hex("#8a8fa8") : hex("#c7cbe0"));
    }
    c.fill([=](P p) { return sdCircle(p, {bulb.x, 84}, 4); }, hex("#6b7088"));
    return c;
}

// The buy mark on an empty prop: a gem with a green plus.
Canvas buyMark() {
    Canvas c(96, 96);
    c.glow({48, 48}, 44, hex("#7fd8ff", 0.3f));
    // The gem sits up and left of the centre to make room for the plus at the lower right.
    gem(c, {44, 46}, 64);
    const P mid{68, 68};
    // The white disc overlaps the gem and must follow it; its 3 unit ring separates the green from
    // the blue. Its far edge is at 85, inside the 96 canvas.
    c.fill([=](P p) { return sdCircle(p, mid, 17); }, white());
    c.fill([=](P p) { return sdCircle(p, mid, 14); }, vgradient(54, 82, hex("#8fe84a"), hex("#3fae2a")));
    c.fill(
        [=](P p) {
            return std::min(sdSegment(p, {61, 68}, {75, 68}, 3), sdSegment(p, {68, 61}, {68, 75}, 3));
        },
        white());
    return c;
}

// ------------------------------------------------------------------ praise ribbons

// A ribbon band with folded tails and sparkles, the praise word set on it by the scene.
Canvas praiseRibbon(Rgba base, Rgba light, unsigned seed, int sparkles) {
    const float w = 460, h = 150;
    Canvas c{int(w), int(h)};
    // The band keeps clear of the canvas edges so that sparkles fit above and below it.
    const float top = 40, bottom = 112;
    const Rgba deep = mix(base, black(), 0.35f);
    for (int side : {-1, 1}) {
        const float x = side < 0 ? 34.0f : w - 34.0f;
        const float inner = side < 0 ? 92.0f : w - 92.0f;
        // For the left side x is 34 and inner 92: the tail runs out to x 60 and then to a point at
        // x 34, between y 56 and 128. It hangs 16 lower than the band, and its inner edge lies
        // under the band, which starts at x 66, so it looks folded behind.
        const std::vector<P> tail{{inner, top + 16},
                                  {x - side * 26, top + 16},
                                  {x, (top + bottom) / 2 + 16},
                                  {x - side * 26, bottom + 16},
                                  {inner, bottom + 16}};
        c.fill([tail](P p) { return sdPolygon(p, tail); }, deep);
    }
    c.fill(
        [=](P p) {
            return sdRoundRect(p, {w / 2, (top + bottom) / 2 + 5}, {w / 2 - 70, (bottom - top) / 2}, 18);
        },
        black(0.25f));
    c.fill(
        [=](P p) {
            // This white plate is 6 larger than the coloured face in both half sizes, which gives
            // an even border. The two must change together.
            return sdRoundRect(p, {w / 2, (top + bottom) / 2}, {w / 2 - 66, (bottom - top) / 2 + 4}, 20);
        },
        white(0.95f));
    c.fill(
        [=](P p) {
            return sdRoundRect(p, {w / 2, (top + bottom) / 2}, {w / 2 - 72, (bottom - top) / 2 - 2}, 16);
        },
        vgradient(top, bottom, light, base));
    c.fill(
        [=](P p) {
            // The gloss reuses the face's exact rectangle, cut off below y 64, so it cannot spill
            // over the white border.
            return std::max(sdRoundRect(p, {w / 2, (top + bottom) / 2}, {w / 2 - 72, (bottom - top) / 2 - 2}, 16),
                            p.y - (top + 24));
        },
        white(0.22f));
    // The seed fixes the scatter, so a ribbon comes out the same on every run. The draws are used
    // in order: one more or one fewer call in the loop moves every later sparkle.
    Lcg rng(seed);
    for (int i = 0; i < sparkles; ++i) {
        const bool above = i % 2 == 0;
        // Even sparkles go above the band and odd ones below it, so their centres stay off the
        // word. The braces draw x before y, an order that plain function arguments would not
        // guarantee.
        const P at{rng.range(70, w - 70), above ? rng.range(10, 34) : rng.range(122, 142)};
        sparkle(c, at, rng.range(6, 11), i % 3 == 0 ? hex("#fff3a0") : white());
    }
    return c;
}

// ------------------------------------------------------------------ the role figure

// The mascot: a letter tile with a face and little arms. `lift` raises it, `squash`
// flattens it (anticipation), `arms` from 0 (down) to 1 (up), `fade` its opacity.
struct Pose {
    // levelPlaySprites fills some poses by position, so the order matters: {0, 0.9f, 0, 1, 0}
    // means squash 0.9 and full opacity. The defaults are the figure at rest, and burst 0 means no
    // sparkles at all.
    float lift = 0, squash = 0, arms = 0, fade = 1, burst = 0;
};

// Canvas size and ground line are the same for every pose, so frames can replace one another
// without the figure shifting.
Canvas roleFrame(const Pose& pose) {
    const float w = 220, h = 240;
    Canvas c{int(w), int(h)};
    const float groundY = 214;
    // Squashing widens the tile as it flattens it. At squash 0.9 the 96 by 96 tile becomes about
    // 111.6 by 77.
    const float tileW = 96 * (1 + pose.squash * 0.18f), tileH = 96 * (1 - pose.squash * 0.22f);
    // The centre is worked out from the ground up, so the tile's foot stays at y 202 whatever the
    // squash, and a crouch sinks from the top. At rest the centre is at y 154, and a lift of 70
    // takes it to 84.
    const P mid{w / 2, groundY - tileH / 2 - 12 - pose.lift};
    // Each fill below multiplies its opacity by f; a new part that left it out would stay behind
    // while the figure fades.
    const float f = pose.fade;
    // Shadow on the ground, smaller as it rises.
    const float shadow = std::max(0.35f, 1 - pose.lift / 90);
    c.fill(
        [=](P p) {
            // At lift 45 the half width is halved from 40 to 20. From a lift of 58.5 on, the floor
            // of 0.35 holds it at 14, so the shadow never vanishes under a high jump.
            return sdRoundRect(p, {w / 2, groundY}, {40 * shadow, 7 * shadow}, 7 * shadow);
        },
        black(0.22f * f));
    if (pose.burst > 0) {
        // Starting again from the same seed gives a spark the same offsets in every frame, so it
        // flies outwards along one line and does not jump about.
        Lcg rng(11);
        for (int i = 0; i < 10; ++i) {
            // The ten sparks fan out evenly round straight up (minus 90 degrees), about 93 degrees
            // to either side, each nudged a little.
            const float a = -kPi / 2 + (i - 4.5f) * 0.36f + rng.range(-0.08f, 0.08f);
            const float r = 38 + pose.burst * 46 + rng.range(0, 8);
            const P at{mid.x + r * std::cos(a), mid.y + r * std::sin(a) * 0.9f};
            // As burst goes from 0 to 1 the sparks move 46 further out, shrink by 5 and fade to
            // 0.4 of the figure's opacity.
            sparkle(c, at, 5 + 5 * (1 - pose.burst) + rng.range(0, 3),
                    withAlpha(i % 2 ? hex("#fff3a0") : white(), f * (1 - pose.burst * 0.6f)));
        }
    }
    // Arms: from the sides, down or raised in a cheer.
    for (int side : {-1, 1}) {
        // The shoulder is at 0.46 of the width, just inside the tile's edge at 0.5. The tile is
        // painted after the arms and so hides where they begin.
        const P shoulder{mid.x + side * tileW * 0.46f, mid.y + 4};
        // Hanging out and down at rest, raised out and up in a cheer (y grows downwards).
        const float a = (70.0f - 120.0f * pose.arms) * kPi / 180.0f;
        // Only x is mirrored by side. With arms 0 the angle is 70 degrees and the hand hangs about
        // 10 out and 28 down; with arms 1 it is minus 50 degrees, about 19 out and 23 up.
        const P h2{shoulder.x + side * 30 * std::cos(a), shoulder.y + 30 * std::sin(a)};
        c.fill([=](P p) { return sdSegment(p, shoulder, h2, 6.5f); }, withAlpha(hex("#e0a440"), f));
        c.fill([=](P p) { return sdCircle(p, h2, 8); }, withAlpha(kCream, f));
    }
    c.fill([=](P p) { return sdRoundRect(p, {mid.x, mid.y + 5}, {tileW / 2, tileH / 2}, 20); }, black(0.3f * f));
    c.fill([=](P p) { return sdRoundRect(p, mid, {tileW / 2, tileH / 2}, 20); }, withAlpha(hex("#c98a2a"), f));
    c.fill(
        [=](P p) {
            // The face is raised by 3 and is 6 smaller in half height, so the darker edge shows 3
            // at the top but 9 at the bottom and gives the tile its thickness.
            return sdRoundRect(p, {mid.x, mid.y - 3}, {tileW / 2 - 4, tileH / 2 - 6}, 17);
        },
        [=](P p) {
            // The mix runs from 0 at the tile's top to 1 at its foot, following the squashed
            // height, and the fade is applied to the mixed colour.
            return withAlpha(
                mix(hex("#fffaf0"), hex("#ffe7a6"), std::clamp((p.y - mid.y + tileH / 2) / tileH, 0.0f, 1.0f)), f);
        });
    // The face: eyes closed in a grin when cheering, round when not.
    const float eyeY = mid.y - tileH * 0.12f;
    for (int side : {-1, 1}) {
        const P eye{mid.x + side * tileW * 0.2f, eyeY};
        // The eyes switch in one step and are not blended. In the jump frames arms is 0.4 at frame
        // 2 and 0.6 at frame 3, so the grin starts at frame 3.
        if (pose.arms > 0.5f) {
            c.fill(
                [=](P p) {
                    return std::min(sdSegment(p, {eye.x - 7, eye.y + 3}, {eye.x, eye.y - 4}, 2.6f),
                                    sdSegment(p, {eye.x, eye.y - 4}, {eye.x + 7, eye.y + 3}, 2.6f));
                },
                withAlpha(kInk, f));
        } else {
            c.fill([=](P p) { return sdCircle(p, eye, 6.5f); }, withAlpha(kInk, f));
            c.fill([=](P p) { return sdCircle(p, {eye.x - 2, eye.y - 2}, 2.2f); }, white(f));
        }
        c.fill(
            [=](P p) {
                return sdCircle(p, {mid.x + side * tileW * 0.32f, eyeY + 14}, 6);
            },
            withAlpha(hex("#ff9bb0"), 0.7f * f));
    }
    const float open = 4 + pose.arms * 8;
    c.fill(
        [=](P p) {
            // The mouth is the lowest slice of a circle of radius 12, and `open` is the depth of
            // the slice: 4 at rest gives a thin smile, 12 in a full cheer gives the whole lower
            // half.
            return std::max(sdCircle(p, {mid.x, eyeY + 14}, 12), eyeY + 14 - p.y + (12 - open));
        },
        withAlpha(hex("#8a2d7d"), f));
    return c;
}

// ------------------------------------------------------------------ banners and panels

Canvas startBanner() {
    const float w = 680, h = 240;
    Canvas c{int(w), int(h)};
    const Land& land = dark();
    const P mid{w / 2, h / 2};
    for (int side : {-1, 1}) {
        const float x = side < 0 ? 20.0f : w - 20.0f, inner = side < 0 ? 110.0f : w - 110.0f;
        // Here the middle point turns inwards, for the left side from x 20 to 48, which gives a
        // notched tail. The inner edge at x 110 is covered by the gold plate, which starts at x
        // 76.
        const std::vector<P> tail{{inner, 92}, {x, 92}, {x + side * -28, 142}, {x, 192}, {inner, 192}};
        c.fill([tail](P p) { return sdPolygon(p, tail); }, mix(land.accent, black(), 0.35f));
    }
    c.fill([=](P p) { return sdRoundRect(p, {mid.x, mid.y + 8}, {w / 2 - 78, 84}, 34); }, black(0.3f));
    // The gold plate is 12 larger than the purple face in both half sizes, and that difference is
    // the frame.
    c.fill([=](P p) { return sdRoundRect(p, mid, {w / 2 - 76, 86}, 36); }, kGold);
    c.fill(
        [=](P p) {
            return sdRoundRect(p, mid, {w / 2 - 88, 74}, 28);
        },
        vgradient(mid.y - 74, mid.y + 74, hex("#6a3fd0"), land.accent));
    c.fill([=](P p) { return std::max(sdRoundRect(p, mid, {w / 2 - 88, 74}, 28), p.y - mid.y + 20); }, white(0.12f));
    for (float x : {150.0f, 530.0f}) goldStar(c, {x, 34}, 20);
    // The middle star is drawn after the frame so it sits on its upper edge. With centre 26 and
    // radius 26 its point touches y 0, so a larger one would be cut off.
    goldStar(c, {w / 2, 26}, 26);
    return c;
}

Canvas timeUpClock() {
    const float s = 240;
    Canvas c{int(s), int(s)};
    const P mid{s / 2, s / 2 + 10};
    c.glow(mid, 118, hex("#ff8a6b", 0.35f));
    // Bells and feet are painted before the case, which covers their inner parts. A foot starts
    // about 72 from the centre, inside the case's radius of 84, and ends about 111 out.
    for (int side : {-1, 1}) {
        const P bell{mid.x + side * 62, mid.y - 78};
        c.fill([=](P p) { return sdCircle(p, bell, 26); }, white());
        c.fill([=](P p) { return sdCircle(p, bell, 21); },
               vgradient(bell.y - 21, bell.y + 21, hex("#ffd86b"), kGoldDeep));
        c.fill(
            [=](P p) {
                return sdSegment(p, {mid.x + side * 40, mid.y + 60}, {mid.x + side * 62, mid.y + 92}, 7);
            },
            hex("#8a2d3a"));
    }
    c.fill([=](P p) { return sdCircle(p, {mid.x, mid.y + 6}, 84); }, black(0.3f));
    c.fill([=](P p) { return sdCircle(p, mid, 84); }, white());
    c.fill([=](P p) { return sdCircle(p, mid, 76); },
           vgradient(mid.y - 76, mid.y + 76, hex("#ff7a6b"), mix(magma().accent, black(), 0.25f)));
    c.fill([=](P p) { return sdCircle(p, mid, 62); },
           vgradient(mid.y - 62, mid.y + 62, hex("#fffaf0"), hex("#ffe7c2")));
    // The marks are 30 degrees apart starting at the right; those with i 0, 3, 6 and 9 are thicker
    // and fall on the quarters. They end at radius 56, short of the dial's edge at 62.
    for (int i = 0; i < 12; ++i) {
        const float a = i * kPi / 6;
        const P from{mid.x + 50 * std::cos(a), mid.y + 50 * std::sin(a)};
        const P to{mid.x + 56 * std::cos(a), mid.y + 56 * std::sin(a)};
        c.fill([=](P p) { return sdSegment(p, from, to, i % 3 == 0 ? 3.0f : 1.8f); }, kInk);
    }
    c.fill(
        [=](P p) {
            // Both hands point almost straight up, the shorter one leaning 2 units left so that it
            // does not vanish behind the longer.
            return std::min(sdSegment(p, mid, {mid.x, mid.y - 44}, 5), sdSegment(p, mid, {mid.x - 2, mid.y - 30}, 5));
        },
        kInk);
    c.fill([=](P p) { return sdCircle(p, mid, 7); }, magma().accent);
    return c;
}

Canvas adMark() {
    Canvas c(52, 52);
    c.fill([](P p) { return sdRoundRect(p, {26, 28}, {22, 17}, 7); }, black(0.25f));
    c.fill([](P p) { return sdRoundRect(p, {26, 26}, {22, 17}, 7); }, white());
    c.fill(
        [](P p) {
            return sdRoundRect(p, {26, 26}, {18, 13}, 5);
        },
        vgradient(13, 39, hex("#ff8a5b"), magma().accent));
    const std::vector<P> tri{{21, 17}, {21, 35}, {35, 26}};
    // Growing the triangle by 1.5 softens its corners. Its centre of weight is near x 25.7, so it
    // looks centred on the plate at 26.
    c.fill([tri](P p) { return sdPolygon(p, tri) - 1.5f; }, white());
    return c;
}

// ------------------------------------------------------------------ story map

// A round medallion: gold ring round an inner face of `inner` colours.
void medallion(Canvas& c, float r, Rgba top, Rgba bottom, Rgba ring, Rgba ringDeep) {
    const float s = float(c.width());
    // The centre is measured from the bottom, with 10 units left for the shadow. On the 250 high
    // special node with r 100 it is at y 140, and the free 40 units on top hold the crown or book.
    const P mid{s / 2, float(c.height()) - r - 10};
    c.fill([=](P p) { return sdCircle(p, {mid.x, mid.y + 7}, r); }, black(0.3f));
    c.fill([=](P p) { return sdCircle(p, mid, r); }, vgradient(mid.y - r, mid.y + r, ring, ringDeep));
    // The white disc shows only between r - 12 and r - 16, as a thin ring between metal and face.
    c.fill([=](P p) { return sdCircle(p, mid, r - 12); }, white(0.85f));
    c.fill([=](P p) { return sdCircle(p, mid, r - 16); }, vgradient(mid.y - r, mid.y + r, top, bottom));
    c.fill([=](P p) { return std::max(sdCircle(p, mid, r - 16), p.y - mid.y + r * 0.3f); }, white(0.1f));
}

Canvas chapterNode() {
    Canvas c(190, 190);
    medallion(c, 84, hex("#fffaf0"), hex("#ffe2a0"), hex("#ffd86b"), kGoldDeep);
    return c;
}

// Canvas and radius match chapterNode, so one picture can stand in for the other without moving.
Canvas lockedNode() {
    Canvas c(190, 190);
    medallion(c, 84, hex("#8e86b8"), hex("#4d4577"), hex("#b9b3d6"), hex("#6d6799"));
    return c;
}

Canvas specialNode(Rgba top, Rgba bottom, bool crown) {
    Canvas c(240, 250);
    medallion(c, 100, top, bottom, hex("#ffd86b"), kGoldDeep);
    const float cx = 120;
    if (crown) {
        // The crown's base at y 62 lies over the medallion, whose top is at y 40, so it seems to
        // rest on the rim.
        const std::vector<P> shape{{cx - 48, 62}, {cx - 54, 16}, {cx - 26, 40}, {cx, 8},
                                   {cx + 26, 40}, {cx + 54, 16}, {cx + 48, 62}};
        c.fill([shape](P p) { return sdPolygon(p, shape) - 3; }, white());
        c.fill([shape](P p) { return sdPolygon(p, shape); }, vgradient(8, 62, hex("#fff1a8"), kGold));
        // The jewels sit on the crown's three peaks, the middle one at y 8 and the outer two at y
        // 16. Comparing x with cx is exact here because the list holds cx itself.
        for (float x : {cx - 54, cx, cx + 54})
            c.fill([=](P p) { return sdCircle(p, {x, x == cx ? 8.0f : 16.0f}, 7); }, magma().accent);
    } else {
        // An open book.
        for (int side : {-1, 1}) {
            // Both pages share the spine at x 120 and rise by 12 at the outer top corner, so the
            // book looks spread open.
            const std::vector<P> page{{cx, 30}, {cx + side * 52, 18}, {cx + side * 52, 58}, {cx, 68}};
            c.fill([page](P p) { return sdPolygon(p, page) - 3; }, white());
            c.fill([page](P p) { return sdPolygon(p, page); }, hex("#fff6dc"));
            for (int l = 0; l < 3; ++l) {
                const float y = 34 + l * 9.0f;
                c.fill(
                    [=](P p) {
                        // The lines rise 7 over 32 units, close to the slope of the page's upper
                        // edge.
                        return sdSegment(p, {cx + side * 10, y + 2}, {cx + side * 42, y - 5}, 1.5f);
                    },
                    hex("#c9a86b"));
            }
        }
        c.fill([=](P p) { return sdSegment(p, {cx, 30}, {cx, 68}, 2.5f); }, kGoldDeep);
    }
    return c;
}

Canvas padlock() {
    Canvas c(80, 92);
    // Adding 100 below y 40 pushes the ring's lower half outside the shape and leaves an arch. The
    // cut ends are hidden because the body, painted later, begins at y 38.
    c.fill([](P p) { return sdRing(p, {40, 36}, 20, 9) + (p.y > 40 ? 100.0f : 0.0f); }, hex("#c7cbe0"));
    c.fill([](P p) { return std::max(sdRing(p, {40, 36}, 20, 5), p.y - 40); }, hex("#f4f5fb"));
    c.fill([](P p) { return sdRoundRect(p, {40, 64}, {30, 24}, 9); }, black(0.25f));
    c.fill([](P p) { return sdRoundRect(p, {40, 62}, {30, 24}, 9); }, vgradient(38, 86, hex("#ffd86b"), kGoldDeep));
    c.fill([](P p) { return std::min(sdCircle(p, {40, 58}, 6), sdSegment(p, {40, 60}, {40, 72}, 3)); }, hex("#5a3a0a"));
    return c;
}

Canvas mapStar() {
    Canvas c(56, 56);
    goldStar(c, {28, 29}, 25);
    return c;
}

Canvas arrow(int side) {
    Canvas c(60, 60);
    c.fill([](P p) { return sdCircle(p, {30, 32}, 26); }, black(0.25f));
    c.fill([](P p) { return sdCircle(p, {30, 30}, 26); }, white());
    c.fill([](P p) { return sdCircle(p, {30, 30}, 22); }, vgradient(8, 52, hex("#8a5ce6"), dark().accent));
    // side -1 puts the tip at x 24 and the open ends at x 36; side 1 swaps them. One drawing thus
    // serves both directions.
    const float x0 = 30 + side * 6, x1 = 30 - side * 6;
    c.fill(
        [=](P p) {
            return std::min(sdSegment(p, {x1, 19}, {x0, 30}, 4), sdSegment(p, {x0, 30}, {x1, 41}, 4));
        },
        white());
    return c;
}

Canvas pathDot() {
    Canvas c(28, 28);
    c.glow({14, 14}, 14, white(0.5f));
    c.fill([](P p) { return sdCircle(p, {14, 14}, 6.5f); }, white(0.95f));
    return c;
}

// ------------------------------------------------------------------ free mode

Canvas levelTile(bool open) {
    Canvas c(128, 128);
    const P mid{64, 62};
    c.fill([=](P p) { return sdRoundRect(p, {mid.x, mid.y + 6}, {56, 54}, 24); }, black(0.28f));
    // Open and locked tiles differ in colour only, so the shapes line up when one replaces the
    // other.
    c.fill([=](P p) { return sdRoundRect(p, mid, {56, 54}, 24); }, open ? hex("#ffd86b") : hex("#9c95c4"));
    c.fill(
        [=](P p) {
            // Raised by 2 and 6 smaller all round, the face leaves a rim of 4 at the top and 8 at
            // the bottom, which looks like depth.
            return sdRoundRect(p, {mid.x, mid.y - 2}, {50, 48}, 20);
        },
        open ? vgradient(12, 112, hex("#fffaf0"), hex("#ffe7a6")) : vgradient(12, 112, hex("#857db3"), hex("#5b5388")));
    c.fill([=](P p) { return std::max(sdRoundRect(p, {mid.x, mid.y - 2}, {50, 48}, 20), p.y - 40); }, white(0.18f));
    return c;
}

Canvas crownBadge() {
    Canvas c(80, 80);
    badge(c, kGoldDeep);
    const std::vector<P> shape{{20, 54}, {16, 26}, {30, 38}, {40, 20}, {50, 38}, {64, 26}, {60, 54}};
    c.fill([shape](P p) { return sdPolygon(p, shape); }, white());
    return c;
}

Canvas checkBadge() {
    Canvas c(80, 80);
    badge(c, sweet().accent);
    c.fill(
        [](P p) {
            // The strokes share the point (35, 53), so the tick has no break at its corner.
            return std::min(sdSegment(p, {23, 41}, {35, 53}, 6), sdSegment(p, {35, 53}, {58, 28}, 6));
        },
        white());
    return c;
}

}  // namespace

void levelPlaySprites(const Put& put) {
    put(backIcon(), "hud/back");
    put(pauseIcon(), "hud/pause");
    put(heartIcon(), "hud/heart");
    put(diamondIcon(), "hud/diamond");
    put(clockIcon(), "hud/clock");
    put(plusBadge(), "hud/plus");
    put(hourglass(), "props/time");
    put(lightBulb(), "props/hint");
    put(buyMark(), "props/buy");

    struct Praise {
        const char* name;
        Rgba base, light;
        unsigned seed;
        int sparkles;
    };
    // The number of sparkles rises with the praise, from 4 to 9, and each ribbon has its own seed,
    // so the scatters differ.
    const Praise praise[] = {
        {"good", sweet().accent, hex("#8fe84a"), 3, 4},
        {"great", magic().title, hex("#7fc4ff"), 5, 5},
        {"perfect", dark().accent, hex("#a37bff"), 7, 6},
        {"unbelievable", magma().accent, hex("#ff9b6b"), 9, 7},
        {"inconceivable", rainbow().slider, hex("#ffb3e6"), 13, 9},
    };
    for (const Praise& p : praise)
        put(praiseRibbon(p.base, p.light, p.seed, p.sparkles), std::string("praise/") + p.name);

    // The role figure: crouched first (held half a second), then a jump and cheer with a
    // burst of sparkles, fading as it lands; at rest it stands plainly.
    put(roleFrame({0, 0.9f, 0, 1, 0}), "role/first");
    put(roleFrame({0, 0, 0, 1, 0}), "role/rest");
    const int frames = 16;
    for (int k = 0; k < frames; ++k) {
        // Dividing by frames - 1 makes t reach both 0 and 1: frame 0 gives 0 and frame 15 gives 1.
        const float t = float(k) / float(frames - 1);
        Pose pose;
        // The jump is half a sine wave squeezed into the first 80% of the time: the peak of 70
        // comes at t 0.4 (frame 6), and the landing at t 0.8 (frame 12). The min keeps the figure
        // on the ground afterwards.
        pose.lift = 70 * std::sin(std::min(t * 1.25f, 1.0f) * kPi);
        // Frame 0 has the same pose as role/first, so the held crouch passes into the jump without
        // a jolt.
        pose.squash = k == 0 ? 0.9f : (k == 1 ? 0.3f : 0);
        pose.arms = std::clamp(t * 3.0f, 0.0f, 1.0f);
        // The sparks start after frame 3, when the figure is already rising, and are fully spread
        // by frame 14.
        pose.burst = std::clamp((t - 0.2f) * 1.4f, 0.0f, 1.0f);
        // The opacity is full up to frame 11, about 0.82 at frame 12 and 0.1 in the last frame.
        pose.fade = t < 0.75f ? 1.0f : 1.0f - (t - 0.75f) * 3.6f;
        put(roleFrame(pose), "role/" + std::to_string(k));
    }

    put(startBanner(), "start/banner");
    put(timeUpClock(), "gameover/clock");
    put(adMark(), "ads/mark");

    put(chapterNode(), "map/node");
    put(lockedNode(), "map/nodeLocked");
    put(specialNode(hex("#8ee6e0"), hex("#2f8f9a"), false), "map/story");
    put(specialNode(hex("#ff9b8c"), hex("#9a1f3a"), true), "map/boss");
    put(padlock(), "map/lock");
    put(mapStar(), "map/star");
    put(arrow(-1), "map/left");
    put(arrow(1), "map/right");
    put(pathDot(), "map/dot");

    put(levelTile(true), "free/tile");
    put(levelTile(false), "free/tileLocked");
    put(crownBadge(), "free/crown");
    put(checkBadge(), "free/check");
}

}  // namespace lollan::sprites

// The rewards' pictures: the gift icons (diamond, time prop, hint prop, level skip, cash,
// gift box), the reward cards, ribbon, glow and buttons, the sign-in track (day slots,
// the signed marks, the marker figure) and the prize wheel (face of eight slices,
// pointer, hub). Labels are the scenes' texts in DejaVu, not drawn here.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ArtSets.h"
#include "Palette.h"

namespace lollan::sprites {
namespace {

// Turns p about c; with y growing downwards, positive degrees run clockwise on screen, so a point
// straight above c turned by 90 lands to its right. Shapes here are turned by rotating the sample
// point instead, which makes the drawn shape lean the opposite way.
P rotate(P p, P c, float degrees) {
    const float a = degrees * kPi / 180.0f, s = std::sin(a), co = std::cos(a);
    const float x = p.x - c.x, y = p.y - c.y;
    return {c.x + x * co - y * s, c.y + x * s + y * co};
}

// A shape with a soft drop shadow and a light outline, then its own paint.
void outlined(Canvas& c, const Canvas::Sdf& sdf, const Canvas::Paint& paint, float rim = 5,
              Rgba rimColour = white(0.95f)) {
    // Distances are negative inside a shape, so subtracting rim grows it by that many pixels.
    // Sampling 5 pixels higher shifts the shadow 5 down. The three fills must stay in this order,
    // since each covers the middle of the one before and leaves only its edge showing.
    c.fill([&](P p) { return sdf({p.x, p.y - 5}) - rim; }, black(0.25f));
    c.fill([&](P p) { return sdf(p) - rim; }, rimColour);
    c.fill(sdf, paint);
}

// ---- gift icons (160 x 160) ----

Canvas diamondIcon() {
    Canvas c(160, 160);
    c.glow({80, 84}, 76, hex("#a8e4ff", 0.45f));
    const std::vector<P> gem{{50, 38}, {110, 38}, {140, 66}, {80, 136}, {20, 66}};
    const auto sdf = [gem](P p) { return sdPolygon(p, gem); };
    outlined(c, sdf, vgradient(38, 136, hex("#9ff0ff"), hex("#1f6fd1")));
    // Facets: a bright crown, darker pavilion halves.
    c.fill([](P p) { return sdPolygon(p, {{50, 38}, {110, 38}, {126, 66}, {34, 66}}); }, hex("#d9fbff", 0.55f));
    // The facets are translucent and add up over the gem's gradient. This one darkens the right
    // half below the girdle at y 66, and the next lightens a narrow centre wedge that overlaps it.
    c.fill([](P p) { return sdPolygon(p, {{80, 66}, {140, 66}, {80, 136}}); }, hex("#0b3f9a", 0.28f));
    c.fill([](P p) { return sdPolygon(p, {{62, 66}, {98, 66}, {80, 136}}); }, hex("#ffffff", 0.18f));
    c.fill([](P p) { return sdPolygon(p, {{58, 42}, {74, 42}, {64, 60}, {44, 60}}); }, white(0.7f));
    c.fill([](P p) { return sdCircle(p, {118, 34}, 5); }, white(0.9f));
    c.fill(
        [](P p) {
            // The smaller of two distances joins the shapes, so the two strokes make one cross.
            // Filling them separately would paint the translucent white twice where they meet.
            return std::min(sdSegment(p, {118, 22}, {118, 46}, 1.5f), sdSegment(p, {106, 34}, {130, 34}, 1.5f));
        },
        white(0.8f));
    return c;
}

Canvas clockIcon() {
    Canvas c(160, 160);
    const P mid{80, 88};
    c.glow(mid, 76, hex("#ffd9a0", 0.4f));
    // Dial, crown and stem are joined into one shape, so the rim and shadow of outlined() follow
    // the whole silhouette and no line is drawn where the parts overlap.
    const auto body = [mid](P p) {
        return std::min(
            {sdCircle(p, mid, 54), sdRoundRect(p, {80, 28}, {14, 10}, 4), sdRoundRect(p, {80, 38}, {7, 8}, 2)});
    };
    outlined(c, body, vgradient(20, 142, hex("#ffc266"), hex("#e0662a")));
    c.fill([mid](P p) { return sdCircle(p, mid, 42); }, white());
    // The larger of two distances keeps only the overlap: the part of the dial below y 96 gets the
    // tint. The same trick cuts the gloss and shade bands in the other pictures.
    c.fill([mid](P p) { return std::max(sdCircle(p, mid, 42), 96 - p.y); }, hex("#ffe9cc", 0.6f));
    for (int i = 0; i < 12; ++i) {
        // Each mark is laid out at twelve o'clock and turned 30 degrees per step. Every third one
        // runs from y 52 to 60, 8 pixels long and thicker; the others stop at 57.
        const P a = rotate({80, 52}, mid, 30.0f * i), b = rotate({80, i % 3 == 0 ? 60.0f : 57.0f}, mid, 30.0f * i);
        c.fill([=](P p) { return sdSegment(p, a, b, i % 3 == 0 ? 2.6f : 1.6f); }, hex("#7a3a12"));
    }
    // Most of the circle filled: the time a prop gives back.
    c.fill(
        [mid](P p) {
            // Passing x first and the negated y second moves the zero of atan2 from the right to
            // the top and makes the angle grow clockwise. The left half of the dial comes out
            // negative and so fails the test below.
            const float ang = std::atan2(p.x - mid.x, -(p.y - mid.y));  // 0 at the top, clockwise
            const bool inside = ang >= 0 && ang <= 2.2f;
            // 1.0f is not a true distance, just a positive value that counts as outside.
            return inside ? sdCircle(p, mid, 34) : 1.0f;
        },
        hex("#ff9f43", 0.35f));
    c.fill(
        [mid](P p) {
            return std::min(sdSegment(p, mid, {80, 60}, 4), sdSegment(p, mid, {102, 98}, 4));
        },
        hex("#3a1a08"));
    c.fill([mid](P p) { return sdCircle(p, mid, 6); }, magma().accent);
    return c;
}

Canvas bulbIcon() {
    Canvas c(160, 160);
    c.glow({80, 66}, 76, hex("#fff2a0", 0.6f));
    const auto glass = [](P p) {
        // The neck starts at y 86, well inside the globe that reaches down to 108, so the two join
        // without a gap. Taking 2 off the polygon's distance widens it and softens its corners.
        return std::min(sdCircle(p, {80, 64}, 44), sdPolygon(p, {{56, 86}, {104, 86}, {96, 112}, {64, 112}}) - 2);
    };
    outlined(c, glass, vgradient(20, 112, hex("#fff6b0"), hex("#f7b731")));
    // The white plate is 3 pixels wider and 2 taller on each side than the metal base drawn over
    // it, which leaves a thin rim. Both come after the glass so that they cover the end of its
    // neck.
    c.fill([](P p) { return sdRoundRect(p, {80, 124}, {19, 13}, 5); }, white(0.95f));
    c.fill(
        [](P p) {
            return sdRoundRect(p, {80, 124}, {16, 11}, 4);
        },
        vgradient(112, 136, hex("#b8bccc"), hex("#6c7088")));
    for (float y : {118.0f, 126.0f}) c.fill([y](P p) { return sdSegment(p, {66, y}, {94, y}, 1.6f); }, hex("#50536a"));
    c.fill([](P p) { return sdRoundRect(p, {80, 139}, {8, 4}, 3); }, hex("#50536a"));
    // Filament and shine.
    c.fill(
        [](P p) {
            return std::min({sdSegment(p, {70, 96}, {74, 72}, 2), sdSegment(p, {90, 96}, {86, 72}, 2),
                             sdSegment(p, {74, 72}, {86, 72}, 2)});
        },
        hex("#d9731c"));
    c.fill([](P p) { return sdCircle(p, {62, 50}, 10); }, white(0.75f));
    c.fill([](P p) { return sdCircle(p, {56, 66}, 5); }, white(0.55f));
    return c;
}

Canvas keyIcon() {
    Canvas c(160, 160);
    c.glow({80, 80}, 76, hex("#ffe7a0", 0.45f));
    const auto key = [](P p) {
        // The key is described upright, with its ring at the top, and the sample point is turned
        // clockwise to meet it. On the canvas the key therefore leans the other way, its ring in
        // the upper left.
        const P q = rotate(p, {80, 80}, 45);  // the key lies on a diagonal
        const float ring = sdRing(q, {80, 36}, 20, 14);
        const float shaft = sdRoundRect(q, {80, 88}, {7, 40}, 3);
        // The teeth start inside the shaft's right edge at x 87 (82 and 82), so they stay joined
        // to it.
        const float teeth = std::min(sdRoundRect(q, {92, 112}, {10, 5}, 2), sdRoundRect(q, {90, 124}, {8, 5}, 2));
        return std::min({ring, shaft, teeth});
    };
    outlined(c, key, vgradient(10, 150, hex("#fff0a8"), hex("#d8900f")));
    c.fill(
        [](P p) {
            const P q = rotate(p, {80, 80}, 45);
            // The shine has to use the same turn as the key. Cutting at q.x 80 then keeps the left
            // half of the ring in the key's own upright frame, not the left half of the canvas.
            return std::max(sdRing(q, {80, 36}, 20, 6), q.x - 80);
        },
        white(0.5f));
    return c;
}

// An arc of a ring between two angles (degrees, 0 to the right, clockwise on screen).
float sdArc(P p, P c, float r, float width, float from, float to) {
    // atan2 gives -180 to 180, so negative angles are lifted by 360 to match callers, who pass
    // from and to within 0 to 360.
    float ang = std::atan2(p.y - c.y, p.x - c.x) * 180.0f / kPi;
    if (ang < 0) ang += 360;
    // When from is greater than to, the sweep passes through 0. For example 90 to 0 accepts 90 up
    // to 360, three quarters of the ring, leaving out only the lower right quarter.
    const bool in = from <= to ? (ang >= from && ang <= to) : (ang >= from || ang <= to);
    if (in) return sdRing(p, c, r, width);
    // Outside the sweep the nearest part of the arc is one of its ends, so the distance is taken
    // to a round cap there. Half the width as radius makes the caps as thick as the arc.
    const P a{c.x + r * std::cos(from * kPi / 180), c.y + r * std::sin(from * kPi / 180)};
    const P b{c.x + r * std::cos(to * kPi / 180), c.y + r * std::sin(to * kPi / 180)};
    return std::min(sdCircle(p, a, width / 2), sdCircle(p, b, width / 2));
}

Canvas cashIcon() {
    Canvas c(160, 160);
    c.glow({80, 84}, 76, hex("#c9ffb0", 0.4f));
    const P mid{80, 84};
    // Returns a new distance function for each banknote. Centre and tilt are captured by copy,
    // because they are parameters that are gone once this call returns. A positive tilt turns the
    // sample point clockwise and so leans the note counter-clockwise.
    const auto note = [](P centre, float tilt) {
        return [=](P p) { return sdRoundRect(rotate(p, centre, tilt), centre, {62, 36}, 8); };
    };
    // The back note is drawn first, lower and to the right, so the front note and its rim cover
    // most of it.
    outlined(c, note({84, 92}, 12), vgradient(50, 130, hex("#74d66a"), hex("#2f8a2a")));
    outlined(c, note(mid, -8), vgradient(44, 124, hex("#8ff07f"), sweet().nearHill));
    // Taking the absolute distance to the edge turns a filled shape into a line along it; less 1.5
    // that line is 3 pixels thick. The tilt has to match the front note's -8.
    c.fill([mid](P p) { return std::abs(sdRoundRect(rotate(p, mid, -8), mid, {52, 26}, 5)) - 1.5f; }, white(0.6f));
    c.fill([mid](P p) { return sdCircle(p, mid, 22); }, hex("#e9ffe0"));
    // The sign of money: an S of two arcs and a bar.
    const auto sign = [mid](P p) {
        // With 90 at the bottom and 270 at the top, this arc runs from its bottom through left and
        // top to the right. The lower one runs from its top through right and bottom to the left.
        // Centres 12 apart with a radius of 7 make the two meet in the middle as an S.
        const float top = sdArc(p, {mid.x, mid.y - 6}, 7, 4.5f, 90, 0);
        const float bottom = sdArc(p, {mid.x, mid.y + 6}, 7, 4.5f, 270, 180);
        return std::min({top, bottom, sdSegment(p, {mid.x, mid.y - 18}, {mid.x, mid.y + 18}, 2)});
    };
    c.fill(sign, hex("#2a7a22"));
    return c;
}

// Positions and sizes are written for a 160 pixel canvas and scaled by S, so size 320 would double
// each of them. Anything added here should go through S as well, as the rim width does.
Canvas boxIcon(int size) {
    Canvas c(size, size);
    const float s = float(size) / 160.0f;
    const auto S = [s](float v) { return v * s; };
    c.glow({S(80), S(86)}, S(76), hex("#ffd0f0", 0.45f));
    const auto box = [=](P p) {
        return std::min({sdRoundRect(p, {S(80), S(104)}, {S(48), S(36)}, S(6)),
                         sdRoundRect(p, {S(80), S(66)}, {S(56), S(14)}, S(6))});
    };
    outlined(c, box, vgradient(S(50), S(140), hex("#ff7ab8"), rainbow().slider), S(5));
    c.fill([=](P p) { return std::max(box(p), S(66) - p.y); }, black(0.12f));
    // One gradient over the canvas height is shared by the band, the lid strip and the bow, so
    // pieces at the same height get the same gold.
    const Canvas::Paint gold = vgradient(S(30), S(140), hex("#ffe27a"), hex("#e09a12"));
    c.fill([=](P p) { return sdRoundRect(p, {S(80), S(100)}, {S(10), S(40)}, S(2)); }, gold);
    c.fill([=](P p) { return sdRoundRect(p, {S(80), S(66)}, {S(56), S(6)}, S(2)); }, gold);
    // The bow: two loops and a knot.
    c.fill(
        [=](P p) {
            const float l = sdRing(rotate(p, {S(62), S(44)}, -25), {S(62), S(44)}, S(13), S(8));
            const float r = sdRing(rotate(p, {S(98), S(44)}, 25), {S(98), S(44)}, S(13), S(8));
            return std::min({l, r, sdCircle(p, {S(80), S(52)}, S(9))});
        },
        gold);
    c.fill([=](P p) { return sdCircle(p, {S(60), S(90)}, S(6)); }, white(0.35f));
    return c;
}

// ---- cards, ribbon, glow, buttons ----

// A reward card: night colours, a gold rim and a lighter top.
Canvas card(int w, int h) {
    Canvas c(w, h);
    const float W = float(w), H = float(h);
    const P mid{W / 2, H / 2};
    const Land& land = dark();
    // The shadow has the same outline as the gold plate but sits 8 pixels lower, so only its lower
    // edge shows once the plate is painted.
    c.fill([=](P p) { return sdRoundRect(p, {mid.x, mid.y + 8}, {W / 2 - 6, H / 2 - 10}, 48); }, black(0.35f));
    c.fill(
        [=](P p) {
            return sdRoundRect(p, mid, {W / 2 - 6, H / 2 - 10}, 48);
        },
        vgradient(0, H, hex("#ffe27a"), hex("#d8900f")));
    c.fill(
        [=](P p) {
            // Inset 8 pixels further than the gold plate, with the corner radius cut by the same
            // 8, from 48 to 40. That keeps the gold rim equally wide around the corners.
            return sdRoundRect(p, mid, {W / 2 - 14, H / 2 - 18}, 40);
        },
        vgradient(18, H - 18, mix(land.accent, hex("#7a4fe0"), 0.5f), mix(land.slider, black(), 0.15f)));
    c.glow({W / 2, H * 0.3f}, W * 0.6f, white(0.10f));
    c.fill([=](P p) { return std::max(sdRoundRect(p, mid, {W / 2 - 14, H / 2 - 18}, 40), p.y - 120); }, white(0.08f));
    // A sprinkle of stars, as in the night land.
    Lcg rng(17u + unsigned(w) * 7u + unsigned(h));
    // The generator is seeded from the card's size alone, so a given size gets the same stars on
    // every run while the two sizes used here get different ones.
    for (int i = 0; i < 26; ++i) {
        // Braces evaluate left to right, so the draws come as x, y and then radius. Adding or
        // reordering a draw moves every later star.
        const P s{rng.range(40, W - 40), rng.range(40, H - 40)};
        const float r = rng.range(1.0f, 2.4f);
        // The last four numbers limit the fill to a small box around the star. The largest radius
        // is 2.4, so 4 pixels each way hold it with room for a soft edge.
        c.fill([=](P p) { return sdCircle(p, s, r); }, land.light, s.x - 4, s.y - 4, s.x + 4, s.y + 4);
    }
    return c;
}

Canvas ribbon() {
    Canvas c(560, 130);
    const auto band = [](P p) { return sdPolygon(p, {{70, 24}, {490, 24}, {470, 96}, {90, 96}}); };
    // The fifth point of each tail is pulled inwards to x 38 or 522, which cuts the notch. The
    // inner ends reach under the band, so no gap shows along its slanted sides.
    const auto tails = [](P p) {
        return std::min(sdPolygon(p, {{14, 44}, {96, 44}, {96, 114}, {14, 114}, {38, 79}}),
                        sdPolygon(p, {{546, 44}, {464, 44}, {464, 114}, {546, 114}, {522, 79}}));
    };
    // Here the dark layer is not shifted, just 4 pixels larger all round. It ends up as an edge
    // around the tails, since the gold rim of the band grows by the same 4 and covers it there.
    // Tails must be painted before the band to look folded behind it.
    c.fill([&](P p) { return std::min(band(p), tails(p)) - 4; }, black(0.25f), 0, 20, 560, 130);
    c.fill(tails, vgradient(44, 114, mix(magma().accent, black(), 0.25f), mix(magma().slider, black(), 0.35f)));
    c.fill([&](P p) { return band(p) - 4; }, hex("#ffe27a"));
    c.fill(band, vgradient(24, 96, hex("#ff6b81"), magma().slider));
    c.fill([&](P p) { return std::max(band(p), p.y - 52); }, white(0.18f));
    return c;
}

Canvas rays() {
    Canvas c(420, 420);
    const P mid{210, 210};
    c.fill(
        [mid](P p) {
            const float ang = std::atan2(p.y - mid.y, p.x - mid.x);
            const float wave = std::cos(ang * 12);  // twelve rays
            // The cosine peaks twelve times per turn. It stays above 0.35 for about 5.8 degrees to
            // each side of a peak, so a ray is some 11.6 degrees wide in each 30 degree step. A
            // higher threshold gives thinner rays.
            return wave > 0.35f ? sdCircle(p, mid, 206) : 1.0f;
        },
        [mid](P p) {
            const float d = std::sqrt((p.x - mid.x) * (p.x - mid.x) + (p.y - mid.y) * (p.y - mid.y));
            // Opacity falls in a straight line from the centre to zero at 206, the same radius
            // that ends the rays, so their tips fade out with no visible edge. Halfway, at 103,
            // alpha is 0.275. The clamp keeps t from going negative beyond that radius.
            const float t = std::clamp(1 - d / 206, 0.0f, 1.0f);
            return hex("#fff2b0", 0.55f * t);
        });
    c.glow(mid, 150, hex("#fff6d0", 0.7f));
    return c;
}

Canvas button(Rgba top, Rgba bottom, bool adMark) {
    Canvas c(300, 104);
    const float W = 300, H = 104;
    c.fill([=](P p) { return sdRoundRect(p, {W / 2, H / 2 + 5}, {W / 2 - 4, H / 2 - 9}, 40); }, black(0.3f));
    c.fill([=](P p) { return sdRoundRect(p, {W / 2, H / 2}, {W / 2 - 4, H / 2 - 9}, 40); }, white(0.95f));
    c.fill(
        [=](P p) {
            // The body sits 5 pixels inside the white plate and its corner radius drops by the
            // same 5, from 40 to 35, so the rim keeps its width. The gloss below repeats this
            // outline and must change with it.
            return sdRoundRect(p, {W / 2, H / 2}, {W / 2 - 9, H / 2 - 14}, 35);
        },
        vgradient(14, H - 14, top, bottom));
    c.fill(
        [=](P p) {
            return std::max(sdRoundRect(p, {W / 2, H / 2}, {W / 2 - 9, H / 2 - 14}, 35), p.y - H * 0.45f);
        },
        white(0.2f));
    if (adMark) {
        // A small screen with a play mark: this button plays a video.
        c.fill([](P p) { return sdRoundRect(p, {58, 52}, {26, 20}, 6); }, white(0.95f));
        // The mark is tinted from the button's own two colours, so it suits whatever pair the
        // caller passes.
        c.fill([](P p) { return sdPolygon(p, {{51, 40}, {51, 64}, {70, 52}}); }, mix(top, bottom, 0.6f));
    }
    return c;
}

Canvas closeButton() {
    Canvas c(84, 84);
    const P mid{42, 42};
    c.fill([mid](P p) { return sdCircle(p, {mid.x, mid.y + 3}, 38); }, black(0.3f));
    c.fill([mid](P p) { return sdCircle(p, mid, 38); }, white(0.95f));
    c.fill([mid](P p) { return sdCircle(p, mid, 33); },
           vgradient(9, 75, hex("#ff7a8c"), mix(magma().accent, black(), 0.2f)));
    c.fill(
        [](P p) {
            return std::min(sdSegment(p, {30, 30}, {54, 54}, 5), sdSegment(p, {54, 30}, {30, 54}, 5));
        },
        white());
    return c;
}

// ---- the sign-in track ----

Canvas daySlot(int w, int h, bool signedDay) {
    Canvas c(w, h);
    const float W = float(w), H = float(h);
    const P mid{W / 2, H / 2};
    // The signed slot has the same outer and inner outlines as the plain one, so at equal size it
    // covers the plate exactly. It leaves out the drop shadow, as the slot beneath already has one
    // and a second would darken it.
    if (signedDay) {
        // A signed day, laid over the slot: gold, with a deeper band under its title.
        c.fill(
            [=](P p) {
                return sdRoundRect(p, mid, {W / 2 - 4, H / 2 - 6}, 26);
            },
            vgradient(4, H - 4, hex("#ffe27a"), hex("#f5a623")));
        c.fill(
            [=](P p) {
                return sdRoundRect(p, mid, {W / 2 - 9, H / 2 - 11}, 21);
            },
            vgradient(11, H - 11, hex("#fff6cf"), hex("#ffd36b")));
        c.fill(
            [=](P p) {
                // The title band runs from the inner top edge at y 11 down to 46, whatever the
                // slot's height. The unsigned branch uses the same 46, so the title stays in its
                // band when a day is signed.
                return std::max(sdRoundRect(p, mid, {W / 2 - 9, H / 2 - 11}, 21), p.y - 46);
            },
            hex("#e0781a", 0.95f));
        return c;
    }
    c.fill([=](P p) { return sdRoundRect(p, {mid.x, mid.y + 4}, {W / 2 - 4, H / 2 - 6}, 26); }, black(0.3f));
    c.fill([=](P p) { return sdRoundRect(p, mid, {W / 2 - 4, H / 2 - 6}, 26); }, white(0.9f));
    c.fill(
        [=](P p) {
            return sdRoundRect(p, mid, {W / 2 - 9, H / 2 - 11}, 21);
        },
        vgradient(11, H - 11, hex("#efe6ff"), hex("#c4b0f0")));
    c.fill(
        [=](P p) {
            return std::max(sdRoundRect(p, mid, {W / 2 - 9, H / 2 - 11}, 21), p.y - 46);
        },
        hex("#6a3fd0", 0.85f));
    return c;
}

// The marker: a small round sweet with a crown, standing on the day it reached.
Canvas marker() {
    Canvas c(110, 130);
    const P body{55, 78};
    // The ground shadow goes first so that the feet, which reach down to y 121, stand on it.
    c.fill([](P p) { return sdRoundRect(p, {55, 124}, {30, 4}, 4); }, black(0.25f));
    const auto shape = [body](P p) {
        // Body and feet form one shape and share one rim. The feet begin at y 107, above the
        // body's lowest point at 116, which keeps them attached.
        return std::min(
            {sdCircle(p, body, 38), sdRoundRect(p, {40, 114}, {9, 7}, 6), sdRoundRect(p, {70, 114}, {9, 7}, 6)});
    };
    outlined(c, shape, vgradient(36, 122, hex("#9b7bff"), dark().accent), 4);
    c.fill([](P p) { return std::max(sdCircle(p, {55, 78}, 38), p.y - 62); }, white(0.15f));
    for (float x : {42.0f, 68.0f}) {
        c.fill([x](P p) { return sdCircle(p, {x, 74}, 9); }, white());
        // Pupil and glint are offset from each eye's centre by the same amount on both sides, so
        // the two eyes look the same way, slightly right and down. The eyes at 42 and 68 lie
        // evenly about the body's middle at 55.
        c.fill([x](P p) { return sdCircle(p, {x + 2, 76}, 4.5f); }, hex("#1a0a33"));
        c.fill([x](P p) { return sdCircle(p, {x + 3.5f, 73.5f}, 1.6f); }, white());
    }
    for (float x : {32.0f, 78.0f}) c.fill([x](P p) { return sdCircle(p, {x, 90}, 6); }, hex("#ff7ab8", 0.6f));
    // Angles grow clockwise from the right, so 20 to 160 passes through the bottom and curves the
    // mouth into a smile.
    c.fill([](P p) { return sdArc(p, {55, 88}, 8, 3, 20, 160); }, hex("#1a0a33"));
    const auto crown = [](P p) {
        return sdPolygon(p, {{32, 44}, {34, 18}, {45, 32}, {55, 12}, {65, 32}, {76, 18}, {78, 44}});
    };
    // The crown is painted after the body because its base at y 44 overlaps the body's top at 40;
    // the other way round the head would cover it.
    outlined(c, crown, vgradient(12, 44, hex("#ffe27a"), hex("#e09a12")), 3);
    c.fill([](P p) { return sdCircle(p, {55, 34}, 4); }, magma().accent);
    return c;
}

// ---- the prize wheel ----

constexpr int kSlices = 8;
// The index is the slice number, so reordering the colours moves them around the wheel. The list
// needs kSlices entries, as missing ones would be null pointers handed to hex(). The 45 degree
// steps in wheelFace() are written for eight slices and have to change together with kSlices.
const char* kSliceColours[kSlices] = {"#6a3fd0", "#ff3b57", "#2d9cdb", "#f5a623",
                                      "#2dc326", "#ba529d", "#3360b4", "#ff7a3d"};

// Slice i spans the angles 90 + 45 i to 90 + 45 (i + 1), counted counter-clockwise from
// the right with y up, so slice 0 starts under the pointer at the top.
Canvas wheelFace() {
    const int size = 560;
    Canvas c(size, size);
    const P mid{280, 280};
    constexpr float rimOuter = 276, rimInner = 246;
    // The disc is built from the outside in: shadow, gold to 276, dark band to 266, then the
    // slices to 246. That leaves 10 pixels of gold and 20 of dark band around the slices.
    c.fill([mid](P p) { return sdCircle(p, {mid.x, mid.y + 8}, 276); }, black(0.35f));
    c.fill([mid](P p) { return sdCircle(p, mid, rimOuter); }, vgradient(4, 556, hex("#ffe27a"), hex("#c7800c")));
    c.fill([mid](P p) { return sdCircle(p, mid, rimOuter - 10); },
           vgradient(14, 546, mix(dark().accent, black(), 0.2f), dark().slider));
    const auto sliceOf = [mid](P p) {
        // Negating y makes the angle grow counter-clockwise, and taking off 90 puts zero at the
        // top. Straight right gives -90, which the loop lifts to 270, hence slice 6; straight left
        // gives 90, hence slice 2.
        float ang = std::atan2(-(p.y - mid.y), p.x - mid.x) * 180.0f / kPi - 90;
        while (ang < 0) ang += 360;
        // A tiny negative angle can round to exactly 360 when lifted, which would give index 8.
        // The remainder brings it back to slice 0 and keeps the colour lookup inside the table.
        return int(ang / 45.0f) % kSlices;
    };
    c.fill([mid](P p) { return sdCircle(p, mid, rimInner); },
           [=](P p) {
               const int i = sliceOf(p);
               // The distance from the centre drives the blend: 18 percent black in the middle, 18
               // percent white at radius 246, and close to the plain colour halfway.
               const float d = std::sqrt((p.x - mid.x) * (p.x - mid.x) + (p.y - mid.y) * (p.y - mid.y));
               // Lighter towards the rim, so each slice reads as a curved panel.
               return mix(mix(hex(kSliceColours[i]), black(), 0.18f), mix(hex(kSliceColours[i]), white(), 0.18f),
                          d / rimInner);
           });
    // Separators and the bulbs on the rim at every boundary.
    for (int i = 0; i < kSlices; ++i) {
        // Boundary i uses the same counter-clockwise angles as sliceOf, so y is subtracted when
        // turning them into points. Boundary 0 ends at (280, 34), straight above the centre. If
        // the two disagreed, the separators would cut through the colours.
        const float a = (90.0f + 45.0f * i) * kPi / 180.0f;
        const P out{mid.x + std::cos(a) * rimInner, mid.y - std::sin(a) * rimInner};
        c.fill([=](P p) { return sdSegment(p, mid, out, 2.5f); }, white(0.9f));
        for (int k = 0; k < 2; ++k) {
            // The second bulb sits 22.5 degrees further on, in the middle of the slice, which
            // makes sixteen in all: white on the boundaries, gold between them.
            const float b = a + k * 22.5f * kPi / 180.0f;
            // Radius 261 is halfway between rimInner and rimOuter. The glow has to come before the
            // bulb, or it would wash over it.
            const P bulb{mid.x + std::cos(b) * 261, mid.y - std::sin(b) * 261};
            c.glow(bulb, 16, hex("#fff6cf", 0.7f));
            c.fill([=](P p) { return sdCircle(p, bulb, 6.5f); }, k == 0 ? white() : hex("#ffe27a"));
        }
    }
    c.fill([mid](P p) { return std::abs(sdCircle(p, mid, rimInner)) - 2; }, white(0.7f));
    return c;
}

Canvas wheelPointer() {
    Canvas c(90, 120);
    // A drop pointing down; its round top is where it hangs.
    const auto drop = [](P p) {
        // At y 52 the circle is about 26.5 pixels wide on each side and the triangle 27, so the
        // outline passes smoothly from one to the other. The tip at 112 grows by 3 here and by the
        // rim of 4, reaching 119 on a canvas 120 high.
        return std::min(sdCircle(p, {45, 38}, 30), sdPolygon(p, {{18, 52}, {72, 52}, {45, 112}}) - 3);
    };
    outlined(c, drop, vgradient(8, 114, hex("#ffe27a"), hex("#d8900f")), 4);
    c.fill([](P p) { return sdCircle(p, {45, 38}, 15); }, vgradient(23, 53, hex("#ff7a8c"), magma().slider));
    c.fill([](P p) { return sdCircle(p, {40, 33}, 5); }, white(0.7f));
    return c;
}

Canvas wheelHub() {
    Canvas c(170, 170);
    const P mid{85, 85};
    c.glow(mid, 84, hex("#fff2b0", 0.5f));
    c.fill([mid](P p) { return sdCircle(p, {mid.x, mid.y + 5}, 70); }, black(0.35f));
    // The gold disc of radius 70 under the red one of 58 leaves a rim 12 pixels wide. The gloss
    // further down is cut to the same 58, so it stays off the gold.
    c.fill([mid](P p) { return sdCircle(p, mid, 70); }, vgradient(15, 155, hex("#fff0a8"), hex("#c7800c")));
    c.fill([mid](P p) { return sdCircle(p, mid, 58); }, vgradient(27, 143, hex("#ff6b81"), magma().slider));
    c.fill([mid](P p) { return std::max(sdCircle(p, mid, 58), p.y - 80); }, white(0.2f));
    return c;
}

}  // namespace

// Draws each picture and hands it to put under its name. The names are plain strings that nothing
// here checks, so a renamed one must also be changed wherever it is looked up.
void rewardSprites(const Put& put) {
    put(diamondIcon(), "gifts/diamond");
    put(clockIcon(), "gifts/clock");
    put(bulbIcon(), "gifts/sign");
    put(keyIcon(), "gifts/key");
    put(cashIcon(), "gifts/cash");
    put(boxIcon(160), "gifts/box");
    put(card(600, 700), "gifts/card");
    // Same drawing as the card above at a larger size. Rim, corners and the gloss down to y 120
    // keep their pixel sizes, while the glow and the spread of stars follow the size.
    put(card(660, 1000), "gifts/panel");
    put(ribbon(), "gifts/ribbon");
    put(rays(), "gifts/glow");
    put(button(hex("#7be36a"), sweet().nearHill, false), "gifts/btnClaim");
    put(button(hex("#ffb347"), hex("#e0662a"), true), "gifts/btnAd");
    put(button(hex("#ff8aa0"), magma().slider, false), "gifts/btnGet");
    put(closeButton(), "gifts/close");
    put(daySlot(140, 180, false), "daily/slot");
    // Each signed slot must keep the size of its plain partner, 140 or 300 wide, because it is
    // laid over it.
    put(daySlot(140, 180, true), "daily/slotSigned");
    put(daySlot(300, 180, false), "daily/slotWide");
    put(daySlot(300, 180, true), "daily/slotWideSigned");
    put(marker(), "daily/role");
    put(wheelFace(), "wheel/face");
    put(wheelPointer(), "wheel/pointer");
    put(wheelHub(), "wheel/hub");
}

}  // namespace lollan::sprites

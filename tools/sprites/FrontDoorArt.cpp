// The front door's icons: the main menu's counters and shortcuts (gem, cash, crown,
// calendar, prize wheel), the settings rows (music, sound, about, privacy, feedback,
// rename), a land's lock, the close mark and a switch turned off. Glyphs meant for a coloured row are white
// with a soft shadow; the counters' icons carry their own colours.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ArtSets.h"
#include "Palette.h"

namespace lollan::sprites {
namespace {

// Draws each icon on its own canvas in absolute pixels, so a larger kSize would add empty margin,
// not a larger drawing. Coloured icons stack fills from a lowered shadow up to the details; white
// glyphs build one joined distance and pass it to whiteGlyph, which paints shadow and shape from
// it. In both, negative means inside, min joins, max with a negated shape cuts away, and adding or
// subtracting a number shrinks or grows the outline. frontDoorSprites runs the drawings and gives
// each its name.
constexpr int kSize = 128;

// Paints `shape` as a white glyph over a soft drop shadow.
void whiteGlyph(Canvas& c, const Canvas::Sdf& shape) {
    // Asking the shape about a point 4 higher moves its shadow 4 down, and taking off 1.5 makes it
    // slightly larger. `shape` is used again for the glyph itself, so its result should depend on
    // nothing but the point.
    c.fill([&](P p) { return shape({p.x, p.y - 4}) - 1.5f; }, black(0.22f));
    c.fill(shape, white());
}

Canvas gem() {
    Canvas c(kSize, kSize);
    const std::vector<P> outline{{24, 48}, {44, 24}, {84, 24}, {104, 48}, {64, 108}};
    c.fill([&](P p) { return sdPolygon({p.x, p.y - 4}, outline) - 2; }, black(0.25f));
    c.fill([&](P p) { return sdPolygon(p, outline) - 2; }, white(0.95f));
    // Grown by 2 above and shrunk by 2 here, the same outline leaves a white border 4 wide.
    c.fill([&](P p) { return sdPolygon(p, outline) + 2; }, vgradient(24, 108, hex("#9ff3ff"), hex("#2a7fe0")));
    // Facets: the crown's band and two light planes.
    const std::vector<P> band{{28, 48}, {100, 48}, {96, 54}, {32, 54}};
    c.fill([&](P p) { return sdPolygon(p, band); }, white(0.45f));
    const std::vector<P> lit{{46, 28}, {64, 28}, {56, 48}, {34, 48}};
    c.fill([&](P p) { return sdPolygon(p, lit); }, white(0.5f));
    const std::vector<P> low{{40, 56}, {60, 56}, {64, 98}};
    c.fill([&](P p) { return sdPolygon(p, low); }, white(0.22f));
    return c;
}

Canvas cash() {
    Canvas c(kSize, kSize);
    const P mid{64, 64};
    c.fill([&](P p) { return sdCircle(p, {mid.x, mid.y + 4}, 50); }, black(0.25f));
    c.fill([&](P p) { return sdCircle(p, mid, 50); }, hex("#e6f9c7"));
    c.fill([&](P p) { return sdCircle(p, mid, 45); }, vgradient(20, 110, hex("#7fdc4a"), hex("#2f8f1f")));
    c.fill([&](P p) { return sdRing(p, mid, 36, 2.5f); }, white(0.55f));
    // A dollar sign: an S of two open rings and a bar through it.
    const float r = 13.0f;
    // The rings' centres are 26 apart, twice the radius, so both pass through (64, 64) and the S
    // joins there. Changing `r` means moving the centres too.
    whiteGlyph(c, [&](P p) {
        // The top loop is open at its lower right, the bottom loop at its upper left.
        const float upper = std::max(sdRing(p, {64, 51}, r, 4.2f), -std::max(64 - p.x, 49 - p.y));
        const float lower = std::max(sdRing(p, {64, 77}, r, 4.2f), -std::max(p.x - 64, p.y - 79));
        const float bar = sdSegment(p, {64, 30}, {64, 98}, 3.4f);
        return std::min({upper, lower, bar});
    });
    return c;
}

Canvas crown() {
    Canvas c(kSize, kSize);
    const std::vector<P> shape{{18, 42}, {42, 66}, {64, 28}, {86, 66}, {110, 42}, {100, 98}, {28, 98}};
    c.fill([&](P p) { return sdPolygon({p.x, p.y - 4}, shape) - 3; }, black(0.25f));
    c.fill([&](P p) { return sdPolygon(p, shape) - 3; }, hex("#fff3c4"));
    c.fill([&](P p) { return sdPolygon(p, shape) + 1; }, vgradient(28, 98, hex("#ffe066"), hex("#e89a13")));
    c.fill([&](P p) { return sdRoundRect(p, {64, 88}, {34, 5}, 3); }, hex("#c87a0a", 0.6f));
    for (P g : {P{18, 40}, P{64, 26}, P{110, 40}}) c.fill([&](P p) { return sdCircle(p, g, 8); }, hex("#fff8e0"));
    c.fill([&](P p) { return sdCircle(p, {64, 72}, 8); }, hex("#ff3b57"));
    c.fill([&](P p) { return sdCircle(p, {40, 80}, 5); }, hex("#5cc8ff"));
    c.fill([&](P p) { return sdCircle(p, {88, 80}, 5); }, hex("#2dc326"));
    return c;
}

Canvas calendar() {
    Canvas c(kSize, kSize);
    const P mid{64, 68};
    c.fill([&](P p) { return sdRoundRect(p, {mid.x, mid.y + 4}, {46, 42}, 14); }, black(0.25f));
    c.fill([&](P p) { return sdRoundRect(p, mid, {46, 42}, 14); }, white());
    c.fill(
        [&](P p) {
            // The overlap of the page with the area above y = 48, so the red head keeps the page's
            // rounded corners.
            return std::max(sdRoundRect(p, mid, {46, 42}, 14), p.y - 48);
        },
        vgradient(26, 48, hex("#ff7a8c"), hex("#e0344e")));
    for (float x : {44.0f, 84.0f}) c.fill([&](P p) { return sdRoundRect(p, {x, 28}, {5, 12}, 5); }, hex("#5b3a8c"));
    // A tick on today.
    c.fill(
        [&](P p) {
            return std::min(sdSegment(p, {46, 76}, {58, 88}, 5.5f), sdSegment(p, {58, 88}, {84, 62}, 5.5f));
        },
        hex("#2dc326"));
    return c;
}

Canvas prizeWheel() {
    Canvas c(kSize, kSize);
    const P mid{64, 68};
    const char* slices[] = {"#ff3b57", "#ffe066", "#2dc326", "#5cc8ff", "#9b7bff", "#f4aada", "#ff9f43", "#3360b4"};
    c.fill([&](P p) { return sdCircle(p, {mid.x, mid.y + 4}, 52); }, black(0.25f));
    c.fill([&](P p) { return sdCircle(p, mid, 52); }, hex("#fff3c4"));
    for (int i = 0; i < 8; ++i) {
        const float a0 = i * kPi / 4, a1 = (i + 1) * kPi / 4;
        c.fill(
            [&](P p) {
                // Angles start at the right and run clockwise, since y grows downwards; the upper
                // half comes out negative and is brought into range by a full turn. The pointer at
                // the top, 270 degrees, therefore stands on the border of slices 5 and 6.
                float a = std::atan2(p.y - mid.y, p.x - mid.x);
                if (a < 0) a += 2 * kPi;
                const float inside = (a >= a0 && a < a1) ? -1.0f : 1.0f;
                return std::max(sdCircle(p, mid, 45), inside);
            },
            hex(slices[i]));
    }
    c.fill([&](P p) { return sdRing(p, mid, 45, 1.5f); }, white(0.8f));
    c.fill([&](P p) { return sdCircle(p, mid, 11); }, hex("#fff3c4"));
    c.fill([&](P p) { return sdCircle(p, mid, 6); }, hex("#e89a13"));
    const std::vector<P> pointer{{54, 6}, {74, 6}, {64, 26}};
    c.fill([&](P p) { return sdPolygon(p, pointer) - 2; }, hex("#e0344e"));
    return c;
}

Canvas lock() {
    Canvas c(kSize, kSize);
    // The shackle is a ring kept above y = 56 and painted before the body, which starts at y = 48
    // and so hides the cut ends.
    c.fill([](P p) { return std::max(sdRing(p, {64, 52}, 24, 7), p.y - 56); }, hex("#d8dde8"));
    c.fill([](P p) { return sdRoundRect(p, {64, 82}, {38, 30}, 10); }, black(0.25f));
    c.fill(
        [](P p) {
            return sdRoundRect(p, {64, 78}, {38, 30}, 10);
        },
        vgradient(48, 108, hex("#ffe066"), hex("#e89a13")));
    c.fill(
        [](P p) {
            return std::min(sdCircle(p, {64, 72}, 8), sdRoundRect(p, {64, 86}, {3.5f, 10}, 3));
        },
        hex("#8a5a08"));
    return c;
}

Canvas closeMark() {
    Canvas c(96, 96);
    const P mid{48, 48};
    c.fill([&](P p) { return sdCircle(p, {mid.x, mid.y + 3}, 42); }, black(0.28f));
    c.fill([&](P p) { return sdCircle(p, mid, 42); }, white(0.95f));
    c.fill([&](P p) { return sdCircle(p, mid, 37); }, vgradient(11, 85, hex("#ff7a8c"), hex("#d02a44")));
    c.fill(
        [&](P p) {
            return std::min(sdSegment(p, {34, 34}, {62, 62}, 6), sdSegment(p, {62, 34}, {34, 62}, 6));
        },
        white());
    return c;
}

Canvas music() {
    Canvas c(kSize, kSize);
    whiteGlyph(c, [](P p) {
        const float heads = std::min(sdCircle(p, {42, 92}, 13), sdCircle(p, {90, 82}, 13));
        // Each stem ends level with its head's centre, at y = 92 and y = 82, and its right side is
        // 1 past the head's, so the two merge. The slanted beam covers the stems' tops.
        const float stems = std::min(sdRoundRect(p, {52, 62}, {4, 30}, 2), sdRoundRect(p, {100, 52}, {4, 30}, 2));
        const std::vector<P> beam{{48, 30}, {104, 18}, {104, 34}, {48, 46}};
        return std::min({heads, stems, sdPolygon(p, beam)});
    });
    return c;
}

Canvas sound() {
    Canvas c(kSize, kSize);
    whiteGlyph(c, [](P p) {
        const std::vector<P> speaker{{20, 50}, {40, 50}, {64, 28}, {64, 100}, {40, 78}, {20, 78}};
        const float body = sdPolygon(p, speaker) - 3;
        auto wave = [&](float r) {
            // Keeps the part of a ring right of x = 72 and within 0.75 * r of the middle height,
            // so the larger wave is also taller: 16.5 each way for 22, 30 for 40.
            return std::max(sdRing(p, {64, 64}, r, 4.5f), std::max(72 - p.x, std::fabs(p.y - 64) - r * 0.75f));
        };
        return std::min({body, wave(22), wave(40)});
    });
    return c;
}

Canvas about() {
    Canvas c(kSize, kSize);
    whiteGlyph(c, [](P p) {
        const float ring = sdRing(p, {64, 64}, 44, 5);
        const float dot = sdCircle(p, {64, 40}, 8);
        const float stem = sdRoundRect(p, {64, 76}, {7, 22}, 4);
        return std::min({ring, dot, stem});
    });
    return c;
}

Canvas privacy() {
    Canvas c(kSize, kSize);
    whiteGlyph(c, [](P p) {
        const std::vector<P> shield{{64, 14}, {106, 30}, {100, 72}, {64, 112}, {28, 72}, {22, 30}};
        const float outer = sdPolygon(p, shield) - 2;
        const float inner = sdPolygon(p, shield) + 9;
        const float tick = std::min(sdSegment(p, {46, 62}, {58, 76}, 5), sdSegment(p, {58, 76}, {84, 48}, 5));
        // Outer minus inner leaves a wall 11 thick, 2 outside the outline and 9 inside. The tick
        // is joined after the cut; inside the max it would be removed with the hollow.
        return std::min(std::max(outer, -inner), tick);
    });
    return c;
}

Canvas feedback() {
    Canvas c(kSize, kSize);
    whiteGlyph(c, [](P p) {
        const float outer = sdRoundRect(p, {64, 66}, {46, 32}, 8);
        const float inner = sdRoundRect(p, {64, 66}, {39, 25}, 4);
        const float flap = std::min(sdSegment(p, {26, 40}, {64, 70}, 4), sdSegment(p, {64, 70}, {102, 40}, 4));
        return std::min(std::max(outer, -inner), flap);
    });
    return c;
}

Canvas rename() {
    Canvas c(kSize, kSize);
    whiteGlyph(c, [](P p) {
        // A pencil lying at 45 degrees, tip to the lower left.
        const float body = sdSegment(p, {48, 80}, {96, 32}, 11);
        const std::vector<P> tip{{30, 98}, {38, 74}, {54, 90}};
        // A groove along the pencil's axis. Body, groove and tip are centred on the line x + y =
        // 128, so moving one means moving the others.
        const float cut = sdSegment(p, {41, 87}, {89, 39}, 1.6f);
        return std::min(std::max(body, -cut), sdPolygon(p, tip) - 1);
    });
    // Painted after the white glyph, which would otherwise cover it: a pink end on the same axis.
    c.fill([](P p) { return sdSegment(p, {92, 36}, {100, 28}, 8); }, hex("#ff9fb0"));
    return c;
}

Canvas skip() {
    Canvas c(96, 96);
    whiteGlyph(c, [](P p) {
        auto chevron = [&](float x) {
            return std::min(sdSegment(p, {x, 30}, {x + 18, 48}, 6), sdSegment(p, {x + 18, 48}, {x, 66}, 6));
        };
        return std::min(chevron(26), chevron(48));
    });
    return c;
}

// A sound switch turned off: a grey track with its knob at the left.
Canvas switchOff() {
    Canvas c(120, 60);
    // A corner radius equal to the half height, 29 here and 24 for the inner track, makes the ends
    // full half circles.
    c.fill([](P p) { return sdRoundRect(p, {60, 30}, {59, 29}, 29); }, hex("#6d5a86"));
    c.fill([](P p) { return sdRoundRect(p, {60, 30}, {54, 24}, 24); }, hex("#5a4870"));
    c.fill([](P p) { return sdCircle(p, {30, 32}, 25); }, black(0.25f));
    c.fill([](P p) { return sdCircle(p, {30, 30}, 25); }, hex("#e8e0f0"));
    return c;
}

}  // namespace

// gem and prizeWheel here are this file's own, kept apart from those in EconomyArt.cpp by the
// unnamed namespace, so a change to one does not reach the other.
void frontDoorSprites(const Put& put) {
    put(gem(), "icons/gem");
    put(cash(), "icons/cash");
    put(crown(), "icons/crown");
    put(calendar(), "icons/calendar");
    put(prizeWheel(), "icons/wheel");
    put(lock(), "icons/lock");
    put(closeMark(), "icons/close");
    put(music(), "icons/music");
    put(sound(), "icons/sound");
    put(about(), "icons/about");
    put(privacy(), "icons/privacy");
    put(feedback(), "icons/feedback");
    put(rename(), "icons/rename");
    put(skip(), "icons/skip");
    put(switchOff(), "icons/switch_off");
}

}  // namespace lollan::sprites

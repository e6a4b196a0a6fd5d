// Speaker portraits and the dialogue box of the land dialogues. Every speaker is
// built from the same parts (hair, hat, face, outfit, a badge of the land) so the
// ten read as one cast; colours come from their land.
#include "DialogueArt.h"

#include <cmath>
#include <vector>

namespace lollan::sprites {
namespace {

constexpr int kW = 320, kH = 400;  // a bust, cut at the bottom edge

enum class Hair { Bob, Spiky, Pigtails, Long, Short, Bald };
enum class Hat { None, Wizard, Crown, Helmet, Knight, Hood, Horns, Bow, Tiara, Flame };
enum class Badge { Moon, Star, Crystal, Flame, Candy, Heart };

// One speaker as data. The rows of kCast fill it by position, so the order of the fields matters.
// `hair` is the colour, `hair_` the style.
struct Look {
    const char* name;
    Rgba skin, hair, outfit, trim, eyes, hatColour;
    Hair hair_;
    Hat hat;
    Badge badge;
    bool beard = false, wings = false, grin = false, freckles = false;
};

// Outline colour: 60% of the way to a dark violet, so each part keeps a hint of its own hue
// instead of a flat black line.
Rgba ink(Rgba c) { return mix(c, hex("#1a0f2e"), 0.6f); }

// Only an approximate distance, exact for circles and along the shorter axis. Along the longer
// axis it reads too small, so outlines widen there: on a 112 x 20 ellipse a width of 4.5 reaches
// about 25 pixels past the long ends.
float sdEllipse(P p, P c, float rx, float ry) {
    const float dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
    return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
}

// A shape with the dark outline every part of a speaker has.
void part(Canvas& c, const Canvas::Sdf& sdf, const Canvas::Paint& paint, Rgba line, float width = 4.5f) {
    // The grown shape goes down first and the paint covers its middle, which leaves a rim of
    // `width` pixels outside the shape. A see-through paint would let the line colour show
    // through.
    c.fill([&](P p) { return sdf(p) - width; }, line);
    c.fill(sdf, paint);
}
void part(Canvas& c, const Canvas::Sdf& sdf, Rgba colour) {
    part(
        c, sdf, [colour](P) { return colour; }, ink(colour));
}

// Lighter at the top, darker at the bottom. Callers pass the rough vertical extent of the part,
// since the colour stops changing beyond it.
Canvas::Paint shaded(Rgba colour, float top, float bottom) {
    return vgradient(top, bottom, mix(colour, white(), 0.18f), mix(colour, black(), 0.12f));
}

void star(Canvas& c, P at, float r, Rgba colour) {
    std::vector<P> v;
    for (int i = 0; i < 10; ++i) {
        // Ten corners alternate between tip and notch. Starting at -90 degrees points the first
        // tip up, as y grows downwards.
        const float a = -kPi / 2 + i * kPi / 5, rr = (i % 2 == 0) ? r : r * 0.45f;
        v.push_back({at.x + rr * std::cos(a), at.y + rr * std::sin(a)});
    }
    // Subtracting 1 grows the star by a pixel and rounds its tips; the box leaves 3 pixels so that
    // neither this nor the smoothing is cut off.
    c.fill([v](P p) { return sdPolygon(p, v) - 1.0f; }, colour, at.x - r - 3, at.y - r - 3, at.x + r + 3, at.y + r + 3);
}

// Draws a disc of radius 24 in the trim colour with the land's symbol on top. The symbols are laid
// out around `at` to fit inside that disc.
void badge(Canvas& c, const Look& l, P at) {
    part(
        c, [=](P p) { return sdCircle(p, at, 24); }, shaded(l.trim, at.y - 24, at.y + 24), ink(l.outfit), 3.5f);
    switch (l.badge) {
        case Badge::Moon:
            c.fill(
                [=](P p) {
                    // The larger of one distance and the negated other cuts the second circle out
                    // of the first, which leaves a crescent. The centre is 8.6 from the cutting
                    // circle's middle, inside its radius of 12, so it is empty.
                    return std::max(sdCircle(p, at, 14), -sdCircle(p, {at.x + 7, at.y - 5}, 12));
                },
                hex("#f2b632"));
            break;
        case Badge::Star: star(c, at, 15, hex("#f2b632")); break;
        case Badge::Crystal: {
            std::vector<P> gem{{at.x, at.y - 16}, {at.x + 11, at.y}, {at.x, at.y + 16}, {at.x - 11, at.y}};
            c.fill([gem](P p) { return sdPolygon(p, gem); }, hex("#7ee0ff"));
            // The second term is negative only right of the middle, so just the right half of the
            // gem gets the light facet.
            c.fill([gem, at](P p) { return std::max(sdPolygon(p, gem), at.x - p.x); }, white(0.45f));
            break;
        }
        case Badge::Flame: {
            c.fill(
                [=](P p) {
                    // The smaller of two distances joins shapes: a round base and a triangle for
                    // the tip.
                    return std::min(sdCircle(p, {at.x, at.y + 5}, 10),
                                    sdPolygon(p, {{at.x - 9, at.y + 2}, {at.x, at.y - 17}, {at.x + 9, at.y + 2}}));
                },
                hex("#ff7a2a"));
            c.fill([=](P p) { return sdCircle(p, {at.x, at.y + 7}, 5); }, hex("#ffd36b"));
            break;
        }
        case Badge::Candy:
            c.fill([=](P p) { return sdCircle(p, at, 12); }, hex("#ff7eb6"));
            c.fill([=](P p) { return sdRing(p, at, 6, 3); }, white(0.85f));
            break;
        case Badge::Heart:
            c.fill(
                [=](P p) {
                    // Two circles make the lobes and a triangle the point, joined into one shape
                    // so that no seams show between them.
                    return std::min({sdCircle(p, {at.x - 6, at.y - 4}, 7.5f), sdCircle(p, {at.x + 6, at.y - 4}, 7.5f),
                                     sdPolygon(p, {{at.x - 13, at.y - 1}, {at.x + 13, at.y - 1}, {at.x, at.y + 14}})});
                },
                hex("#ff5f8a"));
            break;
    }
}

void wings(Canvas& c) {
    const char* bands[] = {"#ff5f6d", "#ffa64d", "#ffe066", "#6ee7a0", "#5cc8ff", "#9b7bff"};
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 6; ++i) {
            // Each band is smaller and a little nearer the body than the one before, so the
            // largest must be painted first. Radii run from 70 x 105 down to 30 x 45. The outer
            // band reaches x 348, past the 320 wide canvas, and is cut at the edge.
            const P at{160 + side * (118 - i * 4.0f), 250 - i * 2.0f};
            const float rx = 70 - i * 8.0f, ry = 105 - i * 12.0f;
            c.fill([=](P p) { return sdEllipse(p, at, rx, ry); }, hex(bands[i], 0.8f));
        }
    }
}

// The hair behind the head. It is painted before outfit and face, which cover its middle, so these
// shapes can be solid and need no hole for the face.
void hairBack(Canvas& c, const Look& l) {
    const Canvas::Paint paint = shaded(l.hair, 50, 330);
    switch (l.hair_) {
        case Hair::Bob:
            part(
                c,
                [](P p) {
                    return std::min(sdCircle(p, {160, 150}, 106), sdRoundRect(p, {160, 215}, {104, 50}, 30));
                },
                paint, ink(l.hair));
            break;
        case Hair::Long:
            part(
                c,
                [](P p) {
                    return std::min(sdCircle(p, {160, 150}, 104), sdRoundRect(p, {160, 250}, {110, 105}, 50));
                },
                paint, ink(l.hair));
            break;
        case Hair::Pigtails:
            // Tails and ties come before the round of hair, which then overlaps their inner sides
            // and makes them look attached behind the head.
            for (float x : {56.0f, 264.0f}) {
                part(
                    c,
                    [x](P p) {
                        return sdEllipse(p, {x, 205}, 40, 58);
                    },
                    paint, ink(l.hair));
                c.fill([x](P p) { return sdCircle(p, {x, 152}, 14); }, hex("#ff7eb6"));
            }
            part(
                c,
                [](P p) {
                    return sdCircle(p, {160, 148}, 100);
                },
                paint, ink(l.hair));
            break;
        case Hair::Spiky: {
            std::vector<P> v;
            // Seventeen points sweep from left over the top to right. Odd ones reach out to 126
            // and form eight spikes, even ones fall back to 104. The two points added after the
            // loop close the shape at y 190, behind the face.
            for (int i = 0; i <= 16; ++i) {
                const float a = kPi + i * kPi / 16, r = (i % 2 == 0) ? 104.0f : 126.0f;
                v.push_back({160 + r * std::cos(a), 160 + r * std::sin(a) * 0.95f});
            }
            v.push_back({262, 190});
            v.push_back({58, 190});
            part(
                c, [v](P p) { return sdPolygon(p, v); }, paint, ink(l.hair));
            break;
        }
        case Hair::Short:
            part(
                c,
                [](P p) {
                    return sdCircle(p, {160, 146}, 98);
                },
                paint, ink(l.hair));
            break;
        case Hair::Bald: break;
    }
    // The inside of a hood shows dark round the face.
    if (l.hat == Hat::Hood) c.fill([](P p) { return sdCircle(p, {160, 150}, 114); }, mix(l.hatColour, black(), 0.4f));
}

// The hair in front of the forehead, so it has to follow face. Bald speakers return early and get
// no highlight either.
void fringe(Canvas& c, const Look& l) {
    if (l.hair_ == Hair::Bald) return;
    const Canvas::Paint paint = shaded(l.hair, 50, 130);
    // A cap of hair over the brow, cut in soft scallops.
    auto sdf = [](P p) {
        // Keeps the part of the head circle above y 118. The scallops then hang down to 139, short
        // of the whites of the eyes, which begin at 148.
        float d = std::max(sdCircle(p, {160, 150}, 96), p.y - 118);
        for (int i = 0; i < 4; ++i) d = std::min(d, sdCircle(p, {100 + i * 40.0f, 112}, 27));
        // Trims the outer scallops to the head; the last one alone would reach x 247 at y 112,
        // beyond the circle.
        return std::max(d, sdCircle(p, {160, 150}, 97));
    };
    part(c, sdf, paint, ink(l.hair), 3.0f);
    c.fill([](P p) { return std::max(sdEllipse(p, {122, 84}, 30, 10), sdCircle(p, {160, 150}, 92)); }, white(0.22f));
}

void face(Canvas& c, const Look& l) {
    // Ears first: the oval of the face, which starts at x 68, then hides their inner halves and
    // outlines.
    for (float x : {70.0f, 250.0f})
        part(
            c,
            [x](P p) {
                return sdCircle(p, {x, 170}, 17);
            },
            l.skin);
    part(
        c,
        [](P p) {
            return sdEllipse(p, {160, 160}, 92, 88);
        },
        shaded(l.skin, 70, 250), ink(l.skin));
    // Cheeks, eyes, a small nose and a smile: a friendly face, whoever it is.
    for (float x : {104.0f, 216.0f}) c.glow({x, 204}, 26, hex("#ff7e9e", 0.45f));
    if (l.freckles) {
        for (float x : {96.0f, 108.0f, 102.0f, 212.0f, 224.0f, 218.0f}) {
            // The middle freckle of each cheek sits 8 pixels lower, making a small triangle.
            // Comparing floats for equality works here because x holds the very literals of the
            // list.
            const float y = (x == 102.0f || x == 218.0f) ? 206.0f : 198.0f;
            c.fill([=](P p) { return sdCircle(p, {x, y}, 2.2f); }, ink(l.skin));
        }
    }
    for (float x : {124.0f, 196.0f}) {
        // Each eye is stacked from back to front: rim, white, iris, pupil, then two glints. The
        // offsets are the same for both eyes, not mirrored, so both look the same way and catch
        // the light on the same side.
        c.fill([x](P p) { return sdEllipse(p, {x, 170}, 18, 22) - 2.5f; }, ink(l.skin));
        c.fill([x](P p) { return sdEllipse(p, {x, 170}, 18, 22); }, white());
        c.fill(
            [x](P p) {
                return sdCircle(p, {x + 2, 174}, 13);
            },
            vgradient(160, 188, mix(l.eyes, black(), 0.2f), mix(l.eyes, white(), 0.25f)));
        c.fill([x](P p) { return sdCircle(p, {x + 2, 175}, 6.5f); }, hex("#1a0f2e"));
        c.fill([x](P p) { return sdCircle(p, {x - 3, 167}, 4.5f); }, white());
        c.fill([x](P p) { return sdCircle(p, {x + 7, 180}, 2.0f); }, white(0.8f));
        // Brows lifted a little: pleased to meet you.
        const float tilt = x < 160 ? -0.12f : 0.12f;
        c.fill(
            [=](P p) {
                const float dx = p.x - x, dy = p.y - 138;
                // Shears the bar instead of rotating it: its middle line follows y = 138 + dx *
                // tilt. At the inner end of the left brow dx is 15, so it rises by 1.8 pixels; the
                // opposite sign mirrors this on the right.
                return sdRoundRect({dx, dy - dx * tilt}, {0, 0}, {15, 3.5f}, 3.5f);
            },
            ink(l.hair_ == Hair::Bald ? l.skin : l.hair));
    }
    c.fill([](P p) { return sdCircle(p, {160, 194}, 4.5f); }, mix(l.skin, hex("#c0604a"), 0.35f));
    if (l.grin) {
        // The open mouth is the lower part of a circle, cut flat by the y term. This first fill is
        // 2.5 pixels larger and stays visible as the lip line.
        c.fill([](P p) { return std::max(sdCircle(p, {160, 208}, 20) - 2.5f, 206 - p.y); }, hex("#5a1630"));
        c.fill([](P p) { return std::max(sdCircle(p, {160, 208}, 20), 208 - p.y); }, hex("#8a2244"));
        // The tongue is a circle clipped to the mouth, so it cannot spill over the lower lip.
        c.fill([](P p) { return std::max(sdCircle(p, {160, 226}, 10), sdCircle(p, {160, 208}, 20)); }, hex("#ff8fa8"));
        c.fill(
            [](P p) {
                // Clipping the teeth to radius 19, one less than the mouth, keeps a dark margin at
                // the corners.
                return std::max(sdRoundRect(p, {160, 211}, {16, 3}, 2), sdCircle(p, {160, 208}, 19));
            },
            white());
    } else {
        // A closed smile is the part of a ring below y 200, an arc whose lowest point lies around
        // y 216.
        c.fill([](P p) { return std::max(sdRing(p, {160, 196}, 20, 5.5f), 200 - p.y); }, hex("#8a2244"));
    }
    if (l.beard) {
        const Rgba beard = l.hair_ == Hair::Bald ? hex("#eef0ff") : hex("#ffffff");
        auto sdf = [](P p) {
            float d = sdEllipse(p, {160, 252}, 60, 40);
            // Five circles, every second one 6 pixels lower, break up the top edge of the oval so
            // that the beard looks curly.
            for (int i = 0; i < 5; ++i) d = std::min(d, sdCircle(p, {114 + i * 23.0f, 234 + (i % 2) * 6.0f}, 19));
            return d;
        };
        part(c, sdf, shaded(beard, 214, 292), ink(hex("#9aa0c8")));
        for (int side = -1; side <= 1; side += 2) {
            part(
                c,
                [side](P p) {
                    // The two halves of the moustache reach x 164 and 156, so they overlap in the
                    // middle. They also cover the mouth drawn above, whether grin or smile.
                    return sdEllipse(p, {160 + side * 20.0f, 208}, 24, 10);
                },
                shaded(beard, 198, 218), ink(hex("#9aa0c8")), 3);
        }
        // The smile shows on the beard, so the sage and the King still smile.
        c.fill([](P p) { return std::max(sdRing(p, {160, 222}, 14, 5), 226 - p.y); }, hex("#8a2244"));
    }
}

void outfit(Canvas& c, const Look& l) {
    // The neck goes down before the torso, which hides its lower end; face later covers the upper
    // end with the chin.
    part(
        c,
        [](P p) {
            return sdRoundRect(p, {160, 262}, {28, 26}, 12);
        },
        shaded(l.skin, 240, 290), ink(l.skin));
    part(
        c,
        [](P p) {
            // Centred on the bottom edge of the canvas, so only the upper half shows: shoulders
            // start at y 280 and the lower rounded corners fall outside the picture.
            return sdRoundRect(p, {160, 400}, {128, 120}, 64);
        },
        shaded(l.outfit, 280, 400), ink(l.outfit));
    // The collar in the trim colour, and the land's badge on the chest.
    c.fill(
        [](P p) {
            return std::max(sdPolygon(p, {{104, 286}, {216, 286}, {160, 336}}),
                            sdRoundRect(p, {160, 400}, {128, 120}, 64));
        },
        mix(l.trim, white(), 0.1f));
    // A smaller triangle of skin over the trim one leaves a V-shaped collar. In the middle the
    // skin ends at y 318 and the trim at 336, so the band is 18 pixels deep there.
    c.fill(
        [](P p) {
            return std::max(sdPolygon(p, {{128, 286}, {192, 286}, {160, 318}}),
                            sdRoundRect(p, {160, 400}, {128, 120}, 64));
        },
        shaded(l.skin, 280, 320));
    badge(c, l, {218, 350});
}

// Drawn last of all parts, over hair and fringe. Positions are fixed to the shared head, centred
// on x 160, so moving or resizing the head means adjusting every case here.
void hat(Canvas& c, const Look& l) {
    const Rgba h = l.hatColour;
    switch (l.hat) {
        case Hat::None: break;
        case Hat::Wizard: {
            // The last three points bend the tip over to the left instead of ending in a straight
            // cone.
            const std::vector<P> cone{{88, 92}, {232, 92}, {184, 30}, {150, 8}, {168, 40}};
            part(
                c, [cone](P p) { return sdPolygon(p, cone); }, shaded(h, 8, 92), ink(h));
            part(
                c,
                [](P p) {
                    return sdEllipse(p, {160, 94}, 112, 20);
                },
                shaded(h, 74, 114), ink(h));
            // The band is the slice of the cone from y 71 to 85. It follows the brim, which begins
            // at y 74 in the middle and would otherwise cover most of it.
            c.fill([cone](P p) { return std::max(sdPolygon(p, cone), std::abs(p.y - 78) - 7); }, hex("#f2b632"));
            star(c, {176, 56}, 11, hex("#ffe066"));
            break;
        }
        case Hat::Crown: {
            std::vector<P> v{{92, 88}, {92, 30}, {124, 58}, {160, 14}, {196, 58}, {228, 30}, {228, 88}};
            part(
                c, [v](P p) { return sdPolygon(p, v); }, shaded(h, 14, 88), ink(h));
            for (P gem : {P{160, 64}, P{118, 72}, P{202, 72}})
                c.fill([gem](P p) { return sdCircle(p, gem, 7); }, gem.x == 160 ? hex("#ff3b57") : hex("#2dc326"));
            for (P tip : {P{92, 30}, P{160, 14}, P{228, 30}})
                c.fill([tip](P p) { return sdCircle(p, tip, 7); }, hex("#fff3c4"));
            break;
        }
        case Hat::Helmet:
            part(
                c,
                [](P p) {
                    // A circle cut off at y 108 makes the dome; the band drawn next hides the flat
                    // cut.
                    return std::max(sdCircle(p, {160, 132}, 104), p.y - 108);
                },
                shaded(h, 28, 108), ink(h));
            part(
                c,
                [](P p) {
                    return sdRoundRect(p, {160, 110}, {116, 12}, 10);
                },
                shaded(h, 98, 122), ink(h));
            part(
                c,
                [](P p) {
                    return sdCircle(p, {160, 62}, 18);
                },
                [](P) { return hex("#fff3c4"); }, ink(hex("#8a6a20")), 4);
            c.glow({160, 62}, 34, hex("#fff6b0", 0.5f));
            break;
        case Hat::Knight:
            // An open helm with a candy-pink crest.
            part(
                c,
                [](P p) {
                    // The crest comes before the dome, so only what rises above the dome's top at
                    // y 34 stays in view.
                    return sdEllipse(p, {160, 46}, 26, 36);
                },
                shaded(hex("#ff7eb6"), 10, 82), ink(hex("#ff7eb6")));
            part(
                c,
                [](P p) {
                    return std::max(sdCircle(p, {160, 140}, 106), p.y - 112);
                },
                shaded(h, 34, 112), ink(h));
            part(
                c,
                [](P p) {
                    return sdRoundRect(p, {160, 112}, {112, 11}, 9);
                },
                shaded(mix(h, hex("#f7b731"), 0.6f), 100, 124), ink(h));
            for (float x : {110.0f, 160.0f, 210.0f})
                c.fill([x](P p) { return sdCircle(p, {x, 112}, 4); }, hex("#fff3c4"));
            break;
        case Hat::Flame: {
            const P at{222, 72};
            auto flame = [at](P p) {
                return std::min(sdCircle(p, {at.x, at.y + 8}, 18),
                                sdPolygon(p, {{at.x - 17, at.y + 3}, {at.x + 4, at.y - 34}, {at.x + 17, at.y + 3}}));
            };
            // The glow is laid down before the flame, so it lights the hair around it without
            // washing out the flame's own colours.
            c.glow(at, 46, hex("#ff8a3a", 0.45f));
            // The gradient spans exactly the shape: the tip is at y 38 and the bottom of the round
            // base at 98.
            part(c, flame, vgradient(at.y - 34, at.y + 26, hex("#ffd36b"), hex("#ff5a2a")), ink(hex("#ff5a2a")), 3.5f);
            c.fill([at](P p) { return sdCircle(p, {at.x, at.y + 10}, 8); }, hex("#fff3c4"));
            break;
        }
        case Hat::Hood:
            part(
                c,
                [](P p) {
                    // A disc with a hole for the face, cut off at y 236. The hole sits 22 pixels
                    // lower than the disc, so the cloth is 40 pixels thick at the top and narrows
                    // towards the sides.
                    return std::max({sdCircle(p, {160, 150}, 118), -sdEllipse(p, {160, 172}, 100, 100), p.y - 236});
                },
                shaded(h, 30, 270), ink(h));
            star(c, {206, 64}, 9, hex("#cfd8ff"));
            star(c, {118, 56}, 6, hex("#cfd8ff"));
            break;
        case Hat::Horns:
            for (int side = -1; side <= 1; side += 2) {
                // Mirrored by `side`, which also reverses the winding of the points; sdPolygon
                // gives the same sign for both.
                std::vector<P> horn{{160 + side * 54.0f, 84},
                                    {160 + side * 84.0f, 70},
                                    {160 + side * 106.0f, 16},
                                    {160 + side * 62.0f, 56}};
                part(
                    c, [horn](P p) { return sdPolygon(p, horn); }, shaded(h, 16, 84), ink(h));
            }
            break;
        case Hat::Bow: {
            const P at{214, 70};
            for (int side = -1; side <= 1; side += 2) {
                std::vector<P> wing{at, {at.x + side * 44, at.y - 26}, {at.x + side * 44, at.y + 26}};
                // Subtracting 4 rounds the corners of the loop. Both loops meet in the point `at`,
                // and the knot painted after them covers the join.
                part(
                    c, [wing](P p) { return sdPolygon(p, wing) - 4; }, shaded(h, at.y - 30, at.y + 30), ink(h));
            }
            part(
                c, [at](P p) { return sdCircle(p, at, 12); }, h);
            break;
        }
        case Hat::Tiara:
            part(
                c,
                [](P p) {
                    // Only the arc of the ring above y 84 remains, like a band across the top of
                    // the head.
                    return std::max(sdRing(p, {160, 150}, 94, 9), p.y - 84);
                },
                shaded(h, 56, 84), ink(h), 3);
            star(c, {160, 52}, 17, hex("#fff3c4"));
            c.glow({160, 52}, 40, hex("#ffffff", 0.45f));
            break;
    }
}

// Builds one speaker from back to front on a transparent canvas. The order carries the picture:
// the outfit covers long hair, the chin covers the neck, the fringe covers the forehead and the
// hat covers the hair.
Canvas portrait(const Look& l) {
    Canvas c(kW, kH);
    if (l.wings) wings(c);
    hairBack(c, l);
    outfit(c, l);
    face(c, l);
    fringe(c, l);
    hat(c, l);
    return c;
}

// The box the lines are written in: a light card with the menu's violet frame,
// a tab for the speaker's name and a small arrow that says "tap on".
Canvas dialogueBox() {
    Canvas c(680, 280);
    const float w = 680;
    const Rgba frame = hex("#4f20aa"), gold = hex("#f2b632");
    // The shadow is the frame's own shape 8 pixels lower, so it shows only as a strip along the
    // bottom.
    c.fill([=](P p) { return sdRoundRect(p, {w / 2, 166}, {w / 2 - 6, 104}, 40); }, black(0.28f));
    c.fill([=](P p) { return sdRoundRect(p, {w / 2, 158}, {w / 2 - 6, 104}, 40); }, frame);
    c.fill(
        [=](P p) {
            return sdRoundRect(p, {w / 2, 158}, {w / 2 - 16, 94}, 32);
        },
        vgradient(64, 252, hex("#fffdf6"), hex("#f1e8ff")));
    c.fill(
        [=](P p) {
            // Subtracting a rectangle 6 pixels smaller on each side from the card's shape leaves a
            // thin gold line just inside the violet frame.
            return std::max(sdRoundRect(p, {w / 2, 158}, {w / 2 - 16, 94}, 32),
                            -sdRoundRect(p, {w / 2, 158}, {w / 2 - 22, 88}, 28));
        },
        gold);
    // The name tab over the top edge.
    c.fill([](P p) { return sdRoundRect(p, {150, 44}, {110, 30}, 30); }, black(0.25f));
    c.fill(
        [](P p) {
            // The tab spans y 10 to 70 and so straddles the box's top edge at 54. Its radius
            // equals its half height, which makes the ends fully round.
            return sdRoundRect(p, {150, 40}, {110, 30}, 30);
        },
        vgradient(10, 70, mix(frame, white(), 0.2f), frame));
    c.fill(
        [](P p) {
            return std::max(sdRoundRect(p, {150, 40}, {110, 30}, 30), -sdRoundRect(p, {150, 40}, {104, 24}, 24));
        },
        gold);
    // Three pale sparkles; only the first, at x 620, passes the x > 610 test and gets the larger
    // radius of 9.
    for (P at : {P{w - 60, 84}, P{w - 88, 104}, P{40, 232}})
        star(c, at, at.x > w - 70 ? 9.0f : 6.0f, hex("#c9b6ff", 0.7f));
    std::vector<P> arrow{{w - 70, 222}, {w - 46, 222}, {w - 58, 238}};
    c.fill([arrow](P p) { return sdPolygon(p, arrow) - 2; }, frame);
    return c;
}

// Fields are positional, and the trailing flags are beard, wings, grin and freckles, so a later
// one needs the earlier ones spelled out. Keep the size and the rows in step: a missing row would
// have a null name, which drawDialogueArt appends to a string. Some colours go unread, such as the
// hat colour with Hat::None or the hair colour of a bald speaker.
const Look kCast[10] = {
    // Dark land: a lantern girl and the hooded night sage.
    {"newHead0a", hex("#f6d2b5"), hex("#26306e"), hex("#3360b4"), hex("#cfd8ff"), hex("#3360b4"), hex("#000000"),
     Hair::Bob, Hat::None, Badge::Moon},
    {"newHead0b", hex("#e9c3a0"), hex("#eef0ff"), hex("#4f20aa"), hex("#cfd8ff"), hex("#2b2478"), hex("#151264"),
     Hair::Bald, Hat::Hood, Badge::Star, true},
    // Magic land: a young mage and a cheeky imp.
    {"newHead1a", hex("#f3cfae"), hex("#7ee0ff"), hex("#1c0e5e"), hex("#a8e4ff"), hex("#2d5caa"), hex("#2d5caa"),
     Hair::Spiky, Hat::Wizard, Badge::Crystal},
    {"newHead1b", hex("#c2b0ff"), hex("#3a2a8c"), hex("#4f20aa"), hex("#8f6bff"), hex("#ffcc33"), hex("#ffd36b"),
     Hair::Spiky, Hat::Horns, Badge::Crystal, false, false, true},
    // Magma land: a miner with a lamp and a girl with ember hair.
    {"newHead2a", hex("#e8b48f"), hex("#5a2a18"), hex("#a04124"), hex("#ffb36b"), hex("#6b3a1f"), hex("#f5a623"),
     Hair::Short, Hat::Helmet, Badge::Flame, false, false, false, true},
    {"newHead2b", hex("#f6c9a8"), hex("#ff5a2a"), hex("#a8312a"), hex("#ffd36b"), hex("#ff7a2a"), hex("#ffd36b"),
     Hair::Long, Hat::Flame, Badge::Flame},
    // Sweet land: a candy knight and the King.
    {"newHead3a", hex("#f3cfae"), hex("#d9a441"), hex("#385302"), hex("#8fc24a"), hex("#4f9a23"), hex("#2dc326"),
     Hair::Spiky, Hat::Knight, Badge::Candy},
    {"newHead3b", hex("#f0c8a4"), hex("#e8e8e8"), hex("#6f9d2d"), hex("#fffaf0"), hex("#385302"), hex("#f7b731"),
     Hair::Short, Hat::Crown, Badge::Candy, true},
    // Rainbow land: a girl far from home and the rainbow fairy who guides her.
    {"newHead4a", hex("#fbd9c4"), hex("#ba529d"), hex("#f4aada"), hex("#ffffff"), hex("#a54e93"), hex("#ff7eb6"),
     Hair::Pigtails, Hat::Bow, Badge::Heart, false, false, false, true},
    {"newHead4b", hex("#fde3d3"), hex("#ffe066"), hex("#d77bbb"), hex("#f9c7e6"), hex("#5cc8ff"), hex("#f7c04a"),
     Hair::Long, Hat::Tiara, Badge::Star, false, true},
};

}  // namespace

void drawDialogueArt(const PutSprite& put) {
    // The name of each row becomes its output path, so renaming one renames the picture. The
    // canvas is a temporary that ends with the call; `put` must write or copy it before returning,
    // and must not be empty.
    for (const Look& look : kCast) put(portrait(look), std::string("portraits/") + look.name);
    put(dialogueBox(), "dialog/dialogBox");
}

}  // namespace lollan::sprites

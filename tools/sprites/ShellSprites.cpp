// The UI shell's pictures: the toast card and its good and bad news icons, the heart
// of a gained life, and the desktop's test ad (its card and the banner strip). Texts
// on them are the game's own labels in DejaVu, set by the scenes, not drawn here.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ArtSets.h"
#include "Palette.h"
#include "Shapes.h"

namespace lollan::sprites {
namespace {

Canvas goodNews() {
    Canvas c(96, 96);
    badge(c, sweet().accent);
    const float w = 7.5f;
    c.fill(
        [=](P p) {
            return std::min(sdSegment(p, {27, 49}, {42, 63}, w), sdSegment(p, {42, 63}, {70, 33}, w));
        },
        white());
    return c;
}

Canvas badNews() {
    Canvas c(96, 96);
    badge(c, magma().accent);
    const float w = 7.5f;
    c.fill(
        [=](P p) {
            return std::min(sdSegment(p, {32, 32}, {64, 64}, w), sdSegment(p, {64, 32}, {32, 64}, w));
        },
        white());
    return c;
}

// The toast's card: deep night colours with a light rim, as the land's popups.
Canvas toastCard() {
    Canvas c(620, 140);
    const float w = 620, h = 140;
    const P mid{w / 2, h / 2};
    c.fill([=](P p) { return sdRoundRect(p, {mid.x, mid.y + 5}, {w / 2 - 6, h / 2 - 10}, 52); }, black(0.3f));
    c.fill([=](P p) { return sdRoundRect(p, mid, {w / 2 - 6, h / 2 - 10}, 52); }, mix(dark().title, white(), 0.55f));
    c.fill(
        [=](P p) {
            return sdRoundRect(p, mid, {w / 2 - 12, h / 2 - 16}, 46);
        },
        vgradient(16, h - 16, mix(dark().accent, dark().title, 0.35f), dark().slider));
    c.fill(
        [=](P p) {
            return std::max(sdRoundRect(p, mid, {w / 2 - 12, h / 2 - 16}, 46), p.y - h * 0.42f);
        },
        white(0.1f));
    return c;
}

Canvas heart() {
    Canvas c(160, 160);
    const P mid{80, 86};
    c.glow(mid, 78, withAlpha(magma().light, 0.45f));
    c.fill([=](P p) { return sdHeart(p, {mid.x, mid.y + 4}, 120); }, black(0.25f));
    c.fill([=](P p) { return sdHeart(p, mid, 120) - 4; }, white(0.95f));
    c.fill([=](P p) { return sdHeart(p, mid, 120); },
           vgradient(30, 150, hex("#ff7a8c"), mix(magma().accent, black(), 0.2f)));
    c.fill([=](P p) { return sdCircle(p, {mid.x - 32, mid.y - 26}, 12); }, white(0.6f));
    c.fill([=](P p) { return sdCircle(p, {mid.x - 14, mid.y - 36}, 5); }, white(0.45f));
    return c;
}

Canvas testAdCard() {
    Canvas c(620, 820);
    const float w = 620, h = 820;
    const P mid{w / 2, h / 2};
    const Land& land = dark();
    c.fill([=](P p) { return sdRoundRect(p, {mid.x, mid.y + 8}, {w / 2 - 6, h / 2 - 10}, 56); }, black(0.35f));
    c.fill([=](P p) { return sdRoundRect(p, mid, {w / 2 - 6, h / 2 - 10}, 56); }, mix(land.title, white(), 0.55f));
    c.fill(
        [=](P p) {
            return sdRoundRect(p, mid, {w / 2 - 16, h / 2 - 20}, 48);
        },
        vgradient(20, h - 20, mix(land.accent, land.title, 0.4f), mix(land.slider, black(), 0.2f)));
    c.glow({w / 2, h * 0.42f}, w * 0.55f, white(0.08f));
    testBars(c, 60, 150, w - 60, 230, 16);
    // A big play mark: what an ad would show, with nothing behind it.
    const P play{w / 2, h * 0.47f};
    c.fill([=](P p) { return sdCircle(p, {play.x, play.y + 5}, 110); }, black(0.3f));
    c.fill([=](P p) { return sdCircle(p, play, 110); }, white(0.92f));
    c.fill([=](P p) { return sdCircle(p, play, 98); },
           vgradient(play.y - 98, play.y + 98, hex("#6a3fd0"), land.accent));
    const std::vector<P> tri{{play.x - 30, play.y - 48}, {play.x - 30, play.y + 48}, {play.x + 52, play.y}};
    c.fill([tri](P p) { return sdPolygon(p, tri) - 6; }, white());
    // Diagonal stripes along the foot, like tape around a stand-in.
    c.fill(
        [=](P p) {
            const float band = sdRoundRect(p, {w / 2, h - 66}, {w / 2 - 60, 18}, 10);
            const float stripe = std::fmod(std::fabs(p.x + p.y), 48.0f) < 24.0f ? -1.0f : 1.0f;
            return std::max(band, stripe);
        },
        hex("#ffd23f", 0.85f), 16, h - 90, w - 16, h - 42);
    return c;
}

Canvas testBanner() {
    Canvas c(720, 110);
    const float w = 720, h = 110;
    const Land& land = dark();
    c.fill(
        [=](P p) {
            return sdRoundRect(p, {w / 2, h / 2}, {w / 2 - 4, h / 2 - 6}, 20);
        },
        mix(land.title, white(), 0.5f));
    c.fill(
        [=](P p) {
            return sdRoundRect(p, {w / 2, h / 2}, {w / 2 - 9, h / 2 - 11}, 16);
        },
        vgradient(11, h - 11, mix(land.accent, land.title, 0.35f), land.slider));
    testBars(c, 24, 28, 144, h - 28, 10);
    return c;
}

}  // namespace

// Six bars in the lands' accents, the universal mark of a test picture.
void testBars(Canvas& c, float x0, float y0, float x1, float y1, float radius) {
    const char* bars[] = {"#ffffff", "#ffe066", "#5cc8ff", "#2dc326", "#ff3b57", "#9b7bff"};
    const float bw = (x1 - x0) / 6;
    const P mid{(x0 + x1) / 2, (y0 + y1) / 2};
    const P half{(x1 - x0) / 2, (y1 - y0) / 2};
    for (int i = 0; i < 6; ++i) {
        const float a = x0 + bw * i;
        c.fill([=](P p) { return std::max(sdRoundRect(p, mid, half, radius), std::max(a - p.x, p.x - (a + bw))); },
               hex(bars[i], 0.92f), a - 1, y0 - 1, a + bw + 1, y1 + 1);
    }
}

void shellSprites(const Put& put) {
    put(toastCard(), "tips/card");
    put(goodNews(), "tips/sucess");
    put(badNews(), "tips/fail");
    put(heart(), "heart/heart");
    put(testAdCard(), "ads/card");
    put(testBanner(), "ads/banner");
}

}  // namespace lollan::sprites

// The intro clip's pictures: the letters of LOLLAN fly onto the letter wheel, a
// finger's trace joins them, and they rise into the title over the five lands'
// colours. tools/video/make_intro.sh encodes the frames into the shipped clip.
#include "IntroFrames.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace lollan::sprites {
namespace {

// Renders a short animation to numbered PNG files, each frame worked out from its time alone.
// writeIntroFrames opens the fonts and builds one Intro, whose constructor turns the letters into
// coverage masks and paints the still background once; frame then copies that background and
// paints wheel, trace, sparkles, tiles and subtitle over it. Motion comes from phase, which maps a
// stretch of time to 0 to 1, and from the easing curves that shape it. Positions are held in
// design units and scaled by the width alone, so the height has to keep the same proportion.
constexpr float kDesignWidth = 720.0f;  // positions below are in 720 x 1280 units

// One colour from each land, the order the lands come in.
const char* const kLandColours[5] = {"#3360b4", "#8f6bff", "#ff3b57", "#2dc326", "#f4aada"};

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Fast at first, then slowing: half way through the time it has covered 1 - 0.5 * 0.5 * 0.5 =
// 0.875 of the way.
float easeOut(float t) { return 1.0f - std::pow(1.0f - clamp01(t), 3.0f); }
float easeInOut(float t) {
    t = clamp01(t);
    return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
}
// Overshoots a little before it settles, for things that pop into place.
float easeOutBack(float t) {
    t = clamp01(t);
    const float c1 = 1.70158f, c3 = c1 + 1;
    // Starts at 0 and ends at 1 but peaks at about 1.1 near t = 0.58, so callers must cope with a
    // value above 1.
    return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
}
// Gives 0 before `start` and 1 once `length` has passed, so callers need no range checks of their
// own. `length` must not be zero.
float phase(float time, float start, float length) { return clamp01((time - start) / length); }
P lerp(P a, P b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
P bezier(P a, P c, P b, float t) { return lerp(lerp(a, c, t), lerp(c, b, t), t); }

// A glyph's coverage, cut to its ink so it can be centred by what shows.
struct Mask {
    int w = 0, h = 0;
    std::vector<float> a;
    float at(float x, float y) const {  // bilinear, 0 outside
        // Pixel centres lie at halves, so (0.5, 0.5) has to return the first pixel unblended.
        // Neighbours beyond the edge count as 0, which fades the border and lets an empty mask
        // return 0 without reading `a`.
        x -= 0.5f;
        y -= 0.5f;
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        const float fx = x - x0, fy = y - y0;
        auto px = [&](int xx, int yy) {
            return (xx < 0 || yy < 0 || xx >= w || yy >= h) ? 0.0f : a[std::size_t(yy) * w + xx];
        };
        return (px(x0, y0) * (1 - fx) + px(x0 + 1, y0) * fx) * (1 - fy) +
               (px(x0, y0 + 1) * (1 - fx) + px(x0 + 1, y0 + 1) * fx) * fy;
    }
};

// Returns an empty mask, w = 0, if rendering or conversion fails or the text has no ink; stamp
// then draws nothing, so a missing glyph does not stop the clip. The surface is converted to
// ARGB8888 so that alpha sits in the top byte, and both surfaces are freed on the way out. `font`
// must be open.
Mask renderText(TTF_Font* font, const char* text) {
    Mask m;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    if (!raw) return m;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return m;
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    auto alpha = [&](int x, int y) {
        // The pitch is in bytes and may exceed 4 * w, so the row is found on a byte pointer before
        // the cast.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        return float(row[x] >> 24) / 255.0f;
    };
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (alpha(x, y) > 0.0f) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    }
    if (x1 >= x0) {
        m.w = x1 - x0 + 1;
        m.h = y1 - y0 + 1;
        m.a.resize(std::size_t(m.w) * m.h);
        for (int y = 0; y < m.h; ++y)
            for (int x = 0; x < m.w; ++x) m.a[std::size_t(y) * m.w + x] = alpha(x0 + x, y0 + y);
    }
    SDL_FreeSurface(s);
    return m;
}

// Paints `mask` centred on `at`, scaled and turned by `angle` radians.
void stamp(Canvas& c, const Mask& mask, P at, float scale, float angle, Rgba colour) {
    if (mask.w == 0 || scale <= 0.01f) return;
    const float cs = std::cos(angle), sn = std::sin(angle);
    // Half the mask's scaled diagonal covers it at any angle; the 2 is a margin for the soft edge.
    const float reach = 0.5f * scale * std::sqrt(float(mask.w * mask.w + mask.h * mask.h)) + 2;
    c.fill(
        [&](P p) {
            const float dx = p.x - at.x, dy = p.y - at.y;
            const float u = (dx * cs + dy * sn) / scale + mask.w * 0.5f;
            const float v = (-dx * sn + dy * cs) / scale + mask.h * 0.5f;
            // Coverage recast as a distance: full ink gives -0.5, none gives 0.5, and the outline
            // lies where a pixel is half covered.
            return 0.5f - mask.at(u, v);
        },
        colour, at.x - reach, at.y - reach, at.x + reach, at.y + reach);
}

// A rounded square turned by `angle` about its centre.
Canvas::Sdf turnedSquare(P centre, float half, float radius, float angle) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    // Captures by value because the returned function outlives these locals. It turns the point
    // the opposite way instead of turning the square.
    return [=](P p) {
        const float dx = p.x - centre.x, dy = p.y - centre.y;
        return sdRoundRect({dx * cs + dy * sn, -dx * sn + dy * cs}, {0, 0}, {half, half}, radius);
    };
}

void star(Canvas& c, P at, float r, Rgba colour) {
    std::vector<P> v;
    for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4, rr = (i % 2 == 0) ? r : r * 0.3f;
        v.push_back({at.x + rr * std::cos(a), at.y + rr * std::sin(a)});
    }
    c.glow(at, r * 1.8f, withAlpha(colour, colour.a * 0.4f));
    c.fill([v](P p) { return sdPolygon(p, v); }, colour, at.x - r, at.y - r, at.x + r, at.y + r);
}

struct Tile {
    char letter;
    int slot;      // place on the wheel
    P from, bend;  // where it flies in from, and the pull of its curve
    float spin;    // turns made on the way
    Rgba colour;
};

class Intro {
public:
    Intro(int width, int height, TTF_Font* letters, TTF_Font* subtitle)
        : w_(width), h_(height), k_(float(width) / kDesignWidth), background_(width, height) {
        const char* word = "LOLLAN";
        // Slots count clockwise from the top. Letters that follow each other in the word sit at
        // least two slots apart, so the trace crosses the wheel instead of running round its edge.
        const int slots[6] = {0, 2, 4, 1, 3, 5};
        const P from[6] = {{-160, 200}, {880, 120}, {-200, 1100}, {900, 1000}, {360, -200}, {360, 1460}};
        const P bend[6] = {{120, 560}, {700, 520}, {80, 700}, {620, 1200}, {40, 300}, {700, 1300}};
        for (int i = 0; i < 6; ++i) {
            char glyph[2] = {word[i], 0};
            tiles_.push_back({word[i], slots[i], from[i], bend[i], (i % 2 ? -1.0f : 1.0f) * (1.2f + 0.2f * i),
                              hex(kLandColours[i % 5])});
            // Six tiles need just four glyphs: L, O, A and N. The two members grow together
            // because glyph() uses a letter's place in masks_ as the index into glyphs_.
            if (masks_.find(word[i]) == std::string::npos) {
                masks_ += word[i];
                glyphs_.push_back(renderText(letters, glyph));
            }
        }
        subtitle_ = renderText(subtitle, "WORDS");
        paintBackground();
    }

    Canvas frame(float t) const {
        Canvas c = background_;
        paintWheel(c, t);
        paintTrace(c, t);
        paintSparkles(c, t);
        for (std::size_t i = 0; i < tiles_.size(); ++i) paintTile(c, int(i), t);
        paintSubtitle(c, t);
        // Out of the dark at the start.
        if (t < 0.5f) c.fill([](P) { return -1.0f; }, black(0.85f * (1.0f - easeOut(t / 0.5f))));
        return c;
    }

private:
    P at(P design) const { return {design.x * k_, design.y * k_}; }
    float s(float design) const { return design * k_; }

    P wheelCentre() const { return at({360, 880}); }
    P slotPoint(int slot, float wheelScale) const {
        // Slot 0 points up and each slot adds 60 degrees, clockwise as y grows downwards: slot 1
        // is at -30 degrees, the upper right.
        const float a = -kPi / 2 + slot * kPi / 3;
        const P c = wheelCentre();
        return {c.x + std::cos(a) * s(158) * wheelScale, c.y + std::sin(a) * s(158) * wheelScale};
    }
    // Centres the six letters: index 0 is at 360 - 280 = 80 and index 5 at 640. The step of 112
    // leaves 8 between tiles 104 wide.
    P titlePoint(int index) const { return at({360 + (index - 2.5f) * 112, 330}); }

    const Mask& glyph(char letter) const { return glyphs_[masks_.find(letter)]; }

    void paintBackground() {
        Canvas& c = background_;
        const float w = float(w_), h = float(h_);
        c.fill([](P) { return -1.0f; }, vgradient(0, h, hex("#07062a"), hex("#4f20aa")));
        c.glow(wheelCentre(), s(520), hex("#8f6bff", 0.35f));
        c.glow(at({360, 330}), s(420), hex("#3360b4", 0.30f));
        Lcg rng(20261223);
        for (int i = 0; i < 90; ++i) {
            const P p{rng.range(0, w), rng.range(0, h * 0.62f)};
            const float r = s(rng.range(0.8f, 2.2f));
            c.glow(p, r * 4, hex("#cfd8ff", 0.22f));
            c.fill([=](P q) { return sdCircle(q, p, r); }, hex("#cfd8ff", rng.range(0.5f, 0.95f)), p.x - r - 1,
                   p.y - r - 1, p.x + r + 1, p.y + r + 1);
        }
        // Soft hills, as on the land's map.
        const float swell = s(18), k = k_;
        // The height above a sine line, negative below it, so the ground is filled. Dividing x by
        // k keeps the waves the same in design units at other widths.
        c.fill([=](P p) { return (h * 0.93f + swell * std::sin(p.x / k * 0.011f + 0.5f)) - p.y; },
               vgradient(h * 0.9f, h, hex("#2b2478"), hex("#151264")), 0, h * 0.88f, w, h);
    }

    float wheelScale(float t) const { return easeOutBack(phase(t, 0.15f, 0.7f)); }

    void paintWheel(Canvas& c, float t) const {
        const float scale = wheelScale(t);
        if (scale <= 0.01f) return;
        const P o = wheelCentre();
        const float r = s(250) * scale;
        c.glow(o, r * 1.25f, white(0.10f));
        c.fill([=](P p) { return sdCircle(p, o, r); }, white(0.13f), o.x - r - 2, o.y - r - 2, o.x + r + 2,
               o.y + r + 2);
        // The rim in the five lands' colours, turning slowly.
        const float turn = t * 0.35f, thick = s(16) * scale;
        for (int i = 0; i < 5; ++i) {
            const float a0 = turn + i * 2 * kPi / 5, a1 = a0 + 2 * kPi / 5 - 0.08f;
            const Rgba col = hex(kLandColours[i]);
            c.fill(
                [=](P p) {
                    float a = std::atan2(p.y - o.y, p.x - o.x) - a0;
                    // Brings the angle into one full turn measured from the arc's start, so an arc
                    // that crosses atan2's jump at 180 degrees stays whole.
                    a -= std::floor(a / (2 * kPi)) * 2 * kPi;
                    const float ring = sdRing(p, o, r, thick);
                    return a <= a1 - a0 ? ring : std::max(ring, thick);
                },
                col, o.x - r - thick, o.y - r - thick, o.x + r + thick, o.y + r + thick);
        }
        const float line = s(3) * scale;
        c.fill([=](P p) { return sdRing(p, o, r - thick * 0.9f, line); }, hex("#f2b632", 0.85f), o.x - r, o.y - r,
               o.x + r, o.y + r);
    }

    // When tile i lands on the wheel.
    static float landing(int i) { return 0.55f + 0.22f * i + 0.55f; }
    // The times depend on each other: the last tile lands at 0.55 + 0.22 * 5 + 0.55 = 2.2, the
    // trace runs from 2.35 to 3.15, and the letters rise from 3.25. Starting a step earlier makes
    // it overlap the one before.
    static float traceStart() { return 2.35f; }
    static float traceTime() { return 0.8f; }
    static float riseStart() { return 3.25f; }

    // Where the trace's head is, and how far along the six letters (0 to 5).
    float traceProgress(float t) const { return 5.0f * easeInOut(phase(t, traceStart(), traceTime())); }

    void paintTrace(Canvas& c, float t) const {
        if (t < traceStart()) return;
        const float fade = 1.0f - phase(t, riseStart(), 0.35f);
        if (fade <= 0) return;
        const float progress = traceProgress(t);
        std::vector<P> path;
        for (const Tile& tile : tiles_) path.push_back(slotPoint(tile.slot, 1.0f));
        const Rgba gold = hex("#f2b632", 0.9f * fade);
        // Whole segments first, then a part: at progress 2.4, segments 0 and 1 are complete and
        // segment 2 is drawn 40 percent of the way.
        for (int seg = 0; seg < 5 && seg < progress; ++seg) {
            const P a = path[seg], b = lerp(path[seg], path[seg + 1], clamp01(progress - seg));
            const float width = s(18);
            c.fill(
                [=](P p) {
                    const P e{b.x - a.x, b.y - a.y}, q{p.x - a.x, p.y - a.y};
                    // A segment that has barely begun has almost no length; the floor avoids a
                    // division by zero.
                    const float len2 = std::max(1e-4f, e.x * e.x + e.y * e.y);
                    const float h = clamp01((q.x * e.x + q.y * e.y) / len2);
                    return std::hypot(q.x - e.x * h, q.y - e.y * h) - width * 0.5f;
                },
                gold, std::min(a.x, b.x) - width, std::min(a.y, b.y) - width, std::max(a.x, b.x) + width,
                std::max(a.y, b.y) + width);
        }
        // At progress 5 both indices become 5, so the head rests on the last letter without
        // reading past the path.
        const int last = std::min(5, int(progress));
        const P head = lerp(path[last], path[std::min(5, last + 1)], progress - last);
        c.glow(head, s(60), hex("#fff3c4", 0.7f * fade));
    }

    void paintTile(Canvas& c, int i, float t) const {
        const Tile& tile = tiles_[std::size_t(i)];
        const float flyStart = landing(i) - 0.55f;
        if (t < flyStart) return;
        P centre;
        float scale = 1.0f, angle = 0.0f, lit = 0.0f;
        const float fly = phase(t, flyStart, 0.55f);
        if (fly < 1.0f) {
            const float e = easeOut(fly);
            // The target is taken at the wheel's present scale, so a tile that sets off while the
            // wheel is still growing heads for where its slot is now.
            centre = bezier(at(tile.from), at(tile.bend), slotPoint(tile.slot, wheelScale(t)), e);
            angle = tile.spin * 2 * kPi * (1.0f - e);
            scale = 1.5f - 0.5f * e;
        } else {
            centre = slotPoint(tile.slot, wheelScale(t));
            // A small bounce as it lands, a glow once the trace reaches it.
            scale = 1.0f + 0.12f * std::sin(kPi * phase(t, landing(i), 0.18f));
            // Tile i brightens while the trace covers the stretch before it: tile 2 from progress
            // 1 to 2. For tile 0 the sum is already 1 at progress 0, so the test on the start time
            // keeps it dark until the trace begins.
            lit = clamp01(traceProgress(t) - i + 1.0f) * (t >= traceStart() ? 1.0f : 0.0f);
            scale += 0.08f * lit;
        }
        // Letters leave 0.06 apart, so the last starts at 3.55 and arrives at 4.15. The blend
        // below begins from the position and scale just found, so nothing jumps.
        const float rise = easeInOut(phase(t, riseStart() + 0.06f * i, 0.6f));
        if (rise > 0) {
            centre = lerp(centre, titlePoint(i), rise);
            scale = scale + (1.0f - scale) * rise;
            lit *= 1.0f - rise;
        }
        const float half = s(52) * scale, radius = s(22) * scale;
        if (lit > 0) c.glow(centre, half * 2.2f, hex("#fff3c4", 0.45f * lit));
        // A square's corner is about 1.42 * half from its centre, so this box holds the tile at
        // any angle.
        const float reach = half * 1.5f + s(8);
        const P shadow{centre.x, centre.y + s(6) * scale};
        c.fill(turnedSquare(shadow, half, radius, angle), black(0.3f), shadow.x - reach, shadow.y - reach,
               shadow.x + reach, shadow.y + reach);
        c.fill(turnedSquare(centre, half, radius, angle), tile.colour, centre.x - reach, centre.y - reach,
               centre.x + reach, centre.y + reach);
        c.fill(turnedSquare(centre, half - s(6) * scale, radius * 0.8f, angle),
               vgradient(centre.y - half, centre.y + half, hex("#fffdf6"), hex("#f1e6d2")), centre.x - reach,
               centre.y - reach, centre.x + reach, centre.y + reach);
        stamp(c, glyph(tile.letter), centre, scale * k_, angle, mix(tile.colour, black(), 0.35f));
    }

    void paintSubtitle(Canvas& c, float t) const {
        const float in = phase(t, 3.85f, 0.5f);
        if (in <= 0) return;
        const P where = at({360, 450});
        c.glow(where, s(200) * easeOut(in), hex("#f2b632", 0.25f * in));
        stamp(c, subtitle_, where, k_ * (0.6f + 0.4f * easeOutBack(in)), 0, hex("#ffd76a", clamp01(in * 1.5f)));
    }

    // Behind the tiles, so none lands on a letter.
    void paintSparkles(Canvas& c, float t) const {
        const float in = phase(t, 3.85f, 0.5f);
        if (in <= 0) return;
        // A burst of sparkles round the title, then a few that twinkle on.
        Lcg rng(77);
        // The generator is seeded anew on each call and draws the same numbers in the same order,
        // so a star keeps its direction and size from frame to frame while `t` moves and dims it.
        // A draw that depended on `t` would make the stars jump.
        for (int i = 0; i < 14; ++i) {
            const float a = rng.range(0, 2 * kPi), d = rng.range(260, 380), size = rng.range(7, 14);
            const float twinkle = 0.55f + 0.45f * std::sin(t * 7.0f + i * 1.7f);
            const float out = easeOut(in);
            const P p = at({360 + std::cos(a) * d * out, 380 + std::sin(a) * d * 0.55f * out});
            star(c, p, s(size) * (0.4f + 0.6f * out), white(clamp01(in * 2.0f) * twinkle));
        }
    }

    int w_, h_;
    float k_;
    Canvas background_;
    std::vector<Tile> tiles_;
    std::string masks_;  // the letter of each glyph, in order
    std::vector<Mask> glyphs_;
    Mask subtitle_;
};

}  // namespace

bool writeIntroFrames(const IntroClip& clip, const SavePng& save) {
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "lollan_sprites: %s\n", TTF_GetError());
        return false;
    }
    const float k = float(clip.width) / kDesignWidth;
    TTF_Font* letters = TTF_OpenFont(clip.boldFont.string().c_str(), int(std::lround(84 * k)));
    TTF_Font* subtitle = TTF_OpenFont(clip.boldFont.string().c_str(), int(std::lround(92 * k)));
    bool ok = letters && subtitle;
    if (!ok) std::fprintf(stderr, "lollan_sprites: %s: %s\n", clip.boldFont.string().c_str(), TTF_GetError());
    if (ok) {
        const Intro intro(clip.width, clip.height, letters, subtitle);
        // Rounded to whole frames: 5 seconds at 30 a second give 150, numbered 0 to 149, so the
        // last shows the moment one frame short of the end.
        const int frames = int(std::lround(clip.seconds * clip.fps));
        for (int f = 0; f < frames && ok; ++f) {
            char name[32];
            std::snprintf(name, sizeof name, "frame%04d.png", f);
            // A failed save ends the loop and becomes the return value.
            ok = save(intro.frame(float(f) / float(clip.fps)), clip.folder / name);
        }
        if (ok) std::printf("lollan_sprites: %d intro frames in %s\n", frames, clip.folder.string().c_str());
    }
    // Either font may have failed to open, so each is tested, and both are closed before TTF_Quit.
    if (letters) TTF_CloseFont(letters);
    if (subtitle) TTF_CloseFont(subtitle);
    TTF_Quit();
    return ok;
}

}  // namespace lollan::sprites

/*
 * Turns shapes given as distance functions into pixels. A fill samples the shape and the paint at
 * pixel centres inside a box, makes a coverage from the distance and composites the colour over
 * what is already there, so calls must run from back to front. Pixels stay in float with straight
 * alpha through all the layers and are rounded to bytes once, in rgba8, so rounding errors do not
 * build up.
 */
#include "Canvas.h"

#include <cstdlib>

namespace lollan::sprites {

namespace {
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float len(P a) { return std::sqrt(a.x * a.x + a.y * a.y); }
}  // namespace

Rgba hex(const char* html, float alpha) {
    // Reads six hex digits as one number, red in the top byte: "#1a0f2e" gives red 0x1a, 26 / 255
    // or about 0.10.
    unsigned v = static_cast<unsigned>(std::strtoul(html + (html[0] == '#' ? 1 : 0), nullptr, 16));
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, alpha};
}

Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba withAlpha(Rgba c, float alpha) {
    c.a = alpha;
    return c;
}

float sdCircle(P p, P c, float r) { return len({p.x - c.x, p.y - c.y}) - r; }

float sdRoundRect(P p, P center, P half, float radius) {
    // Folds the point into one quadrant and measures from the box shrunk by the radius. At the
    // centre of a 20 x 20 box with radius 2, qx and qy are -8 and the result is -10.
    float qx = std::abs(p.x - center.x) - half.x + radius;
    float qy = std::abs(p.y - center.y) - half.y + radius;
    float outside = len({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float sdRing(P p, P c, float r, float thickness) {
    return std::abs(len({p.x - c.x, p.y - c.y}) - r) - thickness * 0.5f;
}

// Needs at least one point, and neighbouring points must differ or an edge of length zero divides
// by zero. Either winding order works.
float sdPolygon(P p, const std::vector<P>& v) {
    // Exact distance to the edges, sign by the even-odd crossing rule.
    float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        P e{v[j].x - v[i].x, v[j].y - v[i].y};
        P w{p.x - v[i].x, p.y - v[i].y};
        float h = clamp01((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y));
        P b{w.x - e.x * h, w.y - e.y * h};
        d = std::min(d, b.x * b.x + b.y * b.y);
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float sdSegment(P p, P a, P b, float r) {
    const float px = p.x - a.x, py = p.y - a.y, bx = b.x - a.x, by = b.y - a.y;
    const float h = clamp01((px * bx + py * by) / (bx * bx + by * by));
    const float dx = px - bx * h, dy = py - by * h;
    return std::sqrt(dx * dx + dy * dy) - r;
}

Canvas::Canvas(int width, int height) : w_(width), h_(height), px_(std::size_t(width) * height, Rgba{0, 0, 0, 0}) {}

void Canvas::clear(Rgba c) { std::fill(px_.begin(), px_.end(), c); }

void Canvas::blend(int x, int y, Rgba c, float coverage) {
    float a = clamp01(c.a * coverage);
    if (a <= 0.0f) return;
    Rgba& d = px_[std::size_t(y) * w_ + x];
    // Source-over with straight alpha. Dividing by the new alpha keeps colours from darkening over
    // empty pixels: half-covered white on nothing stays white at alpha 0.5.
    float out = a + d.a * (1.0f - a);
    if (out <= 0.0f) return;
    d.r = (c.r * a + d.r * d.a * (1.0f - a)) / out;
    d.g = (c.g * a + d.g * d.a * (1.0f - a)) / out;
    d.b = (c.b * a + d.b * d.a * (1.0f - a)) / out;
    d.a = out;
}

void Canvas::fill(const Sdf& sdf, const Paint& paint, float x0, float y0, float x1, float y1) {
    int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    // Clipping to the canvas here is what lets blend index without a check.
    int ix1 = std::min(w_, int(std::ceil(x1))), iy1 = std::min(h_, int(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            P p{x + 0.5f, y + 0.5f};
            // An edge through the pixel centre gives 0.5; half a pixel further in gives 1, further
            // out 0.
            float coverage = clamp01(0.5f - sdf(p));
            if (coverage > 0.0f) blend(x, y, paint(p), coverage);
        }
    }
}

void Canvas::glow(P c, float r, Rgba colour) {
    fill([&](P p) { return sdCircle(p, c, r); },
         [&](P p) {
             float t = clamp01(1.0f - len({p.x - c.x, p.y - c.y}) / r);
             // Squaring softens the falloff: halfway out, a quarter of the alpha is left.
             return withAlpha(colour, colour.a * t * t);
         },
         c.x - r, c.y - r, c.x + r, c.y + r);
}

std::vector<unsigned char> Canvas::rgba8() const {
    std::vector<unsigned char> out(px_.size() * 4);
    for (std::size_t i = 0; i < px_.size(); ++i) {
        out[i * 4 + 0] = static_cast<unsigned char>(std::lround(clamp01(px_[i].r) * 255));
        out[i * 4 + 1] = static_cast<unsigned char>(std::lround(clamp01(px_[i].g) * 255));
        out[i * 4 + 2] = static_cast<unsigned char>(std::lround(clamp01(px_[i].b) * 255));
        out[i * 4 + 3] = static_cast<unsigned char>(std::lround(clamp01(px_[i].a) * 255));
    }
    return out;
}

Canvas::Paint vgradient(float top, float bottom, Rgba a, Rgba b) {
    // Beyond either stop the end colour holds; top and bottom must differ.
    return [=](P p) { return mix(a, b, clamp01((p.y - top) / (bottom - top))); };
}

}  // namespace lollan::sprites

#pragma once
// A small RGBA raster for the land artwork: shapes are signed distance
// functions (pixels, negative inside), painted with one pixel of smoothing.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace lollan::sprites {

inline constexpr float kPi = 3.14159265358979f;

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;  // straight alpha, 0 to 1
};

Rgba hex(const char* html, float alpha = 1.0f);
Rgba mix(Rgba a, Rgba b, float t);
Rgba withAlpha(Rgba c, float alpha);
inline Rgba white(float alpha = 1.0f) { return {1, 1, 1, alpha}; }
inline Rgba black(float alpha = 1.0f) { return {0, 0, 0, alpha}; }

struct P {
    float x, y;
};

// Distance functions.
float sdCircle(P p, P c, float r);
float sdRoundRect(P p, P center, P half, float radius);
float sdRing(P p, P c, float r, float thickness);
float sdPolygon(P p, const std::vector<P>& v);
// A thick stroke from a to b with round ends, r its half width.
float sdSegment(P p, P a, P b, float r);

// Tiny deterministic generator so every run paints the same picture.
class Lcg {
public:
    explicit Lcg(unsigned seed) : s_(seed) {}
    float next() {  // [0, 1)
        s_ = s_ * 1664525u + 1013904223u;
        return static_cast<float>(s_ >> 8) / 16777216.0f;
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
    unsigned s_;
};

class Canvas {
public:
    using Sdf = std::function<float(P)>;
    using Paint = std::function<Rgba(P)>;

    Canvas(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }

    void clear(Rgba c);
    // Paints `paint` wherever `sdf` is inside, within [x0,x1) x [y0,y1).
    void fill(const Sdf& sdf, const Paint& paint, float x0, float y0, float x1, float y1);
    void fill(const Sdf& sdf, const Paint& paint) { fill(sdf, paint, 0, 0, float(w_), float(h_)); }
    void fill(const Sdf& sdf, Rgba c) {
        fill(sdf, [c](P) { return c; });
    }
    void fill(const Sdf& sdf, Rgba c, float x0, float y0, float x1, float y1) {
        fill(
            sdf, [c](P) { return c; }, x0, y0, x1, y1);
    }
    // A soft glow: alpha falls from `c.a` at the centre to 0 at radius r.
    void glow(P c, float r, Rgba colour);
    // Pixels, top row first, RGBA8 with straight alpha.
    std::vector<unsigned char> rgba8() const;

private:
    void blend(int x, int y, Rgba c, float coverage);
    int w_, h_;
    std::vector<Rgba> px_;
};

// Vertical gradient between the given stops (t from top 0 to bottom 1).
Canvas::Paint vgradient(float top, float bottom, Rgba a, Rgba b);

}  // namespace lollan::sprites

/*
 * Small value types for the geometry of the scene: a vector, a rectangle and an affine transform.
 * Transforms act on column vectors, so in a product the right-hand one is applied first. A child's
 * matrix is therefore multiplied on the right of its parent's, and inverse() leads from the outer
 * space back to the local one.
 */
#pragma once
// 2-D vector of the screen graph. Screen and node-local spaces are y-up.
#include <cmath>

namespace lollan {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    // Axis 0 is x and every other value means y; there is no range check.
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison without a tolerance, so results of different calculations may differ in the
    // last bit.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};

// Axis-aligned rectangle: min corner and size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // is in both. A negative width or height contains nothing.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

// Affine 2-D transform: | a c tx |
//                       | b d ty |
struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix2D translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Matrix2D scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Positive angles turn counter-clockwise in y-up space: 90 degrees takes (1, 0) to (0, 1), up
    // to rounding.
    static Matrix2D rotation(float degrees) {
        const float r = degrees * 3.14159265358979323846f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Translate, then rotate, then scale (applied to a point right to left).
    static Matrix2D trs(Vec2 t, float degrees, Vec2 s) { return translation(t) * rotation(degrees) * scale(s); }

    // Order matters: translation({10, 0}) * scale({2, 2}) takes (1, 1) to (12, 2), while the
    // reverse product gives (22, 2).
    Matrix2D operator*(const Matrix2D& m) const {
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, as fits directions and offsets, which have no position.
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float determinant() const { return a * d - b * c; }
    // A zero-scale node has no inverse; its points collapse, so callers get nullopt-like
    // behaviour through `invertible`.
    bool invertible() const { return std::fabs(determinant()) > 1e-12f; }
    // Requires invertible(), since every term is divided by the determinant. The new translation
    // is the old one sent through the inverted linear part and negated: scale 2 with tx 10 gives
    // scale 0.5 with tx -5, which takes 12 back to 1.
    Matrix2D inverse() const {
        const float det = determinant();
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace lollan

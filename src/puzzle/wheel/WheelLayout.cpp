/*
 * Computes evenly spaced places on a circle, starting at the top, and shuffles them for the wheel;
 * letter i takes position i of the result.
 */
#include "puzzle/wheel/WheelLayout.h"

#include <cmath>
#include <utility>

#include "platform/core/Random.h"

namespace lollan {

std::vector<Vec2> GetLetterPositions(int n, float wheelSize) {
    std::vector<Vec2> out;
    if (n <= 0) return out;
    // The circle's radius is a fifth of the wheel size: 80 for a wheel of 400.
    const float radius = wheelSize * 0.5f * 0.4f;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double a = double(i) * 360.0 / double(n) * 3.14159265358979323846 / 180.0;
        // The up vector rotated counter-clockwise by a.
        out.push_back({float(-std::sin(a)) * radius, float(std::cos(a)) * radius});
    }
    return out;
}

void scramblePositions(std::vector<Vec2>& positions, Vec2 firstLetterNow, Random& random) {
    const int n = static_cast<int>(positions.size());
    if (n < 2) return;
    for (int k = 0; k < 10 * n; ++k) {
        const int a = random.uniformInt(0, n - 1);
        const int b = random.uniformInt(0, n - 1);
        std::swap(positions[a], positions[b]);
    }
    // Only the first letter is compared with its current place; landing within 1 unit of it earns
    // one more random swap.
    if (Vec2::distance(positions[0], firstLetterNow) < 1.0f) {
        std::swap(positions[0], positions[random.uniformInt(0, n - 1)]);
    }
}

}  // namespace lollan

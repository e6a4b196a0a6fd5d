#pragma once
// Natural cubic spline (zero second derivative at both ends) and the tridiagonal
// solver behind it. The selection line is smoothed with it, one spline per axis over
// the cumulative chord length.
#include <vector>

#include "platform/core/scene/Vec2.h"

namespace lollan {

// Tridiagonal matrix: A is the sub-diagonal (A[0] unused), B the diagonal, C the
// super-diagonal (C[N-1] unused).
class TriDiagonalMatrixF {
public:
    explicit TriDiagonalMatrixF(int n) : A(n, 0.0f), B(n, 0.0f), C(n, 0.0f) {}
    int N() const { return static_cast<int>(B.size()); }

    // Thomas algorithm; the spline's systems are diagonally dominant, so no pivoting.
    std::vector<float> Solve(const std::vector<float>& d) const;

    std::vector<float> A, B, C;
};

class CubicSpline {
public:
    // Fits the spline through (x[i], y[i]); x must be strictly increasing.
    void Fit(const std::vector<float>& x, const std::vector<float>& y);
    // Values at the given parameters (clamped to the fitted range).
    std::vector<float> Eval(const std::vector<float>& x) const;
    float Eval(float x) const;

    // Smooths a polyline: x(t) and y(t) over the cumulative chord length t, sampled at
    // `nOutputPoints` parameters evenly spaced from 0 to the total length, both ends
    // included. Repeated points must be removed beforehand.
    static std::vector<Vec2> FitParametric(const std::vector<Vec2>& points, int nOutputPoints);

private:
    std::vector<float> xs_, ys_, m_;  // knots, values, second derivatives
};

}  // namespace lollan

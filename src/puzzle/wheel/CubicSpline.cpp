/*
 * Fits smooth curves through points and samples them. Fit() stores the knots and solves a
 * tridiagonal system for the second derivative at each one; Eval() then blends the two knots
 * around a parameter with a cubic correction. FitParametric() runs two such splines, x and y, over
 * the distance travelled along a polyline, so the line may turn back on itself.
 */
#include "puzzle/wheel/CubicSpline.h"

#include <algorithm>

namespace lollan {

std::vector<float> TriDiagonalMatrixF::Solve(const std::vector<float>& d) const {
    const int n = N();
    std::vector<float> x(n, 0.0f);
    // A right-hand side of the wrong length yields zeros rather than a read past its end.
    if (n == 0 || static_cast<int>(d.size()) != n) return x;
    std::vector<float> c(n, 0.0f), dd(n, 0.0f);
    c[0] = C[0] / B[0];
    dd[0] = d[0] / B[0];
    // The forward sweep removes the sub-diagonal, each row using the one above; the loop after it
    // substitutes from the last row back.
    for (int i = 1; i < n; ++i) {
        const float denom = B[i] - A[i] * c[i - 1];
        c[i] = i < n - 1 ? C[i] / denom : 0.0f;
        dd[i] = (d[i] - A[i] * dd[i - 1]) / denom;
    }
    x[n - 1] = dd[n - 1];
    for (int i = n - 2; i >= 0; --i) x[i] = dd[i] - c[i] * x[i + 1];
    return x;
}

void CubicSpline::Fit(const std::vector<float>& x, const std::vector<float>& y) {
    xs_ = x;
    ys_ = y;
    const int n = static_cast<int>(x.size());
    m_.assign(n, 0.0f);
    // Two points keep zero second derivatives, which makes Eval() a straight line between them.
    if (n < 3) return;
    // Rows of the second-derivative system; the end rows pin M to 0 (natural spline).
    TriDiagonalMatrixF m(n);
    std::vector<float> r(n, 0.0f);
    m.B[0] = 1.0f;
    m.B[n - 1] = 1.0f;
    for (int i = 1; i < n - 1; ++i) {
        const float h0 = x[i] - x[i - 1];
        const float h1 = x[i + 1] - x[i];
        m.A[i] = h0;
        m.B[i] = 2.0f * (h0 + h1);
        m.C[i] = h1;
        // For points (0,0), (1,1), (2,0) both steps are 1, so r is 6 * (-1 - 1) = -12 and the
        // diagonal is 4, giving a second derivative of -3 in the middle. Eval(0.5) is then 0.5 +
        // 0.1875 = 0.6875.
        r[i] = 6.0f * ((y[i + 1] - y[i]) / h1 - (y[i] - y[i - 1]) / h0);
    }
    m_ = m.Solve(r);
}

float CubicSpline::Eval(float t) const {
    const int n = static_cast<int>(xs_.size());
    if (n == 0) return 0.0f;
    if (n == 1) return ys_[0];
    t = std::clamp(t, xs_.front(), xs_.back());
    auto it = std::upper_bound(xs_.begin(), xs_.end(), t);
    int i = static_cast<int>(it - xs_.begin()) - 1;
    // At the last knot the search ends past the list and i would be n - 1, which has no right
    // neighbour; the clamp uses the last segment instead.
    i = std::clamp(i, 0, n - 2);
    const float h = xs_[i + 1] - xs_[i];
    const float a = (xs_[i + 1] - t) / h;
    const float b = (t - xs_[i]) / h;
    return a * ys_[i] + b * ys_[i + 1] + ((a * a * a - a) * m_[i] + (b * b * b - b) * m_[i + 1]) * h * h / 6.0f;
}

std::vector<float> CubicSpline::Eval(const std::vector<float>& x) const {
    std::vector<float> out;
    out.reserve(x.size());
    for (float t : x) out.push_back(Eval(t));
    return out;
}

std::vector<Vec2> CubicSpline::FitParametric(const std::vector<Vec2>& points, int nOutputPoints) {
    const int n = static_cast<int>(points.size());
    if (n < 2 || nOutputPoints < 2) return points;
    std::vector<float> t(n, 0.0f), px(n), py(n);
    for (int i = 0; i < n; ++i) {
        px[i] = points[i].x;
        py[i] = points[i].y;
        // Points (0,0), (3,4), (3,10) get the parameters 0, 5 and 11. Two equal neighbours would
        // give a step of zero, by which Fit() divides.
        if (i > 0) t[i] = t[i - 1] + Vec2::distance(points[i - 1], points[i]);
    }
    CubicSpline sx, sy;
    sx.Fit(t, px);
    sy.Fit(t, py);
    std::vector<Vec2> out;
    out.reserve(nOutputPoints);
    const float total = t.back();
    for (int k = 0; k < nOutputPoints; ++k) {
        // The last sample is exactly the end, so the line ends on the last letter.
        const float s =
            k == nOutputPoints - 1 ? total : total * static_cast<float>(k) / static_cast<float>(nOutputPoints - 1);
        out.push_back({sx.Eval(s), sy.Eval(s)});
    }
    return out;
}

}  // namespace lollan

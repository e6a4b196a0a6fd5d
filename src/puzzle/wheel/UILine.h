#pragma once
// The selection line: a band of width 2 x thickness through its points, with round
// caps at both ends and the outer side of every turn filled. Optionally smoothed by
// a natural cubic spline over the chord length. The mesh is rebuilt only when the
// points change; the renderer draws triangles() in the node's local space.
#include <vector>

#include "platform/core/scene/Vec2.h"
#include "platform/core/widgets/MeshGraphic.h"

namespace lollan {

class UILine : public ComponentBase<UILine, MeshGraphic> {
public:
    float thickness = 12.0f;  // half the line width
    int lineRoundness = 10;   // triangles per round end cap
    bool cubicSpline = true;
    int cubicSplinePoints = 40;  // raised when fewer than the points given
    std::vector<Vec2> linePoints;

    void SetPoints(const std::vector<Vec2>& newPoints);

    // Flat list, three points per triangle, in local space.
    const std::vector<Vec2>& triangles() const override { return triangles_; }
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }

    static const ComponentFields<UILine>& fields();
    void configure(ComponentSettings& s) override;
    bool catchesPointer() const override { return false; }

private:
    void rebuild();
    void addCap(Vec2 at, Vec2 outward);
    void addFan(Vec2 center, float fromAngle, float toAngle, int steps);

    std::vector<Vec2> triangles_;
};

}  // namespace lollan

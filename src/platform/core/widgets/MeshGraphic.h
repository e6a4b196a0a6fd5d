#pragma once
// A graphic that supplies its own triangles (lines, custom shapes), drawn in the
// widget colour. Points are in the node's local space, three per triangle.
#include <vector>

#include "platform/core/scene/Vec2.h"
#include "platform/core/widgets/Graphic.h"

namespace lollan {

class MeshGraphic : public Graphic {
public:
    virtual const std::vector<Vec2>& triangles() const = 0;
};

}  // namespace lollan

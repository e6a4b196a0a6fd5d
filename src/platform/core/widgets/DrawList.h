#pragma once
// What a renderer draws, in order: one item per drawable component of every visible
// node, parents before children, earlier siblings first (so later items lie on top).
// The renderer draws `drawable` (an Image, RawImage, Text or ParticleEffect) over
// `localRect` mapped through `world`, multiplies its colours by `tint` and `alpha`, and
// cuts it to `clip` when `clipped`.
#include <vector>

#include "platform/core/scene/Color.h"
#include "platform/core/scene/Vec2.h"

namespace lollan {

class Scene;
class Node;
class Component;

struct DrawItem {
    const Node* node = nullptr;
    const Component* drawable = nullptr;
    Matrix2D world;               // node-local to screen (y-up)
    Rect localRect;               // the node's rectangle in its local space
    float alpha = 1;              // product of CanvasGroup alphas above
    Color tint = Color::white();  // Button / Toggle state tint of graphics on their node
    bool clipped = false;
    Rect clip;  // screen-space bounds of the RectMasks above, intersected
};

std::vector<DrawItem> collectDrawList(const Scene& scene);

}  // namespace lollan

#pragma once
// What a pointer handler is told: positions in screen space (720 x 1280, y-up).
#include "platform/core/scene/Node.h"
#include "platform/core/scene/Vec2.h"

namespace lollan {

struct PointerEventData {
    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where it went down
    Vec2 delta;          // movement since the previous event
    int pointerId = 0;   // finger or mouse
    int button = 0;      // 0 left / touch, 1 right, 2 middle
    bool dragging = false;
    bool eligibleForClick = false;
    Node* pointerPress = nullptr;  // node that received the press
    Node* pointerDrag = nullptr;   // node that receives drags
    Node* hovered = nullptr;       // topmost tap-catching node under the pointer

    // The pointer's position in a node's local space (origin at its pivot).
    // False when the node has zero scale.
    bool localPosition(const Node& node, Vec2& out) const { return node.screenToLocal(position, out); }
    Vec2 localPosition(const Node& node) const {
        Vec2 out{};
        node.screenToLocal(position, out);
        return out;
    }
};

}  // namespace lollan

#pragma once
// Layout sizes of a node gathered over its layout elements, and the layout pass.
#include "platform/core/scene/Node.h"

namespace lollan {

namespace LayoutUtility {
// axis 0 = width, 1 = height. Nodes without elements report 0 (flexible 0).
float minSize(const Node& node, int axis);
float preferredSize(const Node& node, int axis);  // at least minSize
float flexibleSize(const Node& node, int axis);
bool ignoresLayout(const Node& node);

// Recomputes every layout group and fitter in the subtree (visible children only):
// horizontal inputs bottom-up, horizontal sizes top-down, then the same vertically.
void rebuild(Node& root);
}  // namespace LayoutUtility

}  // namespace lollan

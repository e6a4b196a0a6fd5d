#pragma once
// Group alpha and input switch over a whole subtree.
#include "platform/core/scene/Component.h"

namespace lollan {

class Node;

class CanvasGroup : public ComponentBase<CanvasGroup> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stop multiplying with groups above this one.
    bool ignoreParentGroups = false;

    static const ComponentFields<CanvasGroup>& fields();
    void configure(ComponentSettings& s) override;

    // Product of the group alphas from the node up; what the renderer multiplies in.
    static float effectiveAlpha(const Node& node);
    // False when a group above (or on) the node turns interaction off.
    static bool interactableAt(const Node& node) { return allowedAt(node, &CanvasGroup::interactable); }
    // False when a group above (or on) the node lets taps through.
    static bool blocksRaycastsAt(const Node& node) { return allowedAt(node, &CanvasGroup::blocksRaycasts); }

private:
    // False when an enabled group from the node up, before one that ignores its
    // parents, has `flag` off.
    static bool allowedAt(const Node& node, bool CanvasGroup::*flag);
};

}  // namespace lollan

/*
 * Answers three questions about a node by climbing from it to its root: its combined alpha,
 * whether it may take input, and whether it blocks raycasts. Disabled groups are skipped, and an
 * enabled group with ignoreParentGroups ends the climb once its own value has counted.
 */
#include "platform/core/widgets/CanvasGroup.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/scene/Node.h"

namespace lollan {

void CanvasGroup::configure(ComponentSettings& s) {
    if (s.read("alpha", alpha) && (alpha < 0 || alpha > 1)) s.fail("alpha", "must be within 0 and 1");
    s.read("interactable", interactable);
    s.read("blocksRaycasts", blocksRaycasts);
    s.read("ignoreParentGroups", ignoreParentGroups);
}

float CanvasGroup::effectiveAlpha(const Node& node) {
    float a = 1.0f;
    for (const Node* n = &node; n; n = n->parent()) {
        for (auto* g : n->getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            a *= g->alpha;
            // Returning after the multiplication keeps this group's share: 0.5 here under 0.2
            // above gives 0.5, not 0.1.
            if (g->ignoreParentGroups) return a;
        }
    }
    return a;
}

bool CanvasGroup::interactableAt(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        for (auto* g : n->getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Tested before ignoreParentGroups, so a group that is off wins even when it also ends
            // the climb.
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

bool CanvasGroup::blocksRaycastsAt(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        for (auto* g : n->getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->blocksRaycasts) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace lollan

/*
 * Answers what alpha and input switches apply at a node by walking from it to the root through the
 * enabled groups on the way. Nothing is cached, so a change to a group or to the parent chain
 * shows at the next query.
 */
#include "platform/core/widgets/CanvasGroup.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"

namespace lollan {

const ComponentFields<CanvasGroup>& CanvasGroup::fields() {
    static const ComponentFields<CanvasGroup> list([](auto& f) {
        f.value("interactable", &CanvasGroup::interactable);
        f.value("blocksRaycasts", &CanvasGroup::blocksRaycasts);
        f.value("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
        f.value("alpha", &CanvasGroup::alpha);
    });
    return list;
}

void CanvasGroup::configure(ComponentSettings& s) {
    ComponentBase::configure(s);
    if (alpha < 0 || alpha > 1) s.fail("alpha", "must be within 0 and 1");
}

float CanvasGroup::effectiveAlpha(const Node& node) {
    float a = 1.0f;
    for (const Node* n = &node; n; n = n->parent()) {
        for (auto* g : n->getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // The group's own alpha counts even when it ignores its parents: 0.5 under 0.8 gives
            // 0.4, or 0.5 with ignoreParentGroups set.
            a *= g->alpha;
            if (g->ignoreParentGroups) return a;
        }
    }
    return a;
}

bool CanvasGroup::allowedAt(const Node& node, bool CanvasGroup::*flag) {
    for (const Node* n = &node; n; n = n->parent()) {
        for (auto* g : n->getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Tested before ignoreParentGroups, so a group cannot skip its own switch.
            if (!(g->*flag)) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace lollan

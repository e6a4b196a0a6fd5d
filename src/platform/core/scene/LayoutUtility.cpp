/*
 * Answers size queries by polling a node's enabled components, and runs the layout pass over a
 * subtree. The pass lists the active nodes once, parents first, then walks that list backwards to
 * gather inputs and forwards to set rectangles. It does so for widths and then again for heights,
 * so heights can use finished widths.
 */
#include "platform/core/scene/LayoutUtility.h"

#include <algorithm>

#include "platform/core/scene/LayoutInterfaces.h"

namespace lollan::LayoutUtility {
namespace {

// Picks one value among the node's elements: highest priority first, the larger value on a tie.
// With 50 and 80 at priority 0 the result is 80; adding 30 at priority 1 makes it 30.
template <class Getter>
float property(const Node& node, Getter get, float fallback) {
    float value = fallback;
    int bestPriority = -2147483647;
    for (Component* c : node.components()) {
        if (!c->enabled()) continue;
        auto* el = dynamic_cast<ILayoutElement*>(c);
        if (!el) continue;
        const float v = get(*el);
        // Skipped before its priority counts, so an element without an opinion does not block a
        // lower one.
        if (v < 0) continue;
        const int prio = el->layoutPriority();
        if (prio > bestPriority) {
            bestPriority = prio;
            value = v;
        } else if (prio == bestPriority && v > value) {
            value = v;
        }
    }
    return value;
}

// Parents land before their children, which both directions of the pass rely on. The starting node
// is taken even if inactive; an inactive child drops out with its whole subtree.
void collect(Node& node, std::vector<Node*>& out) {
    out.push_back(&node);
    for (const auto& ch : node.children()) {
        if (ch->activeSelf()) collect(*ch, out);
    }
}

template <class Fn>
void forElements(Node& n, Fn fn) {
    for (Component* c : n.components()) {
        if (!c->enabled()) continue;
        if (auto* el = dynamic_cast<ILayoutElement*>(c)) fn(*el);
    }
}

template <class Fn>
void forControllers(Node& n, Fn fn) {
    // Self-sizing controllers first, so a group lays out children inside the final size.
    for (int pass = 0; pass < 2; ++pass) {
        for (Component* c : n.components()) {
            if (!c->enabled()) continue;
            auto* ctl = dynamic_cast<ILayoutController*>(c);
            if (ctl && ctl->controlsOwnSize() == (pass == 0)) fn(*ctl);
        }
    }
}

}  // namespace

float minSize(const Node& node, int axis) {
    return axis == 0 ? property(
                           node, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : property(
                           node, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float preferredSize(const Node& node, int axis) {
    const float pref = axis == 0 ? property(
                                       node, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                                 : property(
                                       node, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    // A preferred size below the minimum is raised to it: minimum 40 and preferred 25 give 40.
    return std::max(minSize(node, axis), pref);
}

float flexibleSize(const Node& node, int axis) {
    return axis == 0 ? property(
                           node, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : property(
                           node, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

// One enabled component that asks to be ignored is enough, whatever the others say.
bool ignoresLayout(const Node& node) {
    for (Component* c : node.components()) {
        if (!c->enabled()) continue;
        auto* ig = dynamic_cast<ILayoutIgnorer*>(c);
        if (ig && ig->ignoreLayout()) return true;
    }
    return false;
}

// The node pointers are gathered once and used by all four sweeps, so layout callbacks must not
// free nodes of this subtree.
void rebuild(Node& root) {
    std::vector<Node*> nodes;
    collect(root, nodes);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        forElements(**it, [](ILayoutElement& e) { e.calculateLayoutInputHorizontal(); });
    }
    // Needs the width inputs of the whole subtree, and must finish before text or groups work out
    // heights from their width.
    for (Node* n : nodes) forControllers(*n, [](ILayoutController& c) { c.setLayoutHorizontal(); });
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        forElements(**it, [](ILayoutElement& e) { e.calculateLayoutInputVertical(); });
    }
    for (Node* n : nodes) forControllers(*n, [](ILayoutController& c) { c.setLayoutVertical(); });
}

}  // namespace lollan::LayoutUtility

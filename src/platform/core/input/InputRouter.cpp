/*
 * Turns raw pointer positions into enter, exit, down, up, click and drag calls on scene nodes.
 * Each event finds the topmost catching node by raycast, then walks up the parents to the nearest
 * node that handles the call. A record per pointer id carries the hover, press and drag nodes from
 * one event to the next. These are held as references that turn null when a node is deleted, so
 * they are read again after handlers have run. Dispatch happens inside scene_.traverse.
 */
#include "platform/core/input/InputRouter.h"

#include <type_traits>

#include "platform/core/input/PointerHandlers.h"
#include "platform/core/widgets/CanvasGroup.h"
#include "platform/core/widgets/RectMask.h"

namespace lollan {
namespace {

template <class I>
bool handles(const Node& n) {
    for (Component* c : n.components()) {
        if (!c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<I*>(c);
        // Implementing IDragHandler is not enough: the component must also want drags. An
        // EventTrigger without drag entries is passed over, and the search goes on to its parents.
        if constexpr (std::is_same_v<I, IDragHandler>) {
            if (h && h->takesDrag()) return true;
        } else {
            if (h) return true;
        }
    }
    return false;
}

// Nearest node from `from` upward with an active handler of I.
template <class I>
Node* handlerNode(Node* from) {
    for (Node* n = from; n; n = n->parent()) {
        if (handles<I>(*n)) return n;
    }
    return nullptr;
}

// Calls every active handler of I on the node; safe if handlers reshape the node.
template <class I, class Fn>
void execute(Node* n, Fn fn) {
    if (!n) return;
    NodeRef ref(n);
    for (Component* c : n->components()) {
        // Checked before each component, because a handler called earlier in the loop may have
        // deleted the node.
        if (!ref) return;
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<I*>(c)) fn(*h);
    }
}

bool catches(const Node& n) {
    for (Component* c : n.components()) {
        if (c->isActiveAndEnabled() && c->catchesPointer()) return true;
    }
    return false;
}

// Depth first with the last child first, so later siblings win over earlier ones and children over
// their parent. A node outside the point does not rule out its children, which may stick out of
// it; only an enabled RectMask cuts off the whole subtree.
Node* hitTest(Node& n, Vec2 p) {
    if (n.getComponent<RectMask>() && n.getComponent<RectMask>()->enabled() && !n.containsScreenPoint(p)) {
        return nullptr;
    }
    const auto& kids = n.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (!(*it)->activeSelf()) continue;
        if (Node* hit = hitTest(**it, p)) return hit;
    }
    if (catches(n) && n.containsScreenPoint(p) && CanvasGroup::blocksRaycastsAt(n)) return &n;
    return nullptr;
}

}  // namespace

// Starts at the root's children, so the root itself is never hit.
Node* InputRouter::raycast(Vec2 position) const {
    Node* root = scene_.rootNode();
    const auto& roots = root->children();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (!(*it)->activeSelf()) continue;
        if (Node* hit = hitTest(**it, position)) return hit;
    }
    return nullptr;
}

bool InputRouter::isPressed(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.down;
}

// Compares the nearest enter handlers, not the hit nodes, so moving between two children of one
// handler sends nothing. The new hover is stored before the calls, and exit goes out before enter.
void InputRouter::updateHover(Pointer& p, Node* hit) {
    Node* enter = handlerNode<IPointerEnterHandler>(hit);
    Node* old = p.hover.get();
    if (enter == old) return;
    p.hover = enter;
    execute<IPointerExitHandler>(handlerNode<IPointerExitHandler>(old), [&](auto& h) { h.onPointerExit(p.data); });
    execute<IPointerEnterHandler>(enter, [&](auto& h) { h.onPointerEnter(p.data); });
}

void InputRouter::pointerDown(Vec2 position, int pointerId, int button) {
    // Set ahead of the check for a repeated press, so an ignored press counts too.
    pressedThisFrame_ = true;
    scene_.traverse([&] {
        Pointer& p = pointers_[pointerId];
        if (p.down) return;  // a second press without release: ignore
        p = Pointer{};
        p.down = true;
        PointerEventData& d = p.data;
        d.position = d.pressPosition = position;
        d.delta = {};
        d.pointerId = pointerId;
        d.button = button;
        d.eligibleForClick = true;
        Node* hit = raycast(position);
        d.hovered = hit;
        updateHover(p, hit);
        Node* press = handlerNode<IPointerDownHandler>(hit);
        // With no down handler on the way up, the click handler becomes the press node, since
        // pointerUp only clicks the node remembered here.
        if (!press) press = handlerNode<IPointerClickHandler>(hit);
        Node* drag = handlerNode<IDragHandler>(hit);
        p.press = press;
        p.drag = drag;
        d.pointerPress = press;
        d.pointerDrag = drag;
        execute<IPointerDownHandler>(press, [&](auto& h) { h.onPointerDown(d); });
    });
}

void InputRouter::pointerMove(Vec2 position, int pointerId) {
    scene_.traverse([&] {
        // Creates the record for an id not seen before, so hovering works without any press.
        Pointer& p = pointers_[pointerId];
        PointerEventData& d = p.data;
        d.pointerId = pointerId;
        d.delta = position - d.position;
        d.position = position;
        Node* hit = raycast(position);
        d.hovered = hit;
        updateHover(p, hit);
        if (!p.down) return;
        Node* drag = p.drag.get();
        d.pointerPress = p.press.get();
        d.pointerDrag = drag;
        // Measured from where the press began, not from the last move: with a threshold of 10,
        // moves to 6 and then 12 start the drag on the second one.
        if (!d.dragging && drag && Vec2::distance(position, d.pressPosition) >= dragThreshold) {
            d.dragging = true;
            execute<IBeginDragHandler>(handlerNode<IBeginDragHandler>(drag), [&](auto& h) { h.onBeginDrag(d); });
            // A drag taken by another node, such as a list around a button, ends the press: the
            // button gets its up call and no click follows. When press and drag are the same node,
            // the press stays and a click is still possible.
            if (p.press.get() != drag) {
                execute<IPointerUpHandler>(p.press.get(), [&](auto& h) { h.onPointerUp(d); });
                d.eligibleForClick = false;
                p.press = nullptr;
                d.pointerPress = nullptr;
            }
        }
        // Read again, as the handlers above may have deleted the node. The move that begins a drag
        // also sends its first onDrag.
        if (d.dragging && (drag = p.drag.get())) {
            execute<IDragHandler>(drag, [&](auto& h) { h.onDrag(d); });
        }
    });
}

void InputRouter::pointerUp(Vec2 position, int pointerId) {
    scene_.traverse([&] {
        auto it = pointers_.find(pointerId);
        if (it == pointers_.end() || !it->second.down) return;
        Pointer& p = it->second;
        PointerEventData& d = p.data;
        d.delta = position - d.position;
        d.position = position;
        Node* hit = raycast(position);
        d.hovered = hit;
        Node* press = p.press.get();
        d.pointerPress = press;
        d.pointerDrag = p.drag.get();
        execute<IPointerUpHandler>(press, [&](auto& h) { h.onPointerUp(d); });
        // The press handler may have reshaped the tree; look again.
        press = p.press.get();
        // A click needs the release to be over the same click handler that was pressed, judged by
        // a fresh raycast. Up comes first, then click, then the end of a drag.
        Node* clickTarget = handlerNode<IPointerClickHandler>(raycast(position));
        if (press && d.eligibleForClick && press == clickTarget) {
            execute<IPointerClickHandler>(press, [&](auto& h) { h.onPointerClick(d); });
        }
        if (d.dragging) {
            if (Node* drag = p.drag.get()) {
                execute<IEndDragHandler>(handlerNode<IEndDragHandler>(drag), [&](auto& h) { h.onEndDrag(d); });
            }
        }
        // The record and its hover stay, so later moves with this id still send the right exit.
        p.down = false;
        p.press = nullptr;
        p.drag = nullptr;
        d.dragging = false;
        d.eligibleForClick = false;
    });
}

// Ends a press like pointerUp, with up and end-drag calls but no click. The whole record goes, so
// the next move with this id starts without a hover.
void InputRouter::pointerCancel(int pointerId) {
    scene_.traverse([&] {
        auto it = pointers_.find(pointerId);
        if (it == pointers_.end() || !it->second.down) return;
        Pointer& p = it->second;
        execute<IPointerUpHandler>(p.press.get(), [&](auto& h) { h.onPointerUp(p.data); });
        if (p.data.dragging) {
            if (Node* drag = p.drag.get()) {
                execute<IEndDragHandler>(handlerNode<IEndDragHandler>(drag), [&](auto& h) { h.onEndDrag(p.data); });
            }
        }
        pointers_.erase(it);
    });
}

void InputRouter::tap(Vec2 position, int pointerId) {
    pointerDown(position, pointerId);
    pointerUp(position, pointerId);
}

void InputRouter::drag(Vec2 from, Vec2 to, int steps, int pointerId) {
    pointerDown(from, pointerId);
    // Fewer than one step counts as one, which also avoids dividing by zero. From 0 to 100 in 4
    // steps the moves land on 25, 50, 75 and 100.
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        pointerMove(from + (to - from) * t, pointerId);
    }
    pointerUp(to, pointerId);
}

}  // namespace lollan

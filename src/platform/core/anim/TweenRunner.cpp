/*
 * Builds tweens that write one value of a node or graphic, and steps them once per frame. The
 * factories pair start and end values with a setter and hand the tween to add(), which puts it in
 * the list shared by update(), cancelAll() and activeCount(). Nothing is applied on creation;
 * update() advances the list and then drops the tweens that have ended.
 */
#include "platform/core/anim/TweenRunner.h"

#include <algorithm>

#include "platform/core/scene/Node.h"
#include "platform/core/widgets/CanvasGroup.h"
#include "platform/core/widgets/Graphic.h"

namespace lollan {
namespace {

// Exactly b at the end: a + (b - a) * 1 can miss it by a rounding step.
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }

// A tween of one float property of a node, written through `apply`.
template <class Apply>
TweenHandle nodeTween(Node& node, float from, float to, float duration, Apply apply) {
    // The callback receives only the eased fraction, so it carries its own NodeRef and skips the
    // write once the node is gone. From 10 to 30, a fraction of 0.25 writes 15.
    return std::make_shared<Tween>(&node, duration, [n = NodeRef(&node), from, to, apply](float e) {
        if (Node* p = n.get()) apply(*p, lerp(from, to, e));
    });
}

}  // namespace

TweenHandle TweenRunner::add(TweenHandle t) {
    // The list and the caller share the tween, so cancel() on the returned handle reaches the one
    // update() runs.
    tweens_.push_back(t);
    return t;
}

TweenHandle TweenRunner::moveX(Node& node, float from, float to, float duration) {
    return add(nodeTween(node, from, to, duration, [](Node& p, float v) { p.setAnchoredX(v); }));
}
TweenHandle TweenRunner::moveY(Node& node, float from, float to, float duration) {
    return add(nodeTween(node, from, to, duration, [](Node& p, float v) { p.setAnchoredY(v); }));
}
TweenHandle TweenRunner::scaleX(Node& node, float from, float to, float duration) {
    // The other axis is read at each step, not captured, so a scaleY on the same node can run
    // alongside without either undoing the other.
    return add(nodeTween(node, from, to, duration, [](Node& p, float v) { p.setScale({v, p.scale().y}); }));
}
TweenHandle TweenRunner::scaleY(Node& node, float from, float to, float duration) {
    return add(nodeTween(node, from, to, duration, [](Node& p, float v) { p.setScale({p.scale().x, v}); }));
}
TweenHandle TweenRunner::scale(Node& node, float from, float to, float duration) {
    return add(nodeTween(node, from, to, duration, [](Node& p, float v) { p.setScale(v); }));
}
TweenHandle TweenRunner::width(Node& node, float from, float to, float duration) {
    return add(nodeTween(node, from, to, duration, [](Node& p, float v) { p.setWidth(v); }));
}
TweenHandle TweenRunner::height(Node& node, float from, float to, float duration) {
    return add(nodeTween(node, from, to, duration, [](Node& p, float v) { p.setHeight(v); }));
}
TweenHandle TweenRunner::rotation(Node& node, float from, float to, float duration) {
    return add(nodeTween(node, from, to, duration, [](Node& p, float v) { p.setRotation(v); }));
}

TweenHandle TweenRunner::color(Graphic& graphic, Color from, Color to, float duration) {
    // The graphic lives as long as its node (removal is deferred past the frame).
    NodeRef n(graphic.node());
    return add(std::make_shared<Tween>(n, duration, [n, g = &graphic, from, to](float e) {
        if (n.get()) g->setColor(Color::lerp(from, to, e));
    }));
}
TweenHandle TweenRunner::alpha(Graphic& graphic, float from, float to, float duration) {
    NodeRef n(graphic.node());
    return add(std::make_shared<Tween>(n, duration, [n, g = &graphic, from, to](float e) {
        if (n.get()) g->setAlpha(lerp(from, to, e));
    }));
}
TweenHandle TweenRunner::groupAlpha(CanvasGroup& group, float from, float to, float duration) {
    NodeRef n(group.node());
    return add(std::make_shared<Tween>(n, duration, [n, g = &group, from, to](float e) {
        if (n.get()) g->alpha = lerp(from, to, e);
    }));
}

TweenHandle TweenRunner::value(Node* owner, float from, float to, float duration, std::function<void(float)> apply) {
    auto t = std::make_shared<Tween>(owner, duration,
                                     [from, to, apply = std::move(apply)](float e) { apply(lerp(from, to, e)); });
    // Without an owner the reference is null from the start; this flag tells that apart from a
    // target that has been deleted.
    t->hasTarget_ = owner != nullptr;
    return add(t);
}

void TweenRunner::update(float dt) {
    auto running = tweens_;  // callbacks may start or cancel animations
    for (auto& t : running) t->advance(dt);
    // Filtering the member list, not the copy, keeps tweens that callbacks added during the loop.
    std::erase_if(tweens_, [](const TweenHandle& t) { return !t->running(); });
}

void TweenRunner::cancelAll(const Node& node) {
    for (auto& t : tweens_) {
        if (t->target_.get() == &node) t->cancel();
    }
    std::erase_if(tweens_, [](const TweenHandle& t) { return !t->running(); });
}

void TweenRunner::cancelAll() {
    // Flagging comes before clearing because handles and the copy in a running update() may still
    // hold these tweens.
    for (auto& t : tweens_) t->cancel();
    tweens_.clear();
}

// Tweens cancelled through their handle stay listed until the next sweep, so the list's size could
// be too high.
std::size_t TweenRunner::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const TweenHandle& t) { return t->running(); }));
}

}  // namespace lollan

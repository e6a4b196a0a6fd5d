#pragma once
// Runs value animations on the game clock: update(dt) once per frame.
// Animations started during update() begin with the next one. Run it inside
// Scene::traverse() so onComplete callbacks may destroy nodes safely.
#include <functional>
#include <vector>

#include "platform/core/anim/Tween.h"
#include "platform/core/scene/Color.h"

namespace lollan {

class Node;
class Graphic;
class CanvasGroup;

class TweenRunner {
public:
    TweenHandle moveX(Node& node, float from, float to, float duration);
    TweenHandle moveY(Node& node, float from, float to, float duration);
    TweenHandle scaleX(Node& node, float from, float to, float duration);
    TweenHandle scaleY(Node& node, float from, float to, float duration);
    TweenHandle scale(Node& node, float from, float to, float duration);  // both axes
    TweenHandle width(Node& node, float from, float to, float duration);
    TweenHandle height(Node& node, float from, float to, float duration);
    TweenHandle rotation(Node& node, float from, float to, float duration);
    TweenHandle color(Graphic& graphic, Color from, Color to, float duration);
    TweenHandle alpha(Graphic& graphic, float from, float to, float duration);
    TweenHandle groupAlpha(CanvasGroup& group, float from, float to, float duration);
    // Any value: `apply` gets from + (to - from) * eased. `owner` (may be null) ends it
    // when deleted and lets cancelAll find it.
    TweenHandle value(Node* owner, float from, float to, float duration, std::function<void(float)> apply);

    void update(float dt);
    // Cancels every animation whose target is the node.
    void cancelAll(const Node& node);
    void cancelAll();
    std::size_t activeCount() const;

private:
    TweenHandle add(TweenHandle t);
    std::vector<TweenHandle> tweens_;
};

}  // namespace lollan

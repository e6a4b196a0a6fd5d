/*
 * Flattens the scene into a list of draw items by walking depth first from each active root. Every
 * call to walk gets its State by value, so the transform, alpha and clip gathered on the way down
 * reach the children without leaking into siblings.
 */
#include "platform/core/widgets/DrawList.h"

#include <algorithm>

#include "platform/core/scene/Scene.h"
#include "platform/core/widgets/CanvasGroup.h"
#include "platform/core/widgets/Graphic.h"
#include "platform/core/widgets/ParticleEffect.h"
#include "platform/core/widgets/RectMask.h"
#include "platform/core/widgets/Selectable.h"

namespace lollan {
namespace {

struct State {
    Matrix2D world;
    float alpha = 1;
    bool clipped = false;
    Rect clip;
};

// Maps all four corners because a rotated rectangle has its extremes at any of them; the result is
// the upright box around it, which is larger than the rotated shape.
Rect screenBounds(const Matrix2D& m, const Rect& r) {
    const Vec2 c[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.width, r.y}), m.apply({r.x, r.y + r.height}),
                       m.apply({r.x + r.width, r.y + r.height})};
    Vec2 mn = c[0], mx = c[0];
    for (const Vec2& p : c) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give a size of zero, not a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Color stateTint(const Node& n) {
    for (Component* c : n.components()) {
        auto* s = dynamic_cast<Selectable*>(c);
        // The first active Selectable on the node decides the tint; later ones are not asked.
        if (!s || !s->isActiveAndEnabled()) continue;
        if (!s->isInteractable()) return s->disabledColor;
        return s->pressed() ? s->pressedColor : s->normalColor;
    }
    return Color::white();
}

void walk(const Node& n, State st, std::vector<DrawItem>& out) {
    st.world = st.world * n.localMatrix();
    for (Component* c : n.components()) {
        auto* g = dynamic_cast<CanvasGroup*>(c);
        // A group that ignores its parents replaces the inherited alpha: 0.5 under 0.2 stays 0.5
        // instead of becoming 0.1.
        if (g && g->enabled()) st.alpha = g->ignoreParentGroups ? g->alpha : st.alpha * g->alpha;
    }
    const Rect local = n.localRect();
    Color tint;
    bool tintKnown = false;
    for (Component* c : n.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (!dynamic_cast<Graphic*>(c) && !dynamic_cast<ParticleEffect*>(c)) continue;
        // Looked up at the first drawable and kept, so nodes that draw nothing skip the search.
        if (!tintKnown) {
            tint = stateTint(n);
            tintKnown = true;
        }
        DrawItem item;
        item.node = &n;
        item.drawable = c;
        item.world = st.world;
        item.localRect = local;
        item.alpha = st.alpha;
        item.tint = dynamic_cast<Graphic*>(c) ? tint : Color::white();
        item.clipped = st.clipped;
        item.clip = st.clip;
        out.push_back(item);
    }
    // Comes after the node's own items were pushed, so a mask cuts its descendants but not the
    // graphics beside it.
    if (auto* mask = n.getComponent<RectMask>(); mask && mask->enabled()) {
        const Rect b = screenBounds(st.world, local);
        st.clip = st.clipped ? intersect(st.clip, b) : b;
        st.clipped = true;
    }
    for (const auto& ch : n.children()) {
        if (ch->activeSelf()) walk(*ch, st, out);
    }
}

}  // namespace

std::vector<DrawItem> collectDrawList(const Scene& scene) {
    std::vector<DrawItem> out;
    for (Node* root : scene.roots()) {
        if (root->activeSelf()) walk(*root, State{}, out);
    }
    return out;
}

}  // namespace lollan

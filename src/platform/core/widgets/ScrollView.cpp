/*
 * Scrolls by changing the content's anchored position, after measuring content and view in the
 * view's local space. A drag is turned into the content parent's space and handed to scrollBy(),
 * which drops locked axes, moves, clamps and then signals the new position. Setting a normalized
 * position takes a shorter path that computes the shift directly. Without content, these calls
 * leave everything where it is.
 */
#include "platform/core/widgets/ScrollView.h"

#include <algorithm>

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/widgets/RectMask.h"

namespace lollan {

Node* ScrollView::view() const { return viewport ? viewport : node(); }

void ScrollView::bounds(Rect& contentRect, Rect& viewRect) const {
    Node* v = view();
    viewRect = v->localRect();
    // Needs an invertible view matrix and a content node; the three callers check both before
    // calling.
    const Matrix2D toView = v->worldMatrix().inverse() * content->worldMatrix();
    const Rect r = content->localRect();
    // All four corners are taken because a rotated content can have any of them as its extreme;
    // the result is the upright box around them.
    const Vec2 corners[4] = {toView.apply({r.x, r.y}), toView.apply({r.x + r.width, r.y}),
                             toView.apply({r.x, r.y + r.height}), toView.apply({r.x + r.width, r.y + r.height})};
    Vec2 mn = corners[0], mx = corners[0];
    for (const Vec2& c : corners) {
        mn = {std::min(mn.x, c.x), std::min(mn.y, c.y)};
        mx = {std::max(mx.x, c.x), std::max(mx.y, c.y)};
    }
    contentRect = {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

void ScrollView::clampContent() {
    if (!content || !view()->worldMatrix().invertible()) return;
    Rect c, v;
    bounds(c, v);
    Vec2 shift{};
    // Content smaller than the view sits at the top-left; larger content covers the view.
    if (c.width <= v.width) {
        shift.x = v.x - c.x;
    } else {
        // Content wider than the view can leave a gap on one side at most, so only one of these
        // applies. With a view from 0 to 100 and content 300 wide, a left edge at 20 shifts by
        // -20, and one at -250 leaves the right edge at 50 and shifts by 50.
        if (c.x > v.x) shift.x = v.x - c.x;
        if (c.x + c.width < v.x + v.width) shift.x = (v.x + v.width) - (c.x + c.width);
    }
    if (c.height <= v.height) {
        // Y grows upwards, so lining up the top edges means comparing y plus height.
        shift.y = (v.y + v.height) - (c.y + c.height);
    } else {
        if (c.y > v.y) shift.y = v.y - c.y;
        if (c.y + c.height < v.y + v.height) shift.y = (v.y + v.height) - (c.y + c.height);
    }
    content->setAnchoredPosition(content->anchoredPosition() + shift);
}

Vec2 ScrollView::normalizedPosition() const {
    if (!content || !view()->worldMatrix().invertible()) return {0, 1};
    Rect c, v;
    bounds(c, v);
    Vec2 p{0, 1};
    // The hidden distance is divided by the spare size: content at -50, 300 wide, in a view of 100
    // at 0 gives 50 / 200 = 0.25. An axis that fits keeps its default, 0 for x and 1 for y.
    if (c.width > v.width) p.x = std::clamp((v.x - c.x) / (c.width - v.width), 0.0f, 1.0f);
    if (c.height > v.height) p.y = std::clamp((v.y - c.y) / (c.height - v.height), 0.0f, 1.0f);
    return p;
}

void ScrollView::setNormalizedPosition(Vec2 p) {
    if (!content || !view()->worldMatrix().invertible()) return;
    Rect c, v;
    bounds(c, v);
    Vec2 shift{};
    // The reverse of normalizedPosition(): 0.25 with 200 to spare puts the left edge at -50.
    // Clamping the input keeps the content in bounds, so clampContent() is not needed.
    if (c.width > v.width) shift.x = (v.x - std::clamp(p.x, 0.0f, 1.0f) * (c.width - v.width)) - c.x;
    if (c.height > v.height) shift.y = (v.y - std::clamp(p.y, 0.0f, 1.0f) * (c.height - v.height)) - c.y;
    content->setAnchoredPosition(content->anchoredPosition() + shift);
    onValueChanged.invoke(normalizedPosition());
}

void ScrollView::scrollBy(Vec2 delta) {
    if (!content) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    content->setAnchoredPosition(content->anchoredPosition() + delta);
    clampContent();
    // Sent after clamping, so listeners get the position reached, even if the clamp undid the
    // whole move.
    onValueChanged.invoke(normalizedPosition());
}

void ScrollView::onShow() {
    view()->setClearOfBands(true);
    // Looks for a mask first, so showing the node again does not add a second one.
    if (clipping && !view()->getComponent<RectMask>()) view()->addComponent<RectMask>();
}

// The flag is only reported through dragging(); onDrag() scrolls without consulting it.
void ScrollView::onBeginDrag(PointerEventData&) { dragging_ = true; }

void ScrollView::onDrag(PointerEventData& e) {
    if (!content || !content->parent()) return;
    // The anchored position is changed in the parent's space, so the drag delta is converted with
    // the parent's matrix, as a direction and not as a point.
    const Matrix2D m = content->parent()->worldMatrix();
    if (!m.invertible()) return;
    scrollBy(m.inverse().applyVector(e.delta) * dragSensitivity);
}

void ScrollView::onEndDrag(PointerEventData&) { dragging_ = false; }

const ComponentFields<ScrollView>& ScrollView::fields() {
    static const ComponentFields<ScrollView> list([](auto& f) {
        f.node("content", &ScrollView::content);
        f.node("viewport", &ScrollView::viewport);
        f.value("horizontal", &ScrollView::horizontal);
        f.value("vertical", &ScrollView::vertical);
        f.value("clipping", &ScrollView::clipping);
        f.value("dragSensitivity", &ScrollView::dragSensitivity);
    });
    return list;
}

}  // namespace lollan

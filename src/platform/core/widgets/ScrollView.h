#pragma once
// Scrollable area: dragging moves `content` inside `viewport` (this node when unset),
// kept within bounds. normalizedPosition is 0..1 per axis (x: 0 left; y: 0 bottom, 1 top).
// With `clipping` the viewport gets a RectMask, so drawing and taps are cut to it.
#include "platform/core/input/PointerHandlers.h"
#include "platform/core/scene/Component.h"
#include "platform/core/scene/Signal.h"
#include "platform/core/scene/Vec2.h"

namespace lollan {

class Node;

class ScrollView : public ComponentBase<ScrollView>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Node* content = nullptr;
    Node* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    bool clipping = true;
    // Multiplies drag movement (1 = follows the finger).
    float dragSensitivity = 1.0f;

    Signal<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float v) { setNormalizedPosition({normalizedPosition().x, v}); }
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float v) { setNormalizedPosition({v, normalizedPosition().y}); }
    // Moves the content by a local offset, clamped; for wheels and keys.
    void scrollBy(Vec2 delta);
    bool dragging() const { return dragging_; }

    bool catchesPointer() const override { return true; }
    void onShow() override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    static const ComponentFields<ScrollView>& fields();

private:
    Node* view() const;
    // Content's bounds and the viewport's rectangle, both in the viewport's local space.
    void bounds(Rect& contentRect, Rect& viewRect) const;
    void clampContent();
    bool dragging_ = false;
};

}  // namespace lollan

#pragma once
// What the layout pass asks of components. Elements report sizes (text, layout groups,
// explicit layout elements); controllers set rectangles (groups set their children,
// size fitters their own node). Horizontal runs fully before vertical, so a height may
// depend on a width.
namespace lollan {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Bottom-up, children before parents.
    virtual void calculateLayoutInputHorizontal() {}
    virtual void calculateLayoutInputVertical() {}
    // Negative: no opinion.
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // Among several elements on one node the highest priority wins per value.
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    // Top-down, parents before children.
    virtual void setLayoutHorizontal() = 0;
    virtual void setLayoutVertical() = 0;
    // Fitters size their own node and run before groups on the same node.
    virtual bool controlsOwnSize() const { return false; }
};

// Children the layout of a group skips.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace lollan

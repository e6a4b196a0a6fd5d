/*
 * Declares the components that take part in layout: groups that arrange children, a fitter that
 * sizes its own node, and an element that just reports numbers. Work is split by axis, with 0 for
 * horizontal and 1 for vertical, and a group has a calculate step and a set step for each. The
 * size getters do no work of their own; they return what the total arrays hold, and those start at
 * zero. Rows and columns share one implementation steered by a flag, while the grid has its own.
 */
#pragma once
// Layout groups place their visible children; see LayoutUtility for when they run.
// Positions use top-left anchoring of the children, like hand-made layouts do.
#include <vector>

#include "platform/core/scene/Component.h"
#include "platform/core/scene/LayoutInterfaces.h"
#include "platform/core/scene/Vec2.h"
#include "platform/core/widgets/TextAnchor.h"

namespace lollan {

// A forward declaration is enough here, since Node is used only through pointers and references.
class Node;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    // The width that both sides take together: left 10 and right 5 give 15.
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    // Runs the layout of this group's subtree now.
    void layoutNow();

protected:
    // Separate from configure(), so a derived class has to call it itself;
    // HorizontalOrVerticalLayoutGroup does so right after LayoutGroup::configure(s).
    void configureGroup(ComponentSettings& s);
    // Visible children that take part in layout, in order.
    std::vector<Node*> rectChildren() const;
    void setLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float startOffset(int axis, float requiredSpaceWithoutPadding) const;
    static void setChildAlongAxis(Node& child, int axis, float pos);
    static void setChildAlongAxis(Node& child, int axis, float pos, float size);

    // Index 0 is the horizontal axis and index 1 the vertical one in all three arrays, so
    // minWidth() reads totalMin_[0] and minHeight() reads totalMin_[1]. Swapping the indexes would
    // exchange widths and heights.
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

    // Both axes go through the same two routines and differ only in the axis number, so a change
    // to calcAlongAxis() or setChildrenAlongAxis() affects widths and heights, in rows and columns
    // alike.
    void calculateLayoutInputHorizontal() override { calcAlongAxis(0); }
    void calculateLayoutInputVertical() override { calcAlongAxis(1); }
    void setLayoutHorizontal() override { setChildrenAlongAxis(0); }
    void setLayoutVertical() override { setChildrenAlongAxis(1); }
    // The padding and alignment; the row's own fields are read by the list after it.
    void configure(ComponentSettings& s) override {
        LayoutGroup::configure(s);
        configureGroup(s);
    }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    // Neither the row nor the column class declares its own fields(), so a lookup from either
    // finds this one and they share a single list.
    static const ComponentFields<HorizontalOrVerticalLayoutGroup>& fields();
    void calcAlongAxis(int axis);
    void setChildrenAlongAxis(int axis);

private:
    void childSizes(const Node& child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                    float& flexible) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public ComponentBase<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    // The shared base has no default constructor, so the direction must be handed up through
    // ComponentBase: false for a row, true for a column.
    HorizontalLayoutGroup() : ComponentBase(false) {}
};

class VerticalLayoutGroup : public ComponentBase<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    VerticalLayoutGroup() : ComponentBase(true) {}
};

class GridLayoutGroup : public ComponentBase<GridLayoutGroup, LayoutGroup> {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override;
    // Placement uses one routine for both axes, unlike the input step, which has a separate method
    // for each.
    void setLayoutHorizontal() override { setCellsAlongAxis(0); }
    void setLayoutVertical() override { setCellsAlongAxis(1); }
    static const ComponentFields<GridLayoutGroup>& fields();
    void configure(ComponentSettings& s) override;

private:
    void setCellsAlongAxis(int axis);
};

// Sizes its own node to the preferred (or minimum) size of its layout content.
class ContentSizeFitter : public ComponentBase<ContentSizeFitter>, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Being a controller but not an ILayoutElement, the fitter acts only in the set steps and
    // offers no sizes itself. Each axis has its own mode, so a node can fit its height and keep
    // its width.
    void setLayoutHorizontal() override { fit(0); }
    void setLayoutVertical() override { fit(1); }
    // A constant answer, whatever the two fit modes are set to.
    bool controlsOwnSize() const override { return true; }
    static const ComponentFields<ContentSizeFitter>& fields();

private:
    void fit(int axis);
};

// Explicit layout sizes for a node, or takes it out of its parent's layout.
class LayoutElement : public ComponentBase<LayoutElement>, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignore = false;
    // The getters pass these on unchanged, so a size nobody has set reaches the reader as -1. Code
    // that adds up or compares sizes has to expect negative values.
    float minW = -1, minH = -1, preferredW = -1, preferredH = -1, flexibleW = -1, flexibleH = -1;
    // Adjustable here, whereas LayoutGroup does not override layoutPriority() and keeps the
    // inherited answer.
    int priority = 1;

    float minWidth() const override { return minW; }
    float preferredWidth() const override { return preferredW; }
    float flexibleWidth() const override { return flexibleW; }
    float minHeight() const override { return minH; }
    float preferredHeight() const override { return preferredH; }
    float flexibleHeight() const override { return flexibleH; }
    int layoutPriority() const override { return priority; }
    // Setting ignore does not blank the size getters; they go on returning their values, and
    // acting on the flag is up to whoever asks.
    bool ignoreLayout() const override { return ignore; }
    static const ComponentFields<LayoutElement>& fields();
};

}  // namespace lollan

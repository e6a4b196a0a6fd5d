/*
 * Arranges a node's children in a row, a column or a grid, and can fit a node to its content. Each
 * axis goes through two steps: the first measures the children and stores the group's minimum,
 * preferred and flexible totals, the second reads the node's real size and writes the children's
 * anchors, sizes and positions. The stack's second step depends on the totals of its first. The
 * horizontal axis must be settled before the vertical one, because a flexible grid derives its
 * rows from the final width and places its cells in the vertical pass.
 */
#include "platform/core/widgets/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/LayoutUtility.h"
#include "platform/core/scene/Node.h"

namespace lollan {

// --- LayoutGroup ---

std::vector<Node*> LayoutGroup::rectChildren() const {
    // The result keeps sibling order, which decides placement. Its pointers are borrowed from the
    // node's child list, so they hold only while those children exist. Without a node the result
    // is empty.
    std::vector<Node*> out;
    if (!node()) return out;
    for (const auto& ch : node()->children()) {
        if (ch->activeSelf() && !LayoutUtility::ignoresLayout(*ch)) out.push_back(ch.get());
    }
    return out;
}

void LayoutGroup::layoutNow() {
    if (node()) LayoutUtility::rebuild(*node());
}

void LayoutGroup::setLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    // Index 0 is horizontal and 1 vertical. The stack's placement step reads these back, so they
    // must be measured again whenever children or settings change.
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

// Gives the distance from the left or top edge to where the content begins. With size 300, padding
// 10 on both sides, content 200 and an alignment fraction of 0.5, the surplus is 80 and the start
// is 10 + 40 = 50. Content that is too large gives a negative surplus: at size 200 the start is 0,
// so the overflow is shared by alignment too.
float LayoutGroup::startOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = node()->size()[axis];
    const float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * textAnchorFraction(childAlignment, axis);
}

// Children are pinned to the parent's top-left corner; pos runs right (x) or down (y).
void LayoutGroup::setChildAlongAxis(Node& child, int axis, float pos) {
    setChildAlongAxis(child, axis, pos, child.size()[axis]);
}

void LayoutGroup::setChildAlongAxis(Node& child, int axis, float pos, float size) {
    Vec2 amin = child.anchorMin(), amax = child.anchorMax();
    // Both anchors meet on this axis, so sizeDelta below is the size itself and does not stretch
    // with the parent. The other axis is left untouched.
    amin[axis] = amax[axis] = (axis == 0 ? 0.0f : 1.0f);
    child.setAnchors(amin, amax);
    Vec2 sd = child.sizeDelta();
    sd[axis] = size;
    child.setSizeDelta(sd);
    Vec2 p = child.anchoredPosition();
    // The position is that of the pivot, and y grows upwards, hence the minus signs. With pos 20,
    // size 40 and a pivot of 0.5, x becomes 40 and y becomes -40.
    p[axis] = axis == 0 ? pos + size * child.pivot().x : -pos - size * (1.0f - child.pivot().y);
    child.setAnchoredPosition(p);
}

void LayoutGroup::configureGroup(ComponentSettings& s) {
    std::vector<float> pad;
    // A missing key leaves the current padding or alignment in place.
    if (s.read("padding", pad)) {
        if (pad.size() != 4) s.fail("padding", "expected [left, right, top, bottom]");
        padding = {pad[0], pad[1], pad[2], pad[3]};
    }
    std::string align;
    if (s.read("childAlignment", align)) {
        auto a = textAnchorFromName(align);
        if (!a) s.fail("childAlignment", "unknown alignment \"" + align + "\"");
        childAlignment = *a;
    }
}

// --- horizontal / vertical ---

const ComponentFields<HorizontalOrVerticalLayoutGroup>& HorizontalOrVerticalLayoutGroup::fields() {
    using Stack = HorizontalOrVerticalLayoutGroup;
    static const ComponentFields<Stack> list([](auto& f) {
        f.value("spacing", &Stack::spacing);
        f.value("childForceExpandWidth", &Stack::childForceExpandWidth);
        f.value("childForceExpandHeight", &Stack::childForceExpandHeight);
        f.value("childControlWidth", &Stack::childControlWidth);
        f.value("childControlHeight", &Stack::childControlHeight);
    });
    return list;
}

void HorizontalOrVerticalLayoutGroup::childSizes(const Node& child, int axis, bool controlSize, bool forceExpand,
                                                 float& min, float& preferred, float& flexible) const {
    if (!controlSize) {
        // With equal minimum and preferred sizes, shrinking the group cannot change what this
        // child reserves.
        min = preferred = child.size()[axis];
        flexible = 0;
    } else {
        min = LayoutUtility::minSize(child, axis);
        preferred = LayoutUtility::preferredSize(child, axis);
        flexible = LayoutUtility::flexibleSize(child, axis);
    }
    // Raises the weight to at least 1 and keeps larger ones: 0 becomes 1, 3 stays 3. For a child
    // whose size is not controlled, this widens its cell and not the child.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::calcAlongAxis(int axis) {
    const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when measuring across the stacking direction. A row (vertical_ false) gives false for
    // axis 0 and true for axis 1; a column gives the reverse.
    const bool alongOtherAxis = vertical_ != (axis == 1);
    const auto kids = rectChildren();
    for (Node* child : kids) {
        float mn, pr, fl;
        childSizes(*child, axis, controlSize, forceExpand, mn, pr, fl);
        if (alongOtherAxis) {
            // Across the stack the children lie side by side, so the largest one decides; along
            // it, sizes and gaps add up.
            totalMin = std::max(mn + combinedPadding, totalMin);
            totalPreferred = std::max(pr + combinedPadding, totalPreferred);
            totalFlexible = std::max(fl, totalFlexible);
        } else {
            totalMin += mn + spacing;
            totalPreferred += pr + spacing;
            totalFlexible += fl;
        }
    }
    if (!alongOtherAxis && !kids.empty()) {
        // The loop added a gap after each child, one too many. Three children of 50 with spacing
        // 10 and padding 20 come to 20 + 180 - 10 = 190. With no children there is no gap to take
        // back.
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps preferred from falling below minimum, which the interpolation in setChildrenAlongAxis
    // relies on.
    totalPreferred = std::max(totalMin, totalPreferred);
    setLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Needs the totals calcAlongAxis stored for the same axis and the same children. Sizes are asked
// for again per child, because just the sums are kept.
void HorizontalOrVerticalLayoutGroup::setChildrenAlongAxis(int axis) {
    const float size = node()->size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = textAnchorFraction(childAlignment, axis);
    const bool alongOtherAxis = vertical_ != (axis == 1);
    const auto kids = rectChildren();
    if (alongOtherAxis) {
        const float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (Node* child : kids) {
            float mn, pr, fl;
            childSizes(*child, axis, controlSize, forceExpand, mn, pr, fl);
            // A flexible child fills the inner space, others stop at their preferred size. With
            // size 200, inner 180, minimum 20 and preferred 100, the result is 180 or 100. If
            // inner shrinks to 10, the minimum of 20 wins and the child sticks out.
            const float required = std::clamp(inner, mn, fl > 0 ? size : pr);
            const float start = startOffset(axis, required);
            if (controlSize) {
                setChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size and is aligned inside its cell: 100 in a cell of 180
                // with fraction 0.5 moves by 40.
                const float offsetInCell = (required - child->size()[axis]) * alignment;
                setChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0;
    const float surplus = size - totalPreferred_[axis];
    if (surplus > 0) {
        if (totalFlexible_[axis] == 0) {
            // With nobody to take the surplus, the whole block moves by the alignment. Padding is
            // taken off because startOffset adds it again.
            pos = startOffset(axis, totalPreferred_[axis] - (axis == 0 ? padding.horizontal() : padding.vertical()));
        } else {
            // Space per unit of weight: size 300 with preferred total 220 and weights summing to 2
            // gives 40, so a child of weight 1 grows by 40.
            itemFlexibleMultiplier = surplus / totalFlexible_[axis];
        }
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero. Otherwise this says how far the children get from minimum
    // to preferred: totals 100 and 300 at size 200 give 0.5, so a child with 20 and 60 gets 40.
    // Below the minimum total it stays at 0 and the children overflow.
    if (totalMin_[axis] != totalPreferred_[axis]) {
        minMaxLerp = std::clamp((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]), 0.0f, 1.0f);
    }
    for (Node* child : kids) {
        float mn, pr, fl;
        childSizes(*child, axis, controlSize, forceExpand, mn, pr, fl);
        float childSize = mn + (pr - mn) * minMaxLerp;
        childSize += fl * itemFlexibleMultiplier;
        if (controlSize) {
            setChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child->size()[axis]) * alignment;
            setChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so uncontrolled children stay evenly
        // placed when cells were expanded.
        pos += childSize + spacing;
    }
}

// --- grid ---

const ComponentFields<GridLayoutGroup>& GridLayoutGroup::fields() {
    static const ComponentFields<GridLayoutGroup> list([](auto& f) {
        f.value("cellSize", &GridLayoutGroup::cellSize);
        f.value("spacing", &GridLayoutGroup::spacing);
        f.choice("startCorner", &GridLayoutGroup::startCorner,
                 {{"UpperLeft", Corner::UpperLeft},
                  {"UpperRight", Corner::UpperRight},
                  {"LowerLeft", Corner::LowerLeft},
                  {"LowerRight", Corner::LowerRight}});
        f.choice("startAxis", &GridLayoutGroup::startAxis,
                 {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}});
        f.choice("constraint", &GridLayoutGroup::constraint,
                 {{"Flexible", Constraint::Flexible},
                  {"FixedColumnCount", Constraint::FixedColumnCount},
                  {"FixedRowCount", Constraint::FixedRowCount}});
        f.value("constraintCount", &GridLayoutGroup::constraintCount);
    });
    return list;
}

void GridLayoutGroup::configure(ComponentSettings& s) {
    ComponentBase::configure(s);
    configureGroup(s);
    // The count is used as a divisor when columns or rows are worked out, so zero must not get
    // through.
    if (constraintCount < 1) {
        s.fail("constraintCount", "must be at least 1");
    }
}

void GridLayoutGroup::calculateLayoutInputHorizontal() {
    const int count = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(count / static_cast<float>(constraintCount) - 0.001f));
    } else {
        minColumns = 1;
        // Prefers a nearly square grid: 10 children give a root of about 3.16, hence 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    // Each column brings a gap and the last one is taken off: 3 columns of 100 with spacing 10 and
    // padding 20 need 20 + 330 - 10 = 340.
    setLayoutInputForAxis(padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          padding.horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::calculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(constraintCount) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        // Reads the width the node has now, so the horizontal pass must have finished. An earlier
        // width would give the wrong number of rows and so the wrong height.
        const float width = node()->size().x;
        const int cellCountX =
            std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                    (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellCountX)));
    }
    const float minSpace = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    setLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::setCellsAlongAxis(int axis) {
    const auto kids = rectChildren();
    if (axis == 0) {
        // Sizes first; positions are set in the vertical pass, when both are known.
        for (Node* child : kids) {
            setChildAlongAxis(*child, 0, 0, cellSize.x);
            setChildAlongAxis(*child, 1, 0, cellSize.y);
        }
        return;
    }
    const int count = static_cast<int>(kids.size());
    const float width = node()->size().x, height = node()->size().y;
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = constraintCount;
        // Integer division rounded up: 10 children in 3 columns make 3 full rows and one more. If
        // they fit in a single row, the count stays 1.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = constraintCount;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A step of zero or less can't be divided by, so the count is treated as unlimited; the
        // clamps below bring it back to what the children need.
        cellCountX = cellSize.x + spacing.x <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                                   (cellSize.x + spacing.x))));
        cellCountY = cellSize.y + spacing.y <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((height - padding.vertical() + spacing.y + 0.001f) /
                                                                   (cellSize.y + spacing.y))));
    }
    // Splits the corner into a right flag and a lower flag. This works while the right corners
    // have odd values and the lower ones are 2 and 3, so the enum must not be reordered.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts the cells in use, not those that would fit, so that alignment works on the
        // visible block: 2 children in a grid of 5 columns give 2. The inner max keeps the clamp's
        // upper bound at 1 when there are no children.
        actualX = std::clamp(cellCountX, 1, std::max(1, count));
        actualY = std::clamp(cellCountY, 1,
                             std::max(1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis)))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, count));
        actualX = std::clamp(cellCountX, 1,
                             std::max(1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis)))));
    }
    const Vec2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                        actualY * cellSize.y + (actualY - 1) * spacing.y};
    // The block's size leaves padding out, since startOffset adds it.
    const Vec2 start{startOffset(0, required.x), startOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            // With 3 cells per line, child 5 lands in column 2, row 1 when filling rows, and in
            // column 1, row 2 when filling columns.
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors the index for a right or lower start: with 3 columns in use, 0 becomes 2, so an
        // unfinished row leaves its gap on the left.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        setChildAlongAxis(*kids[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        setChildAlongAxis(*kids[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

// --- fitter and element ---

void ContentSizeFitter::fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // An unconstrained axis keeps the size the node already has; the other modes overwrite it at
    // each call.
    if (mode == FitMode::Unconstrained || !node()) return;
    const float v =
        mode == FitMode::MinSize ? LayoutUtility::minSize(*node(), axis) : LayoutUtility::preferredSize(*node(), axis);
    node()->setSizeAlongAxis(axis, v);
}

const ComponentFields<ContentSizeFitter>& ContentSizeFitter::fields() {
    using Fit = ContentSizeFitter::FitMode;
    static const ComponentFields<ContentSizeFitter> list([](auto& f) {
        f.choice(
            "horizontalFit", &ContentSizeFitter::horizontalFit,
            {{"Unconstrained", Fit::Unconstrained}, {"MinSize", Fit::MinSize}, {"PreferredSize", Fit::PreferredSize}});
        f.choice(
            "verticalFit", &ContentSizeFitter::verticalFit,
            {{"Unconstrained", Fit::Unconstrained}, {"MinSize", Fit::MinSize}, {"PreferredSize", Fit::PreferredSize}});
    });
    return list;
}

const ComponentFields<LayoutElement>& LayoutElement::fields() {
    static const ComponentFields<LayoutElement> list([](auto& f) {
        // Settings must use the quoted keys, which differ from the shorter member names.
        f.value("ignoreLayout", &LayoutElement::ignore);
        f.value("minWidth", &LayoutElement::minW);
        f.value("minHeight", &LayoutElement::minH);
        f.value("preferredWidth", &LayoutElement::preferredW);
        f.value("preferredHeight", &LayoutElement::preferredH);
        f.value("flexibleWidth", &LayoutElement::flexibleW);
        f.value("flexibleHeight", &LayoutElement::flexibleH);
        f.value("layoutPriority", &LayoutElement::priority);
    });
    return list;
}

}  // namespace lollan

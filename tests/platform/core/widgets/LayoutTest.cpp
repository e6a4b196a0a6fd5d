/*
 * Builds small node trees, lets the layout components size and place the children, and compares
 * the result with positions worked out by hand. The fixture supplies a scene with one 300 x 200
 * box, and kid() adds children to it. Layout components are configured first, then scene.update(0)
 * runs the layout without any time passing. Positions are read through topLeftIn(), which turns
 * the scene's y-up coordinates into offsets from the parent's top-left corner. The last test
 * follows size changes into a component hook instead.
 */
#include <gtest/gtest.h>

#include "platform/core/scene/Scene.h"
#include "platform/core/widgets/LayoutGroup.h"

namespace lollan {
namespace {

// Top-left corner of a child relative to its parent's top-left, y downwards.
Vec2 topLeftIn(const Node& child, const Node& parent) {
    // Goes through screen space, so the pivots and anchors of both nodes drop out. Local rects are
    // y-up: the top edge is y + height, and subtracting from the parent's top edge turns the axis
    // downwards.
    Vec2 local;
    parent.screenToLocal(child.localToScreen({child.localRect().x, child.localRect().y + child.height()}), local);
    const Rect pr = parent.localRect();
    return {local.x - pr.x, (pr.y + pr.height) - local.y};
}

void expectNear(Vec2 a, Vec2 b) {
    // Layout sums and the trip through screen space are float arithmetic, so exact equality would
    // be too strict.
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

struct Layout : ::testing::Test {
    Scene scene;
    Node* box = nullptr;
    void SetUp() override {
        box = scene.createRoot("Box");
        box->setSizeDelta({300, 200});
    }
    Node* kid(Vec2 size) {
        // The child count is read before the new node exists, which gives k0, k1, k2 and so on,
        // unique as long as no child is removed.
        std::string name = "k";
        name += std::to_string(box->childCount());
        Node* k = box->createChild(name);
        k->setSizeDelta(size);
        return k;
    }
};

TEST_F(Layout, HorizontalRowKeepingChildSizesRespectsPaddingSpacingAndAlignment) {
    auto* h = box->addComponent<HorizontalLayoutGroup>();
    h->childControlWidth = h->childControlHeight = false;
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    // The expected values show 10 on the left and 5 at the top.
    h->padding = {10, 0, 5, 0};
    h->spacing = 5;
    h->childAlignment = TextAnchor::MiddleCenter;
    Node* a = kid({40, 40});
    Node* b = kid({60, 20});
    Node* hidden = kid({500, 500});
    // An inactive child takes neither room nor spacing. Counted in, its 500 would push the row far
    // out of the box.
    hidden->setActive(false);
    scene.update(0);
    // Content 40 + 5 + 60 = 105 wide, centred in 300 - 10 padding.
    const float x0 = 10 + (300 - 10 - 105) * 0.5f;
    expectNear(topLeftIn(*a, *box), {x0, 5 + (195 - 40) * 0.5f});
    expectNear(topLeftIn(*b, *box), {x0 + 45, 5 + (195 - 20) * 0.5f});
    EXPECT_EQ(b->size(), (Vec2{60, 20}));
    // The preferred width includes the padding but not the free space around the centred content.
    EXPECT_FLOAT_EQ(h->preferredWidth(), 10 + 105);
}

TEST_F(Layout, VerticalStackControllingAndExpandingChildren) {
    auto* v = box->addComponent<VerticalLayoutGroup>();
    v->spacing = 10;  // defaults: control and expand both axes
    Node* a = kid({1, 1});
    Node* b = kid({1, 1});
    scene.update(0);
    // The 1 x 1 sizes are overridden: the height left after spacing is shared, (200 - 10) / 2 = 95
    // each, and b starts at 95 + 10 = 105.
    EXPECT_EQ(a->size(), (Vec2{300, 95}));
    expectNear(topLeftIn(*b, *box), {0, 105});
    // Without expansion a controlled child gets just its preferred height: 0 for a, 30 for b. The
    // spacing still applies after the empty a, so b starts at 10.
    v->childForceExpandHeight = false;
    auto* el = b->addComponent<LayoutElement>();
    el->preferredH = 30;
    scene.update(0);
    EXPECT_FLOAT_EQ(a->height(), 0) << "no preferred size, no expansion";
    EXPECT_FLOAT_EQ(b->height(), 30);
    expectNear(topLeftIn(*b, *box), {0, 10});
}

TEST_F(Layout, GridWithFixedColumnsFitterAndStartCorner) {
    // A 5 x 6 crossword of 91.67 cells with spacing 10, as the word board sizes it.
    auto* g = box->addComponent<GridLayoutGroup>();
    // Six cells and five gaps fill 600 exactly: (600 - 50) / 6 = 91.67.
    const float cell = (600.0f - 10 * 5) / 6;
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 6;
    g->cellSize = {cell, cell};
    g->spacing = {10, 10};
    auto* fit = box->addComponent<ContentSizeFitter>();
    // The fitter replaces the box's 300 x 200 with the grid's preferred size. 30 cells in 6
    // columns make 5 rows, so the height is 5 * 91.67 + 4 * 10 = 498.33.
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<Node*> cells;
    for (int i = 0; i < 30; ++i) cells.push_back(kid({5, 5}));
    scene.update(0);
    EXPECT_NEAR(box->width(), 600, 1e-3);
    EXPECT_NEAR(box->height(), 5 * cell + 40, 1e-3);
    expectNear(topLeftIn(*cells[0], *box), {0, 0});
    expectNear(topLeftIn(*cells[7], *box), {cell + 10, cell + 10});  // row 1, column 1
    // Index 29 is row 29 / 6 = 4, column 29 % 6 = 5, the last cell of the grid.
    expectNear(topLeftIn(*cells[29], *box), {5 * (cell + 10), 4 * (cell + 10)});
    EXPECT_NEAR(cells[3]->width(), cell, 1e-4);

    g->startCorner = GridLayoutGroup::Corner::UpperRight;
    // Runs the layout at once, with no scene update. Filling from the right puts cell 0 in column
    // 5, at x = 5 * 101.67 = 508.33.
    g->layoutNow();
    expectNear(topLeftIn(*cells[0], *box), {5 * (cell + 10), 0});

    // Positions set by hand (a shake) survive frames that change nothing in the layout.
    cells[0]->setAnchoredX(cells[0]->anchoredPosition().x + 7);
    const Vec2 moved = cells[0]->anchoredPosition();
    scene.update(0);
    // Compared exactly: an update that wrote the grid position again would take back the 7 units.
    EXPECT_EQ(cells[0]->anchoredPosition(), moved);
}

TEST_F(Layout, RowOfColumnsSizedByContent) {
    // Word-list board: a row of stacked columns, each stack holding fixed-size rows.
    auto* row = box->addComponent<HorizontalLayoutGroup>();
    row->spacing = 20;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    auto* fit = box->addComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // Column 0 has rows of four cells and column 1 rows of three, so the two columns must come out
    // with different widths.
    for (int c = 0; c < 2; ++c) {
        Node* col = kid({1, 1});
        auto* v = col->addComponent<VerticalLayoutGroup>();
        v->spacing = 10;
        v->childForceExpandWidth = v->childForceExpandHeight = false;
        for (int r = 0; r < 3; ++r) {
            Node* line = col->createChild("row");
            auto* h = line->addComponent<HorizontalLayoutGroup>();
            h->childControlWidth = h->childControlHeight = false;
            h->spacing = 5;
            for (int l = 0; l < 4 - c; ++l) line->createChild("cell")->setSizeDelta({50, 50});
        }
    }
    // One update has to settle three nested levels: cells give the rows their width, rows the
    // columns, and columns the box. That is 215 and 160 for the columns and 215 + 20 + 160 = 395
    // for the box.
    scene.update(0);
    const float wide = 4 * 50 + 3 * 5, narrow = 3 * 50 + 2 * 5;
    EXPECT_FLOAT_EQ(box->child(0)->width(), wide);
    EXPECT_FLOAT_EQ(box->child(1)->width(), narrow);
    EXPECT_FLOAT_EQ(box->child(0)->height(), 3 * 50 + 2 * 10);
    EXPECT_FLOAT_EQ(box->width(), wide + 20 + narrow);
    EXPECT_FLOAT_EQ(box->height(), 170);
}

// Scales its node down to fit its parent whenever its size changes.
class ShrinkToFit : public ComponentBase<ShrinkToFit> {
public:
    int calls = 0;
    void onRectSizeChanged() override {
        ++calls;
        Node* n = node();
        const Vec2 own = n->size(), room = n->parent()->size();
        n->setScale(std::min({1.0f, room.x / own.x, room.y / own.y}));
    }
};

TEST_F(Layout, SizeChangesReachTheHookIncludingThoseMadeByLayout) {
    Node* board = box->createChild("board_container");
    auto* row = board->addComponent<HorizontalLayoutGroup>();
    row->childControlWidth = row->childControlHeight = false;
    auto* fit = board->addComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* shrink = board->addComponent<ShrinkToFit>();
    for (int i = 0; i < 3; ++i) board->createChild("c")->setSizeDelta({100, 50});
    scene.update(0);
    EXPECT_FLOAT_EQ(board->width(), 300);
    EXPECT_FLOAT_EQ(board->scale().x, 1);
    for (int i = 0; i < 3; ++i) board->createChild("c")->setSizeDelta({100, 50});
    scene.update(0);
    EXPECT_FLOAT_EQ(board->width(), 600);
    EXPECT_FLOAT_EQ(board->scale().x, 0.5f) << "300 of room for 600";
    // Taken after the resize has been handled, so the next update is measured on its own.
    const int calls = shrink->calls;
    scene.update(0);
    EXPECT_EQ(shrink->calls, calls) << "no size change, no call";

    // A stretched child hears about its parent's resize.
    Node* fill = box->createChild("fill");
    fill->setAnchors({0, 0}, {1, 1});
    fill->setSizeDelta({0, 0});
    Node* inner = fill->createChild("inner");
    inner->setSizeDelta({1000, 10});
    // Added after the node got its size, so the counter starts at 0 and sees just the box resize
    // below.
    auto* innerShrink = inner->addComponent<ShrinkToFit>();
    // The hook runs from within the setter: no scene.update() follows in this part of the test.
    box->setSizeDelta({250, 200});
    EXPECT_EQ(innerShrink->calls, 0) << "fixed-size child: its own size did not change";
    // Added after the change to 250, so only the step from 250 to 200 is counted.
    auto* fillHook = fill->addComponent<ShrinkToFit>();
    box->setSizeDelta({200, 200});
    EXPECT_EQ(fillHook->calls, 1);
}

}  // namespace
}  // namespace lollan

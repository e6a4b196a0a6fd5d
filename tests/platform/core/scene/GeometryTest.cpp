/*
 * Checks how nodes are placed, hit, found and cloned, using trees built in code instead of loaded
 * files. Positions are worked out by hand for a screen of 720 by 1280 with y pointing up, and
 * anchors, pivot, scale and rotation combine from parent to child. The later tests cover lookup by
 * name, path and component, then a clone whose inner references must lead into the copy.
 */
#include <gtest/gtest.h>

#include "platform/core/scene/Scene.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Toggle.h"

namespace lollan {
namespace {

// Compares with a small tolerance, because rotation and scaling in floats seldom give exact
// values.
void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST(Geometry, AnchorsPivotAndSizeFollowTheParent) {
    Scene scene;
    Node* panel = scene.createRoot("Panel");
    panel->setAnchors({0, 0}, {1, 1});
    // With anchors on opposite corners the size is the parent's plus this delta: 720 - 20 = 700
    // and 1280 - 40 = 1240. The panel therefore spans (10, 20) to (710, 1260).
    panel->setSizeDelta({-20, -40});  // 10 / 20 margins
    EXPECT_EQ(panel->size(), (Vec2{700, 1240}));
    Node* corner = panel->createChild("Corner");
    corner->setAnchors({1, 1}, {1, 1});
    corner->setPivot({1, 1});
    corner->setSizeDelta({100, 50});
    // Both anchor and pivot are the top right corner, so that corner lands 5 inside the panel's
    // (710, 1260), at (705, 1255). The opposite one is 100 by 50 further in, at (605, 1205).
    corner->setAnchoredPosition({-5, -5});
    const auto c = corner->screenCorners();
    expectNear(c[2], {710 - 5, 1260 - 5});  // top-right
    expectNear(c[0], {610 - 5, 1210 - 5});  // bottom-left
    corner->setSize({80, 30});
    EXPECT_EQ(corner->sizeDelta(), (Vec2{80, 30}));

    Node* bar = panel->createChild("Bar");
    bar->setAnchors({0, 0}, {1, 0});
    // The anchors already span the panel's 700 in width, so nothing is left for the delta's x. In
    // height they coincide, so the delta carries all 60.
    bar->setSize({700, 60});
    EXPECT_EQ(bar->sizeDelta(), (Vec2{0, 60}));
}

TEST(Geometry, HitTestingHonoursScaleAndRotation) {
    Scene scene;
    Node* n = scene.createRoot("Box");
    n->setSizeDelta({100, 20});  // centred on the screen at (360, 640)
    n->setScale({2, 1});
    // The box now covers x 350 to 370 and y 540 to 740. The points at x 450 and 270 would be
    // inside if the rotation were ignored, because the scaled box is 200 wide before the turn.
    n->setRotation(90);  // now 20 wide, 200 tall
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {
        {{360, 640}, true},  {{360, 735}, true},  {{360, 545}, true},  {{369, 640}, true},
        {{360, 745}, false}, {{371, 640}, false}, {{450, 640}, false}, {{270, 640}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(n->containsScreenPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
    Vec2 local;
    ASSERT_TRUE(n->screenToLocal({360, 740}, local));
    expectNear(local, {50, 0});  // up on screen is +x locally after a quarter turn, halved by scale
    // A zero scale flattens the box and cannot be undone, so there is no local point to give, even
    // for the box's own centre.
    n->setScale({0, 1});
    EXPECT_FALSE(n->screenToLocal({360, 640}, local));
    EXPECT_FALSE(n->containsScreenPoint({360, 640}));
}

TEST(Geometry, NestedTransformsCompose) {
    Scene scene;
    Node* parent = scene.createRoot("Parent");
    parent->setSizeDelta({200, 200});
    parent->setScale(0.5f);
    Node* child = parent->createChild("Child");
    child->setSizeDelta({40, 40});
    // The parent's half scale applies to the offset and to the size: 100 becomes 50, and the half
    // width of 20 becomes 10. Hence 9 from the centre hits and 11 misses.
    child->setAnchoredPosition({100, 0});
    expectNear(child->localToScreen({0, 0}), {360 + 50, 640});
    EXPECT_TRUE(child->containsScreenPoint({360 + 50 + 9, 640}));
    EXPECT_FALSE(child->containsScreenPoint({360 + 50 + 11, 640}));
}

TEST(Geometry, FindByNameAndPath) {
    Scene scene;
    Node* canvas = scene.createRoot("Canvas");
    Node* view = canvas->createChild("Viewport");
    Node* content = view->createChild("Content");
    Node* lv1 = content->createChild("lv1");
    // Hidden on purpose: lookup by name or path must still find it.
    lv1->setActive(false);
    Node* other = canvas->createChild("lv1");
    EXPECT_EQ(scene.find("lv1"), lv1) << "depth-first: the deeper one comes first";
    EXPECT_EQ(canvas->find("Viewport/Content/lv1"), lv1);
    EXPECT_EQ(scene.findPath("Canvas/lv1"), other);
    EXPECT_EQ(scene.findPath("/Canvas/Viewport/Content/lv1"), lv1);
    // Three steps up lead through Content and Viewport to Canvas, whose direct child is the other
    // lv1.
    EXPECT_EQ(lv1->find("../../../lv1"), other);
    EXPECT_EQ(canvas->find("Viewport/Missing"), nullptr);
    EXPECT_EQ(lv1->path(), "Canvas/Viewport/Content/lv1");
    // "//": at any depth below, depth-first; it does not look above where it stands.
    EXPECT_EQ(scene.findPath("Canvas//lv1"), lv1);
    EXPECT_EQ(scene.findPath("Canvas/Viewport//lv1"), lv1);
    EXPECT_EQ(scene.findPath("Canvas//Content/lv1"), lv1);
    EXPECT_EQ(scene.findPath("Canvas/Viewport/Content//Viewport"), nullptr);
    EXPECT_EQ(scene.findPath("Canvas//Missing"), nullptr);

    auto* hiddenImage = lv1->addComponent<Image>();
    auto* shownImage = other->addComponent<Image>();
    EXPECT_EQ(scene.findComponent<Image>(), hiddenImage) << "tree order, hidden included";
    EXPECT_EQ(scene.findComponent<Image>(true), shownImage);
    EXPECT_EQ(scene.findComponents<Image>().size(), 2u);
    EXPECT_EQ(scene.findComponent<Toggle>(), nullptr);
}

TEST(Geometry, CloneCopiesComponentsAndRedirectsInnerReferences) {
    // The prototype belongs to no scene, so cloning and child lookup must work on a detached tree.
    Node proto("Cell");
    proto.setSizeDelta({30, 40});
    proto.setRotation(15);
    Node* check = proto.createChild("Check");
    auto* toggle = proto.addComponent<Toggle>();
    toggle->graphic = check;
    toggle->setIsOnWithoutNotify(true);
    int calls = 0;
    toggle->onValueChanged.addListener([&](bool) { ++calls; });
    proto.addComponent<Image>()->setColor(Color::red());

    auto copy = proto.clone();
    EXPECT_EQ(copy->name(), "Cell");
    EXPECT_EQ(copy->sizeDelta(), (Vec2{30, 40}));
    EXPECT_EQ(copy->rotation(), 15);
    auto* t2 = copy->getComponent<Toggle>();
    ASSERT_NE(t2, nullptr);
    EXPECT_EQ(t2->graphic, copy->findChild("Check"));
    EXPECT_TRUE(t2->isOn());
    EXPECT_EQ(copy->getComponent<Image>()->color(), Color::red());
    EXPECT_EQ(t2->onValueChanged.listenerCount(), 0u) << "listeners stay with the original";
    // The copy was on, so this is a real change that would have raised calls if the listener had
    // been copied. The original's Check must stay active as well, since the copy's toggle drives
    // its own graphic.
    t2->setIsOn(false);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(check->activeSelf());
}

}  // namespace
}  // namespace lollan

/*
 * Drives an InputRouter with made-up pointer positions and checks which node receives each press,
 * drag, hover and click. Positions are in screen units with y upwards, and a node placed at offset
 * (0, 0) on the canvas has its centre at (360, 640). A press picks the topmost catching node,
 * later moves either stay with it or pass to a scroll view around it, and the release decides on a
 * click. Results are read from the fixture's clicks, from handler records or from the scrolled
 * content's position.
 */
#include <gtest/gtest.h>

#include "platform/core/input/EventTrigger.h"
#include "platform/core/input/InputRouter.h"
#include "platform/core/widgets/Button.h"
#include "platform/core/widgets/CanvasGroup.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/RectMask.h"
#include "platform/core/widgets/ScrollView.h"

namespace lollan {
namespace {

// A wheel-like component: records press, drag and release in its local coordinates.
class Pad : public ComponentBase<Pad>, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    std::vector<std::string> events;
    std::vector<Vec2> points;
    // The wheel node in the drag test has no Image, so this is what lets a raycast find it.
    bool catchesPointer() const override { return true; }
    void onPointerDown(PointerEventData& e) override { record("down", e); }
    void onDrag(PointerEventData& e) override { record("drag", e); }
    void onPointerUp(PointerEventData& e) override { record("up", e); }

private:
    void record(const char* what, PointerEventData& e) {
        events.push_back(what);
        // Converted to the node's own coordinates at the time of the event, with (0, 0) at the
        // wheel's centre; points outside its area are recorded too.
        points.push_back(e.localPosition(*node()));
    }
};

struct Routing : ::testing::Test {
    Scene scene;
    InputRouter input{scene};
    Node* canvas = nullptr;
    std::vector<std::string> clicks;
    void SetUp() override {
        canvas = scene.createRoot("Canvas");
        canvas->setAnchors({0, 0}, {1, 1});
        canvas->setSizeDelta({0, 0});
    }
    // A 300 x 300 scroll view in the middle (210..510 x 490..790) over 900 of content.
    ScrollView* scrollView(Node*& view) {
        view = canvas->createChild("Scroll");
        view->setSizeDelta({300, 300});
        auto* sv = view->addComponent<ScrollView>();
        view->addComponent<Image>();
        Node* content = view->createChild("Content");
        // Full width, anchored and pivoted at the top edge: y = 0 shows the top, and y grows as
        // the content moves up, to 900 - 300 = 600 at the bottom.
        content->setAnchors({0, 1}, {1, 1});
        content->setPivot({0.5f, 1});
        content->setSizeDelta({0, 900});
        sv->content = content;
        scene.update(0);  // shows: the view gets its clip
        return sv;
    }
    Node* button(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
        Node* n = parent.createChild(name);
        n->setAnchoredPosition(pos);
        n->setSizeDelta(size);
        n->addComponent<Image>();
        // The name is copied into the listener, because the reference parameter may be gone once
        // this call returns; clicks is reached through the fixture.
        n->addComponent<Button>()->onClick.addListener([this, name] { clicks.push_back(name); });
        return n;
    }
};

TEST_F(Routing, TapsGoToTheTopmostCatchingNode) {
    Node* back = button(*canvas, "back", {0, 0}, {400, 400});
    Node* front = button(*canvas, "front", {100, 0}, {200, 200});  // later sibling: above
    Node* inner = button(*back, "inner", {-100, 0}, {100, 100});   // child: above its parent
    Node* decor = canvas->createChild("decor");                    // on top but catches nothing
    decor->setSizeDelta({720, 1280});
    decor->addComponent<Image>()->raycastTarget = false;
    // On screen, back covers 160..560 x 440..840, front 360..560 x 540..740 and inner 210..310 x
    // 590..690. So (460, 640) lies in back and front, (260, 640) in back and inner, (210, 790) in
    // back alone, and (10, 10) under decor only.
    struct Case {
        Vec2 p;
        Node* expect;
    } cases[] = {
        {{360 + 100, 640}, front},
        {{360 - 100, 640}, inner},
        {{360 - 150, 640 + 150}, back},
        {{10, 10}, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(input.raycast(c.p), c.expect) << c.p.x << "," << c.p.y;

    front->setActive(false);
    EXPECT_EQ(input.raycast({460, 640}), back) << "hidden nodes catch nothing";
    auto* group = back->addComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(input.raycast({460, 640}), nullptr);
    group->blocksRaycasts = true;
    group->interactable = false;
    input.tap({460, 640});
    EXPECT_TRUE(clicks.empty()) << "a group switched off blocks but does not click";
    (void)inner;
}

TEST_F(Routing, ClickNeedsReleaseOverThePressedNode) {
    button(*canvas, "a", {-200, 0}, {100, 100});
    button(*canvas, "b", {200, 0}, {100, 100});
    // The pointer travels 400, so with a threshold of 1000 the press never becomes a drag, and the
    // missing click is due to the release over b alone.
    input.dragThreshold = 1000;  // no drag handlers here anyway
    input.pointerDown({160, 640});
    input.pointerUp({560, 640});
    EXPECT_TRUE(clicks.empty());
    input.tap({560, 640});
    EXPECT_EQ(clicks, (std::vector<std::string>{"b"}));
}

TEST_F(Routing, DragsGoToThePressedNodeWithLocalPositions) {
    Node* wheel = canvas->createChild("Wheel");
    wheel->setSizeDelta({400, 400});
    wheel->setAnchoredPosition({0, -200});  // centre at (360, 440)
    auto* pad = wheel->addComponent<Pad>();
    Node* other = button(*canvas, "other", {0, 100}, {300, 100});  // above, where the drag ends
    input.pointerDown({360, 440});
    input.pointerMove({365, 440});  // under the threshold: no drag yet
    // About 28 units from the press, past the threshold: the first drag, at (20, 20) from the
    // wheel's centre.
    input.pointerMove({380, 460});
    input.pointerMove({360, 740});  // over another widget: still the wheel's drag
    input.pointerUp({360, 740});
    EXPECT_EQ(pad->events, (std::vector<std::string>{"down", "drag", "drag", "up"}));
    EXPECT_EQ(pad->points[0], (Vec2{0, 0}));
    EXPECT_EQ(pad->points[1], (Vec2{20, 20}));
    // 300 above the centre, beyond the wheel's half height of 200: positions are not held to the
    // node's area.
    EXPECT_EQ(pad->points[3], (Vec2{0, 300}));
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(input.isPressed());
    (void)other;
}

TEST_F(Routing, DraggingAScrollViewCancelsTheButtonClickAndScrollsWithinBounds) {
    Node* view = nullptr;
    ScrollView* sv = scrollView(view);
    Node* content = sv->content;
    ASSERT_NE(view->getComponent<RectMask>(), nullptr);
    Node* item = button(*content, "item", {0, -50}, {200, 80});
    item->setAnchors({0.5f, 1}, {0.5f, 1});  // centre 50 below the content's top: (360, 740)
    EXPECT_FLOAT_EQ(sv->verticalNormalizedPosition(), 1);

    ASSERT_EQ(input.raycast({360, 740}), item);
    input.drag({360, 740}, {360, 840}, 5);  // starts on the item, moves 100 up
    EXPECT_TRUE(clicks.empty()) << "a drag is no click";
    // The full 100, so the distance used up by the threshold is not lost.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 100);
    // 1400 up would take the content to 1500, but the limit is 600. The press at y = 600 is off
    // the item, whose centre now sits at 840.
    input.drag({360, 600}, {360, 2000}, 5);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600) << "stops at the bottom of the content";
    EXPECT_FLOAT_EQ(sv->verticalNormalizedPosition(), 0);
    // 700 down from 600 would give -100, so the content is held at 0.
    input.drag({360, 700}, {360, 0}, 5);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);

    // Half of the 600 range is 300, which puts the item's centre at 740 + 300 = 1040, above the
    // view's top edge at 790.
    sv->setVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 300);
    // The item has scrolled out of the view: the clip keeps it from catching taps.
    EXPECT_EQ(input.raycast(item->localToScreen({0, 0})), nullptr);
    sv->setVerticalNormalizedPosition(1);
    input.tap(item->localToScreen({0, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"item"}));
}

TEST_F(Routing, AClickTriggerInsideAScrollViewLetsTheDragScrollUnlessItWantsDrags) {
    Node* view = nullptr;
    ScrollView* sv = scrollView(view);
    Node* content = sv->content;
    Node* item = content->createChild("item");
    item->setAnchors({0.5f, 1}, {0.5f, 1});
    item->setAnchoredPosition({0, -50});
    item->setSizeDelta({200, 80});
    // The item has no Image; the trigger alone makes it catch the pointer.
    auto& trigger = EventTrigger::of(*item);
    trigger.add(EventTriggerType::PointerClick, [this](PointerEventData&) { clicks.push_back("item"); });

    input.drag({360, 740}, {360, 840}, 5);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 100) << "a click-only trigger does not hold the drag";
    EXPECT_TRUE(clicks.empty());
    // Back to the top, or the item would not be under (360, 740) for the tap.
    sv->setVerticalNormalizedPosition(1);
    input.tap({360, 740});
    EXPECT_EQ(clicks, (std::vector<std::string>{"item"}));

    int drags = 0;
    trigger.add(EventTriggerType::Drag, [&](PointerEventData&) { ++drags; });
    input.drag({360, 740}, {360, 840}, 5);
    EXPECT_GT(drags, 0);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0) << "a trigger with drag entries keeps its drags";
}

TEST_F(Routing, HoverEnterExitAndCancelledPresses) {
    Node* a = button(*canvas, "a", {-200, 0}, {100, 100});
    std::vector<std::string> log;
    auto& t = EventTrigger::of(*a);
    t.add(EventTriggerType::PointerEnter, [&](PointerEventData&) { log.push_back("enter"); });
    t.add(EventTriggerType::PointerExit, [&](PointerEventData&) { log.push_back("exit"); });
    t.add(EventTriggerType::PointerUp, [&](PointerEventData&) { log.push_back("up"); });
    // 160 and 165 are both inside a (110..210), so the second move repeats nothing; 600 is
    // outside.
    input.pointerMove({160, 640});
    input.pointerMove({165, 640});
    input.pointerMove({600, 640});
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit"}));
    log.clear();
    // The pointer was last at 600, so the press itself brings the enter event first.
    input.pointerDown({160, 640});
    EXPECT_TRUE(a->getComponent<Button>()->pressed());
    // Ends the press without a click: the up handler still runs and the button lets go.
    input.pointerCancel();
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "up"}));
    EXPECT_FALSE(a->getComponent<Button>()->pressed());
    EXPECT_FALSE(input.isPressed());
    EXPECT_TRUE(clicks.empty());
}

TEST(EventTriggerSemantics, AddClearCountAndChangesWhileDispatching) {
    Scene scene;
    InputRouter input(scene);
    Node* n = scene.createRoot("Btn");
    n->setSizeDelta({720, 1280});
    auto& trigger = EventTrigger::of(*n);
    EXPECT_EQ(&EventTrigger::of(*n), &trigger) << "one trigger per node";
    std::vector<std::string> log;
    trigger.add(EventTriggerType::PointerClick, [&](PointerEventData&) { log.push_back("click1"); });
    trigger.add(EventTriggerType::PointerClick, [&](PointerEventData&) { log.push_back("click2"); });
    trigger.add(EventTriggerType::PointerDown,
                [&](PointerEventData& e) { log.push_back("down@" + std::to_string(static_cast<int>(e.position.x))); });
    EXPECT_EQ(trigger.count(), 3u);
    EXPECT_EQ(trigger.count(EventTriggerType::PointerClick), 2u);
    input.tap({100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"down@100", "click1", "click2"}));

    // Rebinding from inside a handler: the rest of this event still runs from the snapshot.
    trigger.clear();
    trigger.add(EventTriggerType::PointerClick, [&](PointerEventData&) {
        log.push_back("rebind");
        // Removes the entry now running, so the dispatch must not depend on the live list; the
        // entry added next waits for the following tap.
        trigger.clear();
        trigger.add(EventTriggerType::PointerClick, [&](PointerEventData&) { log.push_back("new"); });
    });
    log.clear();
    input.tap({100, 100});
    input.tap({100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"rebind", "new"}));
    EXPECT_EQ(trigger.count(), 1u);
    trigger.clear();
    EXPECT_EQ(trigger.count(), 0u);
}

}  // namespace
}  // namespace lollan

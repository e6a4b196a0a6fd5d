/*
 * Checks how Develop's bindings change the handlers on a node's EventTrigger. Binding without an
 * event type replaces whatever was there, binding with a type adds to it, and removing clears all.
 * The cases bind handlers to one button, send a click straight to its trigger and look at which
 * handlers ran.
 */
#include "state/Develop.h"

#include <gtest/gtest.h>

#include "platform/core/input/PointerEventData.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/widgets/Image.h"

namespace lollan {
namespace {

struct DevelopTest : ::testing::Test {
    void click(Node& node) {
        PointerEventData e;
        EventTrigger::of(node).invoke(EventTriggerType::PointerClick, e);
    }
    Scene scene;
    Node* button = scene.createRoot("btn_close");
};

TEST_F(DevelopTest, TheClickBindingReplacesEveryEarlierHandler) {
    std::vector<std::string> log;
    Develop::AddEventTrigger(*button, EventTriggerType::PointerDown, [&](PointerEventData&) { log.push_back("down"); });
    Develop::AddEventTrigger(*button, [&](PointerEventData&) { log.push_back("first"); });
    Develop::AddEventTrigger(*button, [&] { log.push_back("second"); });
    // Three bindings leave one handler: the untyped ones also drop the PointerDown handler, and
    // they reuse the trigger component instead of adding another.
    EXPECT_EQ(EventTrigger::of(*button).count(), 1u);
    EXPECT_EQ(button->getComponents<EventTrigger>().size(), 1u);
    click(*button);
    EXPECT_EQ(log, std::vector<std::string>{"second"});
}

TEST_F(DevelopTest, TypedBindingAddsAndRemoveClearsForNodesAndImages) {
    int clicks = 0;
    auto* image = button->addComponent<Image>();
    Develop::AddEventTrigger(*image, EventTriggerType::PointerClick, [&](PointerEventData&) { ++clicks; });
    Develop::AddEventTrigger(*button, EventTriggerType::PointerClick, [&](PointerEventData&) { ++clicks; });
    EXPECT_EQ(EventTrigger::of(*button).count(EventTriggerType::PointerClick), 2u);
    click(*button);
    EXPECT_EQ(clicks, 2);
    // An image stands for its node, so this also clears the handler that was bound through the
    // button.
    Develop::RemoveEventTrigger(*image);
    EXPECT_EQ(EventTrigger::of(*button).count(), 0u);
    click(*button);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace lollan

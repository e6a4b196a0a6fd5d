/*
 * Loads small scenes from JSON and plays a NodeAnimation on them, checking the values its tracks
 * write and the events it sends. The fixture's load() builds an inactive node with an Owner beside
 * the animation and two children as track targets; switching the node on starts the play, and
 * stepping the engine moves it on. Events come back through Owner, and through onEvent where a
 * test listens. SetUp() must have registered the component classes before a scene can be loaded.
 */
#include "platform/core/anim/NodeAnimation.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/loader/SceneLoader.h"
#include "platform/core/widgets/CanvasGroup.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"

namespace lollan {
namespace {

// Stands for the component that owns an animated node (a toast, a heart).
struct Owner : ComponentBase<Owner>, IAnimationEventHandler {
    std::vector<std::string> got;
    std::string hideEvent;
    void onAnimationEvent(const std::string& name) override {
        got.push_back(name);
        // Switches the node off from inside the event call, so the animation is stopped while it
        // is still going through a frame's events.
        if (name == hideEvent) node()->setActive(false);
    }
};

struct Animated : ::testing::Test {
    ComponentRegistry registry;
    Engine engine;
    // Null until load() runs; this and the next two point at objects in the engine's scene.
    Node* node = nullptr;
    NodeAnimation* anim = nullptr;
    Owner* owner = nullptr;

    void SetUp() override {
        registerCoreComponents(registry);
        registry.add<Owner>("Owner");
    }
    void load(const std::string& animationJson) {
        SceneLoader loader(registry);
        // Inactive at first, so a test can set hideEvent or add a listener before the play begins
        // and misses no event at time 0. Panel carries both an Image and a CanvasGroup, so an
        // alpha track there has two possible receivers.
        const auto doc = nlohmann::json::parse(R"({"name": "Toast", "active": false,
            "components": [{"class": "Owner"}, )" +
                                               animationJson + R"(],
            "children": [{"name": "Label", "components": [{"class": "Text", "text": "hi"}]},
                         {"name": "Panel", "components": [{"class": "Image"}, {"class": "CanvasGroup"}]}]})");
        node = loader.loadInto(engine.scene(), doc, ".").front();
        anim = node->getComponent<NodeAnimation>();
        owner = node->getComponent<Owner>();
    }
    void seconds(double s) {
        // Rounds to whole frames at 60 a second: 0.25 gives int(15.5), 15 steps, and 1.6 gives 96.
        // Without the added half, a product just under a whole number would lose a frame.
        for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i) engine.step(Engine::kFixedStep);
    }
};

TEST_F(Animated, KeysEaseBetweenValuesAndTheFirstFrameShowsAtOnce) {
    load(R"({"class": "NodeAnimation", "duration": 1,
             "tracks": [{"property": "scale", "keys": [[0, 0.5], [1, 1.5]]},
                        {"property": "position", "ease": "EaseOut", "keys": [[0, [0, -100]], [0.5, [0, 0]]]},
                        {"property": "rotation", "keys": [[0.5, 10], [1, 20]]},
                        {"property": "alpha", "target": "Panel", "keys": [[0, 0], [1, 1]]},
                        {"property": "color", "target": "Label", "keys": [[0, "#000000"], [1, "#ffffff80"]]}]})");
    node->setActive(true);
    // Applied before any frame ran: no flash of the resting look.
    EXPECT_FLOAT_EQ(node->scale().x, 0.5f);
    EXPECT_FLOAT_EQ(node->anchoredPosition().y, -100);
    EXPECT_FLOAT_EQ(node->rotation(), 10) << "before the first key, the first value holds";

    seconds(0.25);
    EXPECT_NEAR(node->scale().x, 0.75f, 1e-4);
    // The position track ends at 0.5 s, so 0.25 s is half of it: ease-out gives 0.875 there and y
    // is -12.5, while scale runs evenly over the full second.
    EXPECT_NEAR(node->anchoredPosition().y, -100 * (1 - Easing::easeOut().apply(0.5f)), 1e-3);
    EXPECT_NEAR(node->find("Panel")->getComponent<CanvasGroup>()->alpha, 0.25f, 1e-4);
    EXPECT_FLOAT_EQ(node->find("Panel")->getComponent<Image>()->alpha(), 1.0f) << "a CanvasGroup takes the alpha";
    EXPECT_NEAR(node->find("Label")->getComponent<Text>()->color().r, 0.25f, 1e-4);

    seconds(1.0);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(node->scale().y, 1.5f) << "ends exactly on the last key";
    EXPECT_FLOAT_EQ(node->rotation(), 20);
    // The last two hex digits are the alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(node->find("Label")->getComponent<Text>()->color().a, 128 / 255.0f, 1e-4);
}

TEST_F(Animated, EventsReachTheOwnerOncePerPlayAndEachShowStartsOver) {
    load(R"({"class": "NodeAnimation", "duration": 1, "endEvent": "endMovie",
             "events": [[0, "start"], [0.5, "half"], [2, "late"]],
             "tracks": [{"property": "scale", "keys": [[0, 0], [1, 1]]}]})");
    std::vector<std::string> heard;
    anim->onEvent.addListener([&](const std::string& e) { heard.push_back(e); });
    node->setActive(true);
    seconds(0.75);
    EXPECT_EQ(owner->got, (std::vector<std::string>{"start", "half"}));
    // Hidden half-way: it stops; shown again it starts from the beginning.
    node->setActive(false);
    seconds(1);
    EXPECT_EQ(owner->got.size(), 2u);
    node->setActive(true);
    EXPECT_FLOAT_EQ(node->scale().x, 0.0f);
    seconds(2);
    EXPECT_EQ(owner->got, (std::vector<std::string>{"start", "half", "start", "half", "late", "endMovie"}))
        << "an event past the end goes with the last frame, before the end event";
    EXPECT_EQ(heard, owner->got);
}

TEST_F(Animated, AHandlerMayHideTheNodeAndALongFrameStillSendsEverything) {
    load(R"({"class": "NodeAnimation", "duration": 0.5, "endEvent": "endMovie",
             "events": [[0.1, "a"], [0.2, "b"], [0.3, "hideObj"], [0.4, "never"]],
             "tracks": [{"property": "alpha", "keys": [[0, 1], [0.5, 0]]}]})");
    owner->hideEvent = "hideObj";
    node->setActive(true);
    // The step ends at 0.35, short of the event at 0.4; the hide at 0.3 must then keep both that
    // event and the end event from coming in the next second.
    engine.step(0.35);  // one long frame across three events
    EXPECT_EQ(owner->got, (std::vector<std::string>{"a", "b", "hideObj"}));
    EXPECT_FALSE(node->activeSelf());
    EXPECT_FALSE(anim->isPlaying());
    seconds(1);
    EXPECT_EQ(owner->got.size(), 3u);
}

TEST_F(Animated, LoopRepeatsTheTimedEventsAndNeverEnds) {
    load(R"({"class": "NodeAnimation", "duration": 0.5, "loop": true, "endEvent": "end",
             "events": [[0.25, "tick"]], "tracks": [{"property": "scale", "keys": [[0, 1], [0.5, 2]]}]})");
    node->setActive(true);
    // Ticks fall at 0.25, 0.75 and 1.25 s; the next would be at 1.75, so 1.6 s gives three.
    seconds(1.6);
    EXPECT_EQ(owner->got, (std::vector<std::string>(3, "tick")));
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(Animated, BadDataIsALoadErrorNamingTheNode) {
    // Each entry breaks one rule: an unknown property, a key value that is no number, a target no
    // child has, an unknown field, an event time that is no number.
    for (const char* bad :
         {R"({"class": "NodeAnimation", "tracks": [{"property": "size", "keys": [[0, 1]]}]})",
          R"({"class": "NodeAnimation", "tracks": [{"property": "scale", "keys": [[0, "x"]]}]})",
          R"({"class": "NodeAnimation", "tracks": [{"property": "alpha", "keys": [[0, 1]], "target": "Nope"}]})",
          R"({"class": "NodeAnimation", "tracks": [{"property": "alpha", "keys": [[0, 1]], "speed": 2}]})",
          R"({"class": "NodeAnimation", "events": [["x", 1]]})"}) {
        // A new scene for each entry, so nothing a failed load left behind can affect the next.
        Engine fresh;
        SceneLoader loader(registry);
        const auto doc = nlohmann::json::parse(std::string(R"({"name": "Toast", "components": [)") + bad + "]}");
        try {
            loader.loadInto(fresh.scene(), doc, ".");
            ADD_FAILURE() << "accepted " << bad;
        } catch (const SceneLoadError& e) {
            EXPECT_NE(std::string(e.what()).find("Toast"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace lollan

/*
 * Steps the Load component frame by frame against a scripted preparation. The fixture builds a
 * small scene tree with a bar and a text, then adds Load with a callback that records the
 * requested scene name and returns the fake. The tests set the fake's progress, run frames, and
 * compare the count, the widgets and the number of activations.
 */
#include "state/Load.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"

namespace lollan {
namespace {

class FakePreparation : public ScenePreparation {
public:
    float progress() const override { return value; }
    void allowSceneActivation() override { ++allowed; }
    float value = 0.0f;
    int allowed = 0;
};

struct LoadTest : ::testing::Test {
    LoadTest() {
        screen = scene.createRoot("LoadScreen");
        Node* group = screen->createChild("load");
        bar = group->createChild("loading")->addComponent<Image>();
        text = group->createChild("loadingText")->addComponent<Text>();
        // The bar and text nodes have to exist before Load is added: the first test finds both
        // pointers and the scene name set before a frame has run.
        load = screen->addComponent<Load>([this](const std::string& name) {
            requested = name;
            return preparation;
        });
    }

    // Frames until the scene is let through (or `limit`); returns the count.
    int runFrames(int limit) {
        // The activation count is not reset here, so once the scene was let through, a further
        // call returns 1.
        for (int f = 1; f <= limit; ++f) {
            scene.update(1.0f / 60.0f);
            if (preparation->allowed) return f;
        }
        return limit;
    }

    std::shared_ptr<FakePreparation> preparation = std::make_shared<FakePreparation>();
    std::string requested;
    Scene scene;
    Node* screen = nullptr;
    Image* bar = nullptr;
    Text* text = nullptr;
    Load* load = nullptr;
};

TEST_F(LoadTest, CountsOnePerFrameToNinetyNineBeforeLettingTheSceneThrough) {
    EXPECT_EQ(requested, "Main_Grid");
    EXPECT_EQ(load->loading, bar);
    EXPECT_EQ(load->loadingText, text);
    preparation->value = 0.9f;  // ready, held back
    LogCapture log;
    EXPECT_EQ(runFrames(200), 99);
    EXPECT_EQ(preparation->allowed, 1);
    EXPECT_EQ(text->text(), "LOADING...99%");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.99f);
    auto lines = log.texts();
    // Ninety-nine count lines plus the closing one, so index 36 holds idx:37.
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines.front(), "idx:1");
    EXPECT_EQ(lines[36], "idx:37");
    EXPECT_EQ(lines[98], "idx:99");
    EXPECT_EQ(lines.back(), "进入主场景!!!!");
    scene.update(1.0f / 60.0f);
    EXPECT_EQ(preparation->allowed, 1);
}

TEST_F(LoadTest, TheDisplayTrailsOrBarelyLeadsTheRealProgress) {
    struct Case {
        float progress;
        float shown;  // where the count stops while the progress stays put
    } cases[] = {{0.0f, 1.0f}, {0.25f, 26.0f}, {0.5f, 51.0f}, {0.895f, 91.0f}};
    // The cases share one Load, so their progress must rise: the count goes on from where the
    // previous case stopped. At 0.25 it stops at 26, one past the real 25.
    for (const auto& c : cases) {
        preparation->value = c.progress;
        runFrames(150);
        EXPECT_EQ(load->idx, c.shown) << c.progress;
        EXPECT_EQ(preparation->allowed, 0) << c.progress;
        EXPECT_EQ(text->text(), Load::progressText(c.shown));
    }
    preparation->value = 0.9f;
    EXPECT_EQ(runFrames(20), 8);  // 91 -> 99
    EXPECT_EQ(Load::progressText(37), "LOADING...37%");
}

TEST_F(LoadTest, NothingIsShownWithoutBothBarAndText) {
    // This Load has a bar but no text, so setting 50 must leave the bar at 0.
    Load bare;
    bare.loading = bar;
    bar->setFillAmount(0.0f);
    bare.SetProgressValue(50);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
}

}  // namespace
}  // namespace lollan

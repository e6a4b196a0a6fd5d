// The quit panel of the shipped scene is the question card under its own scene names:
// Stay (which the Back key presses) closes it and quits nothing, Quit runs the app's hook
// once, and the answers hold again each time the card opens.
#include <gtest/gtest.h>

#include "app/QuitPanel.h"
#include "app/ShippedSceneFixture.h"

namespace lollan {
namespace {

struct QuitCard : ShippedScene {
    Node* card = canvas->findChild("Ca_QuitGame");
    int quits = 0;

    QuitCard() {
        auto* panel = card ? card->getComponent<QuitPanel>() : nullptr;
        if (panel) panel->quitGame = [this] { ++quits; };
    }
    void tap(const std::string& path) {
        Node* n = card->find(path);
        ASSERT_NE(n, nullptr) << path;
        ASSERT_TRUE(n->activeInHierarchy()) << path << " is hidden";
        engine.input().tap(n->localToScreen(n->localRect().center()));
        engine.step(Engine::kFixedStep);
    }
    void open() {
        card->setActive(true);
        engine.step(Engine::kFixedStep);
    }
};

TEST_F(QuitCard, StayClosesItAndQuitRunsTheHookOnceEveryTimeItOpens) {
    ASSERT_NE(card, nullptr);
    auto* panel = card->getComponent<QuitPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(dynamic_cast<ConfirmPanel*>(panel), nullptr);
    EXPECT_EQ(panel->yesBtn, card->find("Box/quitBtn"));
    EXPECT_EQ(panel->noBtn, card->find("Box/stayBtn"));

    open();
    EXPECT_TRUE(panel->asking());
    tap("Box/stayBtn");
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(quits, 0);

    for (int round = 1; round <= 2; ++round) {
        open();
        tap("Box/quitBtn");
        EXPECT_FALSE(card->activeSelf());
        EXPECT_EQ(quits, round) << "the quit answer is armed again when the card reopens";
    }
}

}  // namespace
}  // namespace lollan

// The Back key on hand-made panels: the top panel's own button is pressed, toasts and
// the always-present controllers are looked past, a panel without a back button and a
// button covered by something else take nothing, and the menus open the quit panel.
#include "app/BackKey.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/widgets/Image.h"
#include "state/Develop.h"
#include "ui/toast/Toast.h"

namespace lollan {
namespace {

struct Back : ::testing::Test {
    Engine engine;
    Node* canvas = engine.scene().createRoot("Canvas");
    std::vector<std::string> pressed;

    Node* panel(const std::string& name, bool shown = true) {
        Node* n = canvas->createChild(name);
        n->setAnchors({0, 0}, {1, 1});
        n->setActive(shown);
        return n;
    }
    Node* button(Node* parent, const std::string& name, bool shown = true) {
        Node* b = parent->createChild(name);
        b->setSize({100, 100});
        b->addComponent<Image>();
        Develop::AddEventTrigger(*b, Develop::Action([this, b] { pressed.push_back(b->path()); }));
        b->setActive(shown);
        return b;
    }
    bool press() {
        engine.step(Engine::kFixedStep);
        const bool took = BackKey::press(engine.scene(), engine.input());
        engine.step(Engine::kFixedStep);
        return took;
    }
};

TEST_F(Back, ThePanelOnTopPressesItsOwnShownButton) {
    panel("Ca_CommonMenu");
    Node* popup = panel("Ca_NewPopup");
    button(popup, "backBtn", false);
    button(button(popup, "Card"), "closeBtn");
    panel("Ca_GameController");
    panel("Ca_Tips")->addComponent<Toast>();
    EXPECT_EQ(BackKey::target(engine.scene()), "Canvas/Ca_NewPopup/Card/closeBtn");
    EXPECT_TRUE(press());
    EXPECT_EQ(pressed, std::vector<std::string>{"Canvas/Ca_NewPopup/Card/closeBtn"});
}

TEST_F(Back, APanelWithoutABackButtonOrACoveredButtonTakesNothing) {
    panel("Ca_CommonMenu");
    Node* result = panel("Ca_Rewards");
    button(result, "backBtn");  // the result's moving-on buttons are not its back
    EXPECT_EQ(BackKey::target(engine.scene()), "");
    EXPECT_FALSE(press());
    result->setActive(false);

    Node* store = panel("Ca_Store");
    button(button(store, "TopBar"), "backBtn");
    EXPECT_TRUE(press());
    ASSERT_EQ(pressed, std::vector<std::string>{"Canvas/Ca_Store/TopBar/backBtn"});
    Node* sheet = engine.scene().createRoot("TestPurchase");
    sheet->setAnchors({0, 0}, {1, 1});
    sheet->addComponent<Image>();  // a payment sheet over everything
    EXPECT_FALSE(press());
    EXPECT_EQ(pressed.size(), 1u) << "a finger there would reach the sheet, not the store";
}

TEST_F(Back, TheMenusOpenTheQuitPanelAndItsBackIsStay) {
    panel("Ca_CommonMenu");
    panel("Ca_Mode1Menu");
    Node* quit = panel("Ca_QuitGame", false);
    button(button(quit, "Box"), "stayBtn");
    EXPECT_EQ(BackKey::target(engine.scene()), "quit panel");
    EXPECT_TRUE(press());
    EXPECT_TRUE(quit->activeSelf());
    EXPECT_TRUE(press());
    EXPECT_EQ(pressed, std::vector<std::string>{"Canvas/Ca_QuitGame/Box/stayBtn"});
}

}  // namespace
}  // namespace lollan

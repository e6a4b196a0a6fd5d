// The rename price, the wheel's spins, the lives' interval and the how-to-play page's
// amounts as the panels show them:
// the shipped texts agree with the rules, and a panel writes its text over when it opens.
#include <gtest/gtest.h>

#include <functional>

#include "app/ShippedSceneFixture.h"
#include "platform/core/widgets/Text.h"
#include "rules/LivesRefill.h"
#include "rules/RenamePrice.h"
#include "rules/WheelPrizes.h"
#include "ui/HowToPlayPage.h"

namespace lollan {
namespace {

using ShownRuleTexts = ShippedScene;

TEST_F(ShownRuleTexts, EachLabelIsTheTablesTextAndComesBackWhenThePanelOpens) {
    struct Case {
        const char* panel;  // below Canvas; its parents are shown with it
        const char* label;  // below the panel
        std::function<std::string()> expected;
    };
    const Case cases[] = {
        {"Ca_Setting/changeNameObj", "Price/Amount", rules::renamePriceLabel},
        {"Ca_SpinWheel", "Card/Note", rules::wheelNoteLabel},
        {"Ca_RecoverLife", "Box/Info", rules::lifeIntervalLabel},
        {"Ca_HowToPlay", "Sections/Props/Body", HowToPlayPage::propsText},
        {"Ca_HowToPlay", "Sections/Clock/Body", HowToPlayPage::clockText},
        {"Ca_HowToPlay", "Sections/Lives/Body", HowToPlayPage::livesText},
    };
    for (const Case& c : cases) {
        Node* panel = canvas->find(c.panel);
        ASSERT_NE(panel, nullptr) << c.panel;
        Node* labelNode = panel->find(c.label);
        ASSERT_NE(labelNode, nullptr) << c.label;
        auto* text = labelNode->getComponent<Text>();
        ASSERT_NE(text, nullptr) << c.label;
        EXPECT_EQ(text->text(), c.expected()) << c.panel << " as shipped";

        text->setText("stale");
        for (Node* n = panel; n && n != canvas; n = n->parent()) n->setActive(true);
        engine.step(Engine::kFixedStep);
        EXPECT_EQ(text->text(), c.expected()) << c.panel << " once open";
        for (Node* n = panel; n && n != canvas; n = n->parent()) n->setActive(false);
        engine.step(Engine::kFixedStep);
    }
}

}  // namespace
}  // namespace lollan

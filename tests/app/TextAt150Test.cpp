// Every panel of the shipped scene at the player's largest text size: each text that
// fits its box as laid out still fits it at 150 %, laid out with the real fonts.
#include <gtest/gtest.h>

#include "ShippedSceneFixture.h"
#include "platform/core/widgets/Text.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/TextLayout.h"
#include "ui/PanelBase.h"

namespace lollan {
namespace {

bool fits(const TextLayoutResult& r, Vec2 box) {
    return r.blockSize.x <= box.x + 0.5f && r.blockSize.y <= box.y + 0.5f;
}

TEST_F(ShippedScene, AtOneHundredFiftyPercentNoTextLeavesABoxItFitsAtItsOwnSize) {
    FontLibrary fonts(kShipped);
    int checked = 0, grown = 0;
    for (PanelBase* panel : std::vector<PanelBase*>(session.list)) {
        Node* n = panel->node();
        SCOPED_TRACE(n->name());
        n->setActive(true);
        engine.step(Engine::kFixedStep);
        for (Text* text : n->getComponentsInChildren<Text>(false)) {
            if (!text->node()->activeInHierarchy() || text->plainText().empty()) continue;
            const Vec2 box = text->node()->size();
            if (box.x <= 0 || box.y <= 0) continue;
            engine.scene().context().textScale = 1.0f;
            const TextLayoutResult own = layoutText(*text, fonts, box.x, box);
            if (!fits(own, box)) continue;  // laid out to spill over (a label over its picture)
            engine.scene().context().textScale = 1.5f;
            const TextLayoutResult large = layoutText(*text, fonts, box.x, box);
            EXPECT_TRUE(fits(large, box)) << text->node()->path() << " \"" << text->plainText() << "\"";
            // A wrapping text may break its lines elsewhere; one line never shrinks.
            if (text->wrap() != HorizontalWrap::Wrap) {
                EXPECT_GE(large.blockSize.x, own.blockSize.x - 0.5f) << text->node()->path();
            }
            grown += large.blockSize.x > own.blockSize.x + 0.5f;
            ++checked;
        }
        engine.scene().context().textScale = 1.0f;
        n->setActive(false);
        engine.step(Engine::kFixedStep);
    }
    EXPECT_GT(checked, 100) << "the walk reached the panels' texts";
    EXPECT_GT(grown, checked / 4) << "texts with room to spare did grow";
}

}  // namespace
}  // namespace lollan

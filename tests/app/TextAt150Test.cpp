// Every panel of the shipped scene at the player's largest text size, fitted with the
// real fonts as the game draws them: no text is set smaller than at 100 %, and texts
// with room to spare do grow.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>

#include "MeasuredSceneFixture.h"
#include "platform/core/widgets/Text.h"
#include "platform/sdl/SceneRenderer.h"
#include "ui/PanelBase.h"
#include "ui/TextFitter.h"

namespace lollan {
namespace {

struct TextAt150 : MeasuredScene {
    // The font size of every shown, non-empty text of a panel, by node path.
    static std::map<std::string, int> sizes(const Node& panel) {
        std::map<std::string, int> out;
        for (const Text* text : panel.getComponentsInChildren<Text>(false)) {
            if (text->node()->activeInHierarchy() && text->enabled() && !text->plainText().empty())
                out[text->node()->path()] = text->fontSize();
        }
        return out;
    }
};

TEST_F(TextAt150, AtOneHundredFiftyPercentNoTextIsSmallerThanAtItsOwnSize) {
    ASSERT_NE(fitter, nullptr);
    int checked = 0, grown = 0;
    for (PanelBase* panel : std::vector<PanelBase*>(session.list)) {
        Node* n = panel->node();
        SCOPED_TRACE(n->name());
        n->setActive(true);
        for (int frame = 0; frame < 90; ++frame) engine.step(Engine::kFixedStep);
        fitter->setTextScale(1.0f);
        const auto own = sizes(*n);
        fitter->setTextScale(1.5f);
        for (const auto& [path, size] : sizes(*n)) {
            const auto it = own.find(path);
            if (it == own.end()) continue;
            EXPECT_GE(size, it->second) << path;
            grown += size > it->second;
            ++checked;
        }
        fitter->setTextScale(1.0f);
        n->setActive(false);
        engine.step(Engine::kFixedStep);
    }
    EXPECT_GT(checked, 100) << "the walk reached the panels' texts";
    EXPECT_GT(grown, checked / 4) << "texts with room to spare did grow";
}

}  // namespace
}  // namespace lollan

// Every shipped panel, opened with the longest texts it can show (a name twenty letters
// wide, a Chinese one, six-digit counts, the longest toasts), measured with the real
// font: no text's drawn box may leave its own box or its parent's, or overlap a
// sibling's. `faults(scale)` walks them at the player's text size (1.0 the designed
// sizes, 1.5 the largest option).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "app/MeasuredSceneFixture.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/widgets/CanvasGroup.h"
#include "platform/core/widgets/Graphic.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "platform/sdl/SceneRenderer.h"
#include "ui/PanelBase.h"
#include "ui/TextFitter.h"
#include "ui/toast/Toast.h"

namespace lollan {
namespace {

// A pixel of anti-aliasing either way is no fault.
constexpr float kTolerance = 1.5f;

struct Box {
    float x0, y0, x1, y1;
    bool inside(const Box& o) const {
        return x0 >= o.x0 - kTolerance && y0 >= o.y0 - kTolerance && x1 <= o.x1 + kTolerance && y1 <= o.y1 + kTolerance;
    }
    bool overlaps(const Box& o) const {
        return std::min(x1, o.x1) - std::max(x0, o.x0) > kTolerance &&
               std::min(y1, o.y1) - std::max(y0, o.y0) > kTolerance;
    }
};

Box screenBox(const Node& n, float lx0, float ly0, float lx1, float ly1) {
    const Vec2 a = n.localToScreen({lx0, ly0}), b = n.localToScreen({lx1, ly1});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Box nodeBox(const Node& n) {
    const Rect r = n.localRect();
    return screenBox(n, r.x, r.y, r.x + r.width, r.y + r.height);
}

struct TextFitWalk : MeasuredScene {
    // The drawn box of a text: its measured size placed in its node by its alignment.
    Box drawnBox(const Text& text) const {
        const Node& n = *text.node();
        const Rect r = n.localRect();
        const Vec2 m = renderer->measure(text, text.wrap() == HorizontalWrap::Wrap ? r.width : 0.0f);
        const float fx = textAnchorFraction(text.alignment(), 0), fy = textAnchorFraction(text.alignment(), 1);
        const float x0 = r.x + (r.width - m.x) * fx;
        // y is up; the anchor's fraction runs from the top.
        const float top = r.y + r.height - (r.height - m.y) * fy;
        return screenBox(n, x0, top - m.y, x0 + m.x, top);
    }

    // What a text must not cover: another text, or a picture. Faint sheens and the glow
    // behind a prize lie under everything by design.
    static bool drawsSomething(const Node& n) {
        if (!n.activeInHierarchy() || CanvasGroup::effectiveAlpha(n) < 0.05f) return false;
        if (const auto* t = n.getComponent<Text>()) return t->enabled() && !t->plainText().empty();
        const auto* i = n.getComponent<Image>();
        if (!i || !i->enabled() || i->alpha() < 0.5f || n.width() <= 0 || n.height() <= 0) return false;
        return i->sprite.find("glow") == std::string::npos;
    }

    // The wheel's slice labels turn with it; the check is for upright boxes.
    static bool upright(const Node& n) {
        const Matrix2D m = n.worldMatrix();
        return std::abs(m.b) < 1e-3f && std::abs(m.c) < 1e-3f;
    }

    void check(const Node& root, const std::string& when, std::vector<std::string>& out) const {
        for (const Text* text : root.getComponentsInChildren<Text>(false)) {
            const Node& n = *text->node();
            if (!text->enabled() || text->plainText().empty() || n.width() <= 0 || !upright(n)) continue;
            const Box drawn = drawnBox(*text);
            const std::string where = when + ": " + n.path() + " \"" + text->plainText() + "\"";
            if (!drawn.inside(nodeBox(n))) out.push_back(where + " leaves its box");
            const Node* parent = n.parent();
            // A text laid out inside a card or button must be drawn inside it too (a caption
            // set under its icon is laid out outside it).
            if (parent && parent->getComponent<Image>() && parent->width() > 0 && nodeBox(n).inside(nodeBox(*parent)) &&
                !drawn.inside(nodeBox(*parent)))
                out.push_back(where + " leaves its parent " + parent->name());
            if (!parent) continue;
            for (const auto& sibling : parent->children()) {
                if (sibling.get() == &n || !drawsSomething(*sibling)) continue;
                const auto* other = sibling->getComponent<Text>();
                const Box theirs = other ? drawnBox(*other) : nodeBox(*sibling);
                // A text over a backdrop that holds it whole is the design, not a fault.
                if (drawn.overlaps(theirs) && (other || !drawn.inside(theirs)))
                    out.push_back(where + " overlaps " + sibling->name());
            }
        }
    }

    void fill(const std::string& name) {
        BaseInfo& info = session.baseInfo;
        info.userName = name;
        info.diamond = 999999;
        info.coin = 99999.5;
        info.addTime_Prop = 999999;
        info.sign_Prop = 999999;
        info.vipLeftTime = 999;
        info.hp = 99;
        info.dailyDays = 6;
        for (auto& greeted : info.themeGreeted) greeted = true;
    }

    std::vector<std::string> faults(float scale) {
        std::vector<std::string> out;
        if (!fitter) return {"no TextFit in the shipped scene"};
        fitter->setTextScale(scale);
        for (const std::string name : {"WWWWWWWWWWWWWWWWWWWW", "王小明王小明王小明王小明王小明王小明王小"}) {
            fill(name);
            for (PanelBase* panel : std::vector<PanelBase*>(session.list)) {
                Node* n = panel->node();
                for (const auto& other : canvas->children()) other->setActive(false);
                n->setActive(true);
                // Past the opening animations: a card still growing is not its layout.
                for (int frame = 0; frame < 90; ++frame) engine.step(Engine::kFixedStep);
                fitter->fitShownTexts();
                check(*n, n->name(), out);
                n->setActive(false);
            }
        }
        // The longest toasts, one at a time.
        Toast* toast = only<Toast>("Ca_Tips");
        for (const char* line : {"Updates come from the store you installed the game from.",
                                 "Messages cannot be sent: this game has no server set up.",
                                 "Cash-out needs the game server, which is not set up!"}) {
            if (!toast) break;
            toast->showTips(line, false);
            engine.step(Engine::kFixedStep);
            fitter->fitShownTexts();
            check(*toast->node(), "toast", out);
        }
        return out;
    }
};

std::string listed(const std::vector<std::string>& faults) {
    std::ostringstream s;
    for (const auto& f : faults) s << "\n  " << f;
    return s.str();
}

TEST_F(TextFitWalk, EveryShippedPanelsTextsFitTheirBoxesAtTheDesignedSize) {
    const auto found = faults(1.0f);
    EXPECT_TRUE(found.empty()) << found.size() << " faults:" << listed(found);
}

TEST_F(TextFitWalk, EveryShippedPanelsTextsFitTheirBoxesAtTheLargerTextSizes) {
    for (const float scale : {1.25f, 1.5f}) {
        const auto found = faults(scale);
        EXPECT_EQ(engine.scene().context().textScale, scale) << "the walk sets the player's text size";
        EXPECT_TRUE(found.empty()) << "at " << scale << ", " << found.size() << " faults:" << listed(found);
    }
}

}  // namespace
}  // namespace lollan

namespace lollan {
namespace {

TEST_F(TextFitWalk, AToastGrowsToItsTextAndBackForAShortOne) {
    Toast* toast = only<Toast>("Ca_Tips");
    ASSERT_NE(toast, nullptr);
    const float designed = toast->node()->height();
    toast->showTips("Updates come from the store you installed the game from.", false);
    engine.step(Engine::kFixedStep);
    const Text& text = *toast->tipsTxt;
    const float lines = renderer->measure(text, text.node()->width()).y;
    EXPECT_EQ(text.fontSize(), 34) << "grown, not shrunk";
    EXPECT_GT(lines, text.fontSize() * 2.5f) << "three lines";
    const Box card = nodeBox(*toast->node()), drawn = drawnBox(text);
    EXPECT_GE(drawn.y0 - card.y0, 20.0f) << "room below the text";
    EXPECT_GE(card.y1 - drawn.y1, 20.0f) << "room above the text";

    toast->showTips("HP +1", true);
    engine.step(Engine::kFixedStep);
    EXPECT_EQ(toast->node()->height(), designed) << "a one-line toast keeps its size";
}

}  // namespace
}  // namespace lollan

namespace lollan {
namespace {

TEST_F(TextFitWalk, ATextShrinksToItsFloorThenWrapsThenEndsInAnEllipsis) {
    Node* holder = canvas->createChild("FitProbe");
    Text* text = holder->addComponent<Text>();
    const std::string name = "WWWWWWWWWWWWWWWWWWWW";
    const std::string sentence = "Cash-out needs the game server, which is not set up!";
    const struct {
        const char* what;
        std::string source;
        Vec2 box;
        bool shrinkOnly;
        bool shrunk, wrapped, cut;
    } cases[] = {
        {"fits as designed", "Ann", {200, 48}, false, false, false, false},
        {"a little too wide: smaller", "ABCDEFGHIJKL", {200, 48}, false, true, false, false},
        {"a sentence with room for lines: wraps", sentence, {300, 160}, false, false, true, false},
        {"a wide name in one line: ends in an ellipsis", name, {200, 48}, false, true, false, true},
        {"a field's typing only shrinks", name, {200, 48}, true, true, false, false},
    };
    for (const auto& c : cases) {
        holder->setSize(c.box);
        text->setWrap(HorizontalWrap::Overflow);
        TextFitter::fit(*renderer, *text, c.box, 30, HorizontalWrap::Overflow, c.source, 1.0f, c.shrinkOnly);
        EXPECT_EQ(text->fontSize() < 30, c.shrunk) << c.what;
        EXPECT_EQ(text->wrap() == HorizontalWrap::Wrap, c.wrapped) << c.what;
        const bool cut = text->text() != c.source;
        EXPECT_EQ(cut, c.cut) << c.what << ": " << text->text();
        if (cut) {
            EXPECT_EQ(text->text().substr(text->text().size() - 3), "…") << c.what;
        }
        EXPECT_GE(text->fontSize(), TextFitter::floorFor(30)) << c.what;
        if (!c.shrinkOnly) {
            const Vec2 m = renderer->measure(*text, text->wrap() == HorizontalWrap::Wrap ? c.box.x : 0.0f);
            EXPECT_LE(m.x, c.box.x + 0.5f) << c.what;
            EXPECT_LE(m.y, c.box.y + 0.5f) << c.what;
        }
    }
}

// The player's larger text: a text grows by it as far as its box holds it, wrapping if
// the box has the height, and never below its designed size; a change of the option
// fits every shown text again on the next frame, and the renderer draws it anew.
TEST_F(TextFitWalk, ALargerTextSizeGrowsATextAsFarAsItsBoxHoldsIt) {
    Node* holder = canvas->createChild("FitProbe");
    Text* text = holder->addComponent<Text>();
    // "SNUG" at the designed 30 points is `w` wide.
    text->setText("SNUG");
    text->setFontSize(30);
    text->setWrap(HorizontalWrap::Overflow);
    const float w = renderer->measure(*text, 0).x;
    const struct {
        const char* what;
        std::string source;
        Vec2 box;
        int atLeast, atMost;
        bool wrapped;
    } cases[] = {
        {"room to spare: the full 150 %", "ROOM", {600, 200}, 45, 45, false},
        {"a snug box: as large as it holds", "SNUG", {w * 1.2f, 60}, 34, 36, false},
        {"no room at all: its designed size", "SNUG", {w + 1, 60}, 30, 30, false},
        {"a box with the height: larger on two lines", "FREE MODE", {220, 130}, 40, 45, true},
    };
    for (const auto& c : cases) {
        const Vec2 box = c.box;
        TextFitter::fit(*renderer, *text, box, 30, HorizontalWrap::Overflow, c.source, 1.5f);
        EXPECT_GE(text->fontSize(), c.atLeast) << c.what;
        EXPECT_LE(text->fontSize(), c.atMost) << c.what;
        EXPECT_EQ(text->wrap() == HorizontalWrap::Wrap, c.wrapped) << c.what;
        EXPECT_EQ(text->text(), c.source) << c.what;
        const Vec2 m = renderer->measure(*text, text->wrap() == HorizontalWrap::Wrap ? box.x : 0.0f);
        EXPECT_LE(m.x, box.x + 0.5f) << c.what;
        EXPECT_LE(m.y, box.y + 0.5f) << c.what;
    }

    // Through the scene: the option set on the context reaches a shown text next frame.
    holder->setSize({600, 200});
    text->setText("ROOM");
    text->setFontSize(30);
    text->setWrap(HorizontalWrap::Overflow);
    engine.step(Engine::kFixedStep);
    ASSERT_EQ(text->fontSize(), 30);
    const auto revision = text->revision();
    engine.scene().context().textScale = 1.5f;
    engine.step(Engine::kFixedStep);
    EXPECT_EQ(text->fontSize(), 45);
    EXPECT_NE(text->revision(), revision) << "so the renderer rasterises it again";
    engine.scene().context().textScale = 1.0f;
    engine.step(Engine::kFixedStep);
    EXPECT_EQ(text->fontSize(), 30) << "back to its designed size";
}

}  // namespace
}  // namespace lollan

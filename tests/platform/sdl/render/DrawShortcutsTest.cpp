// The renderer's shortcuts (culling, skipping what an opaque panel covers, the cached
// start of the frame: a screen beneath a shade, whatever holds still) drawn beside a renderer with them all off: every
// frame must come out the same to the pixel, and the shortcuts must really be taken.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene/Scene.h"
#include "platform/core/widgets/CanvasGroup.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/RectMask.h"
#include "platform/core/widgets/RuntimeTexture.h"
#include "platform/core/widgets/Text.h"
#include "platform/sdl/SceneRenderer.h"
#include "support/PixelDiff.h"

namespace lollan {
namespace {

// An output of `pixels`; with a logical size it shows the scene scaled, as a window
// or a phone does.
struct Canvas {
    explicit Canvas(SDL_Point pixels = {720, 1280}, SDL_Point logical = {0, 0})
        : surface(SDL_CreateRGBSurfaceWithFormat(0, pixels.x, pixels.y, 32, SDL_PIXELFORMAT_ARGB8888)),
          sdl(SDL_CreateSoftwareRenderer(surface)),
          renderer(std::make_unique<SceneRenderer>(sdl, LOLLAN_ASSET_DIR)) {
        if (logical.x > 0) SDL_RenderSetLogicalSize(sdl, logical.x, logical.y);
    }
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    std::unique_ptr<SceneRenderer> renderer;
    ~Canvas() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};

class DrawShortcuts : public ::testing::Test {
protected:
    void SetUp() override {
        TTF_Init();
        plain.renderer->shortcuts = {false, false, false};
        root = scene.createRoot("Canvas");
        root->setAnchors({0, 0}, {1, 1});
        root->setSizeDelta({0, 0});
    }
    void TearDown() override { TTF_Quit(); }

    Node* box(Node* parent, Vec2 bottomLeft, Vec2 size, const std::string& name = "box") {
        Node* n = parent->createChild(name);
        n->setAnchors({0, 0}, {0, 0});
        n->setPivot({0, 0});
        n->setAnchoredPosition(bottomLeft);
        n->setSizeDelta(size);
        return n;
    }
    Image* solid(Node* n, Color c, float radius = 0) {
        auto* img = n->addComponent<Image>();
        img->setColor(c);
        img->cornerRadius = radius;
        return img;
    }
    Text* label(Node* n, const std::string& s) {
        auto* t = n->addComponent<Text>();
        t->setText(s);
        t->setFontSize(30);
        return t;
    }
    // A busy screen: rows of rounded cards with labels and a sprite.
    Node* busyScreen() {
        Node* screen = box(root, {0, 0}, {720, 1280}, "screen");
        solid(screen, Color(0.2f, 0.3f, 0.5f, 1));
        for (int i = 0; i < 8; ++i) {
            Node* card = box(screen, {40, 60.0f + i * 150}, {640, 120});
            solid(card, Color(1, 1, 1, 0.6f), 20);
            label(box(card, {20, 20}, {400, 80}), "Row " + std::to_string(i));
            box(card, {520, 10}, {100, 100})->addComponent<Image>()->sprite = "bigBg/1";
        }
        return screen;
    }

    // Draws the same scene with and without shortcuts; the frames must match exactly.
    void expectSameFrame(const std::string& what) { expectSameFrame(what, fast, plain); }
    void expectSameFrame(const std::string& what, Canvas& with, Canvas& without) {
        with.renderer->draw(scene);
        without.renderer->draw(scene);
        SDL_RenderFlush(with.sdl);
        SDL_RenderFlush(without.sdl);
        const test::PixelDiff d = test::comparePixels(with.surface, without.surface, 0);
        EXPECT_EQ(d.differing, 0) << what << ": " << d.describe();
    }

    Canvas fast, plain;
    Scene scene;
    Node* root = nullptr;
};

TEST_F(DrawShortcuts, PicturesOutsideAScrollViewportAreNotSent) {
    Node* viewport = box(root, {60, 300}, {600, 400}, "Viewport");
    viewport->addComponent<RectMask>();
    solid(viewport, Color(0.1f, 0.1f, 0.1f, 1));
    Node* content = box(viewport, {0, 0}, {600, 400}, "Content");
    for (int i = 0; i < 40; ++i) {
        Node* row = box(content, {10, 400.0f - 90 * (i + 1)}, {580, 80});
        solid(row, Color(0.9f, 0.5f, 0.2f, 0.8f), 12);
        label(box(row, {10, 10}, {300, 60}), "Level " + std::to_string(i + 1));
    }
    expectSameFrame("at the top");
    // About 5 of the 40 rows show: the rest must not reach the renderer.
    EXPECT_GT(fast.renderer->stats().culled, 60);
    EXPECT_LT(fast.renderer->stats().drawCalls, plain.renderer->stats().drawCalls / 3);
    // Scrolled half a row: rows cut by the viewport's edges still draw their part.
    content->setAnchoredPosition({0, 1045});
    expectSameFrame("scrolled");
    // A row turned so its corners reach into the viewport from outside it.
    content->setAnchoredPosition({0, 0});
    Node* turned = box(content, {-250, 420}, {300, 60});
    solid(turned, Color(0, 1, 0, 1));
    turned->setRotation(-30);
    expectSameFrame("turned row");
}

TEST_F(DrawShortcuts, AScreenUnderAnOpaqueFullScreenPanelIsNotDrawn) {
    busyScreen();
    Node* panel = box(root, {0, 0}, {720, 1280}, "panel");
    solid(panel, Color(0.3f, 0.1f, 0.1f, 1));
    label(box(panel, {100, 600}, {500, 80}), "On top");
    expectSameFrame("covered");
    EXPECT_TRUE(fast.renderer->stats().coveredSkipped);
    EXPECT_LE(fast.renderer->stats().drawCalls, 3);

    // Cases where the panel does not hide what is beneath: all must still draw it.
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    auto* img = panel->getComponent<Image>();
    const std::vector<Case> cases{
        {"see-through", [&] { img->setColor(Color(0.3f, 0.1f, 0.1f, 0.9f)); },
         [&] { img->setColor(Color(0.3f, 0.1f, 0.1f, 1)); }},
        {"rounded", [&] { img->cornerRadius = 40; }, [&] { img->cornerRadius = 0; }},
        {"a pixel short",
         [&] {
             panel->setSizeDelta({719, 1280});
         },
         [&] {
             panel->setSizeDelta({720, 1280});
         }},
        {"faded group", [&] { panel->addComponent<CanvasGroup>()->alpha = 0.5f; },
         [&] { panel->removeComponent(panel->getComponent<CanvasGroup>()); }},
        {"hidden", [&] { panel->setActive(false); }, [&] { panel->setActive(true); }},
    };
    for (const Case& c : cases) {
        c.change();
        expectSameFrame(c.what);
        // The busy screen's own opaque background still hides the clear; its cards must
        // draw, or come from the cached start of the frame.
        const RenderStats st = fast.renderer->stats();
        EXPECT_GT(st.drawCalls + st.cachedPictures, 20) << c.what;
        c.undo();
    }
}

TEST_F(DrawShortcuts, TheUnderlayBeneathAShadeIsReusedUntilAnythingBeneathChanges) {
    Node* screen = busyScreen();
    Node* overlay = box(root, {0, 0}, {720, 1280}, "overlay");
    solid(overlay, Color(0, 0, 0, 0.72f));
    Node* dialog = box(overlay, {110, 400}, {500, 500});
    solid(dialog, Color(0.95f, 0.9f, 0.8f, 1), 30);
    Text* counter = label(box(dialog, {50, 200}, {400, 80}), "0");

    for (int i = 0; i < 4; ++i) {
        counter->setText(std::to_string(i));  // above the shade: changes freely
        expectSameFrame("still beneath, frame " + std::to_string(i));
    }
    const RenderStats held = fast.renderer->stats();
    EXPECT_EQ(held.underlayRedraws, 1u);
    EXPECT_GE(held.underlayReuses, 2u);

    // Every kind of change beneath must show at once, never a stale frame.
    Node* firstCard = screen->children()[0].get();
    Text* rowLabel = firstCard->children()[0]->getComponent<Text>();
    auto picture = std::make_shared<RuntimeTexture>();
    std::vector<std::uint32_t> pixels(64 * 64, 0xff00ff00u);
    picture->swapPicture(64, 64, pixels);
    Node* video = box(screen, {300, 1100}, {128, 128}, "video");
    video->addComponent<RawImage>()->runtimeTexture = picture;
    expectSameFrame("a picture appears beneath");
    expectSameFrame("a picture appears beneath, held");
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases{
        {"text", [&] { rowLabel->setText("Changed"); }},
        {"colour", [&] { firstCard->getComponent<Image>()->setColor(Color(1, 0, 0, 0.6f)); }},
        {"moved",
         [&] {
             firstCard->setAnchoredPosition({60, 70});
         }},
        {"hidden", [&] { firstCard->setActive(false); }},
        {"new pixels in the same picture",
         [&] {
             std::vector<std::uint32_t> next(64 * 64, 0xffff0000u);
             picture->swapPicture(64, 64, next);
         }},
        {"the shade itself", [&] { overlay->getComponent<Image>()->setColor(Color(0, 0, 0, 0.5f)); }},
        {"sprite", [&] { screen->children()[1]->children()[1]->getComponent<Image>()->sprite = "bigBg/2"; }},
    };
    for (const Case& c : cases) {
        c.change();
        for (int f = 0; f < 3; ++f) expectSameFrame(std::string(c.what) + ", frame " + std::to_string(f));
    }
    EXPECT_GT(fast.renderer->stats().underlayRedraws, held.underlayRedraws + 3);

    // Beneath animating every frame: drawn directly, still the same pixels.
    for (int f = 0; f < 5; ++f) {
        firstCard->setAnchoredPosition({60.0f + f, 70});
        expectSameFrame("animating, frame " + std::to_string(f));
    }
}

TEST_F(DrawShortcuts, TheStillStartOfAnyFrameIsCachedUpToWhatMoves) {
    // No shade: a menu whose background and cards hold still while one thing moves.
    Node* screen = busyScreen();
    // Drawn after the second card, before the other six.
    Node* spinner = box(screen->children()[1].get(), {260, -100}, {200, 200}, "spinner");
    spinner->addComponent<Image>()->sprite = "wheel/face";
    Node* topCard = screen->children()[7].get();  // drawn last of the cards
    Node* badge = box(root, {600, 1180}, {80, 80}, "badge");
    solid(badge, Color(1, 0.8f, 0, 1), 40);

    const std::uint64_t redrawsBefore = fast.renderer->stats().underlayRedraws;
    for (int f = 0; f < 8; ++f) {
        spinner->setRotation(float(f) * 7.5f);
        expectSameFrame("spinning, frame " + std::to_string(f));
    }
    const RenderStats spinning = fast.renderer->stats();
    // What comes before the spinner (background and the first two cards) is copied; what
    // comes after it is drawn each frame.
    EXPECT_GE(spinning.cachedPictures, 7);
    EXPECT_LT(spinning.cachedPictures, 12);
    EXPECT_GE(spinning.underlayReuses, 5u);
    EXPECT_LE(spinning.underlayRedraws - redrawsBefore, 2u);

    // Once it stops, the cache grows over the whole frame; then a change after it, and a
    // change before everything, must both show at once.
    for (int f = 0; f < 3; ++f) expectSameFrame("stopped, frame " + std::to_string(f));
    EXPECT_GT(fast.renderer->stats().cachedPictures, spinning.cachedPictures);
    badge->getComponent<Image>()->setColor(Color(0, 0.8f, 1, 1));
    expectSameFrame("badge recoloured");
    topCard->getComponent<Image>()->setColor(Color(1, 1, 1, 0.3f));
    expectSameFrame("card beneath recoloured");
    screen->getComponent<Image>()->setColor(Color(0.5f, 0.3f, 0.2f, 1));
    for (int f = 0; f < 3; ++f) expectSameFrame("background recoloured, frame " + std::to_string(f));
}

TEST_F(DrawShortcuts, TheStillStartIsCachedAtAnyOutputScale) {
    // A phone's pixels over a screen in design units, one letterboxed, and a window
    // shrunk to a smaller display.
    struct Case {
        const char* what;
        SDL_Point pixels, screen;
    };
    const std::vector<Case> cases{
        {"phone", {1080, 2340}, {720, 1560}},
        {"letterboxed", {1080, 2400}, {720, 1560}},
        {"smaller window", {500, 900}, {720, 1280}},
    };
    Node* screen = busyScreen();
    Node* viewport = box(screen, {60, 300}, {600, 300}, "Viewport");
    viewport->addComponent<RectMask>();
    Node* row = box(viewport, {-40, -30}, {700, 120});
    solid(row, Color(0.9f, 0.5f, 0.2f, 0.8f), 12);
    label(box(row, {50, 40}, {300, 60}), "Clipped");
    Node* spinner = box(screen->children()[1].get(), {260, -100}, {200, 200}, "spinner");
    spinner->addComponent<Image>()->sprite = "wheel/face";
    Node* overlay = box(root, {0, 0}, {720, 1560}, "overlay");
    solid(overlay, Color(0, 0, 0, 0.5f));
    Text* counter = label(box(overlay, {200, 700}, {300, 80}), "0");
    Node* firstCard = screen->children()[0].get();
    for (const Case& c : cases) {
        scene.setScreenSize({float(c.screen.x), float(c.screen.y)});
        Canvas with(c.pixels, c.screen), without(c.pixels, c.screen);
        without.renderer->shortcuts = {false, false, false};
        const std::string what = c.what;
        for (int f = 0; f < 6; ++f) {
            spinner->setRotation(float(f) * 7.5f);
            counter->setText(std::to_string(f));
            expectSameFrame(what + ", spinning, frame " + std::to_string(f), with, without);
        }
        const RenderStats spinning = with.renderer->stats();
        EXPECT_GE(spinning.cachedPictures, 7) << what;
        EXPECT_GE(spinning.underlayReuses, 3u) << what;
        for (int f = 0; f < 3; ++f) expectSameFrame(what + ", still, frame " + std::to_string(f), with, without);
        EXPECT_GT(with.renderer->stats().cachedPictures, spinning.cachedPictures) << what;
        firstCard->getComponent<Image>()->setColor(Color(1, 0, 0, 0.6f));
        expectSameFrame(what + ", card beneath recoloured", with, without);
        firstCard->getComponent<Image>()->setColor(Color(1, 1, 1, 0.6f));
        expectSameFrame(what + ", card beneath back", with, without);
    }
}

// Not a shortcut but the same promise: pictures released under the memory budget come
// back, to the pixel, when their panel shows again.
TEST_F(DrawShortcuts, SpritesOverTheBudgetAreReleasedLeastRecentlyDrawnFirstAndComeBack) {
    std::vector<Node*> panels;
    for (const char* sprite : {"bigBg/1", "bigBg/2", "bigBg/3"}) {
        Node* p = box(root, {0, 0}, {720, 1280}, sprite);
        p->addComponent<Image>()->sprite = sprite;
        label(box(p, {100, 600}, {500, 80}), sprite);
        p->setActive(false);
        panels.push_back(p);
    }
    auto show = [&](int k) {
        for (int i = 0; i < 3; ++i) panels[i]->setActive(i == k);
    };
    show(0);
    expectSameFrame("first panel");
    const std::size_t one = fast.renderer->stats().spriteBytes;
    ASSERT_GT(one, 0u);
    // Room for two of the three.
    fast.renderer->setTextureBudget(one * 2 + one / 2);
    show(1);
    expectSameFrame("second panel");
    show(2);
    expectSameFrame("third panel");
    EXPECT_LE(fast.renderer->stats().spriteBytes, one * 2 + one / 2);
    const std::uint64_t loads = fast.renderer->stats().spriteLoads;
    show(1);  // still held: drawn more recently than the first
    expectSameFrame("second again");
    EXPECT_EQ(fast.renderer->stats().spriteLoads, loads);
    show(0);  // released when the third came: loads again
    expectSameFrame("first again");
    EXPECT_EQ(fast.renderer->stats().spriteLoads, loads + 1);
    EXPECT_LE(fast.renderer->stats().spriteBytes, one * 2 + one / 2);
    // A budget smaller than one frame's pictures never takes what the frame draws.
    fast.renderer->setTextureBudget(1);
    for (int f = 0; f < 3; ++f) expectSameFrame("tiny budget, frame " + std::to_string(f));
    EXPECT_EQ(fast.renderer->stats().spriteLoads, loads + 1);
}

}  // namespace
}  // namespace lollan

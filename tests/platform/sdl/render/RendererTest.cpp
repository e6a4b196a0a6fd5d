// The scene renderer drawn into a 720 x 1280 software surface, read back pixel by pixel.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

#include "platform/core/Gradient.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/widgets/CanvasGroup.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/InputField.h"
#include "platform/core/widgets/ParticleEffect.h"
#include "platform/core/widgets/RectMask.h"
#include "platform/core/widgets/RuntimeTexture.h"
#include "platform/core/widgets/Text.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextLayout.h"

namespace lollan {
namespace {

struct Rgba {
    int r, g, b, a;
};

class Renderer : public ::testing::Test {
protected:
    void SetUp() override {
        TTF_Init();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
        renderer = std::make_unique<SceneRenderer>(sdl, LOLLAN_ASSET_DIR);
        renderer->clearColor = Color::black();
        scene = std::make_unique<Scene>();
        root = scene->createRoot("Canvas");
        root->setAnchors({0, 0}, {1, 1});
        root->setSizeDelta({0, 0});
    }
    void TearDown() override {
        scene.reset();
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }

    // A node by its bottom-left corner and size in screen space (y-up).
    Node* box(Node* parent, Vec2 bottomLeft, Vec2 size) {
        Node* n = parent->createChild("box");
        n->setAnchors({0, 0}, {0, 0});
        n->setPivot({0, 0});
        n->setAnchoredPosition(bottomLeft);
        n->setSizeDelta(size);
        return n;
    }
    Image* solid(Node* n, Color c) {
        auto* img = n->addComponent<Image>();
        img->setColor(c);
        return img;
    }
    void draw() {
        renderer->draw(*scene);
        SDL_RenderFlush(sdl);
    }
    // Pixel at screen point (x, y-up).
    Rgba at(int x, int yUp) const {
        const int y = 1279 - yUp;
        const Uint32 p = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
        return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff), int(p >> 24)};
    }
    bool isBlack(Rgba p) const { return p.r < 8 && p.g < 8 && p.b < 8; }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<Scene> scene;
    Node* root = nullptr;
};

TEST_F(Renderer, ShapesLandWhereTheSceneSaysYUp) {
    solid(box(root, {100, 100}, {200, 50}), Color::red());
    auto* rounded = solid(box(root, {400, 800}, {200, 200}), Color::green());
    rounded->cornerRadius = 60;
    draw();
    // The red bar sits near the bottom of the picture.
    EXPECT_EQ(at(150, 120).r, 255);
    EXPECT_TRUE(isBlack(at(150, 160)));
    EXPECT_TRUE(isBlack(at(90, 120)));
    // Rounded: the very corner stays empty, the middle and the edge midpoints fill.
    EXPECT_TRUE(isBlack(at(402, 802)));
    EXPECT_GT(at(500, 900).g, 250);
    EXPECT_GT(at(500, 802).g, 250);
}

TEST_F(Renderer, RawImageShowsItsRunTimePictureUprightAndUploadsOnlyChanges) {
    // A 2 x 2 picture, rows top first: red green / blue white.
    auto picture = std::make_shared<RuntimeTexture>();
    std::vector<std::uint32_t> px{0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu};
    picture->swapPicture(2, 2, px);
    auto* raw = box(root, {100, 100}, {400, 400})->addComponent<RawImage>();
    raw->runtimeTexture = picture;
    raw->texture = "bigBg/1";  // the picture wins over the sprite once it has pixels
    draw();
    const Rgba topLeft = at(150, 450), topRight = at(450, 450), bottomLeft = at(150, 150), bottomRight = at(450, 150);
    EXPECT_GT(topLeft.r, 200);
    EXPECT_LT(topLeft.g + topLeft.b, 60);
    EXPECT_GT(topRight.g, 200);
    EXPECT_LT(topRight.r + topRight.b, 60);
    EXPECT_GT(bottomLeft.b, 200);
    EXPECT_LT(bottomLeft.r + bottomLeft.g, 60);
    EXPECT_GT(bottomRight.r + bottomRight.g + bottomRight.b, 700);
    EXPECT_TRUE(isBlack(at(90, 300)));
    EXPECT_EQ(renderer->stats().pictureUploads, 1u);

    draw();
    draw();
    EXPECT_EQ(renderer->stats().pictureUploads, 1u) << "an unchanged picture is not sent again";

    // The next frame of the clip: all green, and tinted to half by the widget colour.
    std::vector<std::uint32_t> next(4, 0xff00ff00u);
    picture->swapPicture(2, 2, next);
    raw->setColor(Color(1, 1, 1, 0.5f));
    draw();
    EXPECT_EQ(renderer->stats().pictureUploads, 2u);
    EXPECT_NEAR(at(150, 450).g, 128, 3);
    EXPECT_LT(at(150, 450).r, 8);

    // A picture of another size replaces the texture; a dropped one is freed.
    std::vector<std::uint32_t> wide(8, 0xffff0000u);
    picture->swapPicture(4, 2, wide);
    raw->setColor(Color::white());
    draw();
    EXPECT_GT(at(450, 150).r, 250);
    raw->runtimeTexture.reset();
    picture.reset();
    draw();
    EXPECT_EQ(renderer->stats().pictureUploads, 3u);
    EXPECT_FALSE(isBlack(at(300, 300))) << "without a picture the sprite shows again";
}

TEST_F(Renderer, APictureMadeWhereADroppedOneLivedShowsItsOwnPixels) {
    // Same size and version as the dropped one, and most often the same address: only
    // the renderer telling the two apart uploads the new pixels.
    auto* raw = box(root, {100, 100}, {400, 400})->addComponent<RawImage>();
    auto show = [&](std::uint32_t colour) {
        raw->runtimeTexture.reset();  // dropped before the next is made, between two frames
        auto picture = std::make_shared<RuntimeTexture>();
        std::vector<std::uint32_t> px(4, colour);
        picture->swapPicture(2, 2, px);
        raw->runtimeTexture = picture;
    };
    show(0xffff0000u);
    draw();
    EXPECT_GT(at(300, 300).r, 250);
    show(0xff0000ffu);
    draw();
    EXPECT_GT(at(300, 300).b, 250);
    EXPECT_LT(at(300, 300).r, 8);
    EXPECT_EQ(renderer->stats().pictureUploads, 2u);
}

TEST_F(Renderer, FillAmountCutsHorizontallyAndRadially) {
    auto* bar = solid(box(root, {0, 0}, {400, 100}), Color::white());
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillOrigin = 0;
    bar->setFillAmount(0.5f);
    auto* pie = solid(box(root, {200, 600}, {200, 200}), Color::white());
    pie->type = ImageType::Filled;
    pie->fillMethod = FillMethod::Radial360;
    pie->fillOrigin = 2;  // from the top
    pie->fillClockwise = true;
    pie->setFillAmount(0.25f);
    draw();
    EXPECT_GT(at(100, 50).r, 250);
    EXPECT_TRUE(isBlack(at(300, 50)));
    // A quarter clockwise from the top is the top-right quadrant.
    EXPECT_GT(at(350, 750).r, 250);
    EXPECT_TRUE(isBlack(at(250, 750)));
    EXPECT_TRUE(isBlack(at(350, 650)));
    EXPECT_TRUE(isBlack(at(250, 650)));
}

TEST_F(Renderer, AlphaGradientClipAndRotation) {
    Node* faded = box(root, {0, 300}, {100, 100});
    solid(faded, Color::white());
    faded->addComponent<CanvasGroup>()->alpha = 0.5f;

    Node* shaded = box(root, {200, 300}, {100, 200});
    solid(shaded, Color::white());
    auto* g = shaded->addComponent<Gradient>();
    g->from = Color(0, 0, 1);
    g->to = Color(1, 0, 0);

    Node* mask = box(root, {400, 300}, {100, 100});
    mask->addComponent<RectMask>();
    solid(box(mask, {-50, -50}, {300, 300}), Color::green());

    // A wide bar turned a quarter becomes tall.
    Node* turned = box(root, {600, 1000}, {100, 20});
    turned->setPivot({0.5f, 0.5f});
    turned->setAnchoredPosition({650, 1010});
    turned->setRotation(90);
    solid(turned, Color::white());
    draw();

    EXPECT_NEAR(at(50, 350).r, 128, 3);
    EXPECT_GT(at(250, 305).b, 200);  // bottom: the from colour
    EXPECT_GT(at(250, 495).r, 200);  // top: the to colour
    EXPECT_GT(at(450, 350).g, 250);
    EXPECT_TRUE(isBlack(at(450, 420)));  // the child reaches here but the mask cuts it
    EXPECT_TRUE(isBlack(at(380, 350)));
    EXPECT_GT(at(650, 1050).r, 250);
    EXPECT_TRUE(isBlack(at(690, 1010)));
}

TEST_F(Renderer, TextRasterisesOnlyWhenItChanges) {
    Node* a = box(root, {50, 600}, {600, 100});
    auto* label = a->addComponent<Text>();
    label->setText("HELLO <color=#ff0000>RED</color>");
    label->setFontSize(60);
    label->setBold(true);
    Node* b = box(root, {50, 400}, {600, 100});
    auto* other = b->addComponent<Text>();
    other->setText("Outlined");
    other->setFontSize(40);
    other->setOutline(true);
    other->setOutlineColor(Color(0, 0, 1));

    draw();
    EXPECT_EQ(renderer->stats().textRasterisations, 2u);
    bool red = false, white = false, blue = false;
    for (int x = 50; x < 650; ++x) {
        for (int y = 600; y < 700; ++y) {
            const Rgba p = at(x, y);
            red |= p.r > 200 && p.g < 40 && p.b < 40;
            white |= p.r > 240 && p.g > 240 && p.b > 240;
        }
        for (int y = 400; y < 500; ++y) blue |= at(x, y).b > 200 && at(x, y).r < 40;
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(white);
    EXPECT_TRUE(blue);
    for (int x = 0; x < 720; x += 7) EXPECT_TRUE(isBlack(at(x, 800))) << x;

    // Frames without text changes, and colour / alpha / position changes, rasterise nothing.
    draw();
    label->setColor(Color(0, 1, 0, 0.5f));
    a->setAnchoredPosition({60, 610});
    draw();
    EXPECT_EQ(renderer->stats().textRasterisations, 2u);
    // New text or a new width does.
    label->setText("CHANGED");
    draw();
    EXPECT_EQ(renderer->stats().textRasterisations, 3u);
    b->setSizeDelta({300, 100});
    draw();
    EXPECT_EQ(renderer->stats().textRasterisations, 4u);
}

TEST_F(Renderer, ParticlesDrawAsDotsAroundTheirEmitter) {
    Node* emitter = box(root, {360, 640}, {10, 10});
    auto* fx = emitter->addComponent<ParticleEffect>();
    fx->burst = 20;
    fx->emissionRate = 0;
    fx->startSpeed = 100;
    fx->startSize = 12;
    fx->startLifetime = 2;
    fx->play();
    for (int i = 0; i < 30; ++i) scene->update(1.0f / 60.0f);
    ASSERT_FALSE(fx->particles().empty());
    draw();
    int lit = 0;
    for (int x = 200; x < 520; x += 2) {
        for (int y = 480; y < 800; y += 2) lit += at(x, y).r > 60;
    }
    EXPECT_GT(lit, 20);
    EXPECT_TRUE(isBlack(at(360, 645)));  // they have flown away from the emitter
}

TEST_F(Renderer, FocusedFieldShowsACaretAfterItsText) {
    Node* fieldNode = box(root, {100, 600}, {500, 80});
    solid(fieldNode, Color(0.2f, 0.2f, 0.2f));
    Node* textNode = box(fieldNode, {0, 0}, {500, 80});
    auto* text = textNode->addComponent<Text>();
    text->setFontSize(40);
    text->setAlignment(TextAnchor::MiddleLeft);
    auto* field = fieldNode->addComponent<InputField>();
    field->textComponent = text;
    field->setText("AB");
    // Bright pixels in the strip to the right of the text, where nothing else is drawn.
    auto caretPixels = [&] {
        int n = 0;
        for (int x = 150; x < 260; ++x) {
            for (int y = 610; y < 670; ++y) n += at(x, y).r > 200;
        }
        return n;
    };
    draw();
    const int unfocused = caretPixels();
    field->activate();
    ASSERT_TRUE(field->isFocused());
    draw();  // the first frames of a blink show the caret
    EXPECT_GT(caretPixels(), unfocused + 40);
}

TEST_F(Renderer, MeasuresTextWithTheRealFont) {
    Text probe;
    probe.setText("WWWW");
    probe.setFontSize(40);
    const Vec2 wide = renderer->measure(probe, 0);
    probe.setText("iiii");
    const Vec2 narrow = renderer->measure(probe, 0);
    EXPECT_GT(wide.x, narrow.x * 2);
    EXPECT_GT(wide.y, 30);
    probe.setText("one two three four five six seven");
    const Vec2 wrapped = renderer->measure(probe, 150);
    EXPECT_LE(wrapped.x, 150);
    EXPECT_GT(wrapped.y, wide.y * 2);
}

TEST_F(Renderer, LettersTheGameFontLacksComeFromTheFallbackFace) {
    FontLibrary fonts(LOLLAN_ASSET_DIR);
    Text name;
    name.setFontSize(40);
    name.setBold(true);
    name.setText("Ann 李雷 Яна A李");
    const TextLayoutResult layout = layoutText(name, fonts, 0, {600, 100});
    std::vector<std::pair<std::string, bool>> pieces;
    for (const TextSegment& seg : layout.segments) {
        if (seg.text == " ") continue;
        pieces.emplace_back(seg.text, seg.fallback);
        ASSERT_NE(seg.font, nullptr) << seg.text;
        EXPECT_GT(seg.width, 0) << seg.text;
    }
    const std::vector<std::pair<std::string, bool>> expected{
        {"Ann", false}, {"李雷", true}, {"Яна", false}, {"A", false}, {"李", true}};
    EXPECT_EQ(pieces, expected);
    for (const TextSegment& seg : layout.segments) {
        if (seg.fallback) {
            EXPECT_TRUE(TTF_GlyphIsProvided32(seg.font, U'李'));
        }
    }
    // Pieces of one word sit side by side.
    const TextSegment& a = layout.segments[layout.segments.size() - 2];
    EXPECT_FLOAT_EQ(layout.segments.back().x, a.x + a.width);

    // Drawn with an outline too: no face is missing for either layer.
    Node* n = box(root, {50, 600}, {600, 100});
    auto* label = n->addComponent<Text>();
    label->setText("李雷");
    label->setFontSize(60);
    label->setOutline(true);
    draw();
    int lit = 0;
    for (int x = 50; x < 650; ++x) {
        for (int y = 600; y < 700; ++y) lit += at(x, y).r > 200;
    }
    EXPECT_GT(lit, 300);
}

}  // namespace
}  // namespace lollan

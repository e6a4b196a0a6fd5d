// Phone screens of every shape: the screen takes the window's shape, the backgrounds reach
// its edges, the buttons keep out of the notch's and the gesture bar's bands, and the
// board and the wheel keep their size; a 9:16 window without insets is the design screen.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "GameFixture.h"
#include "app/CommandLine.h"
#include "app/Settings.h"
#include "app/ShippedSceneFixture.h"
#include "platform/core/Log.h"
#include "platform/core/scene/ScreenShape.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/RectMask.h"
#include "platform/core/widgets/Selectable.h"
#include "puzzle/controller/PuzzleController.h"
#include "support/PixelDiff.h"
#include "ui/PanelBase.h"

namespace lollan {
namespace {

struct Shape {
    const char* name;
    Vec2 pixels;
    SafeInsets insets;
};

// Phones with a notch and a gesture bar as their systems report them, a plain 9:16 phone
// with a status bar, and a tablet.
const Shape kShapes[] = {
    {"9:16", {1080, 1920}, {0, 0, false}},     {"9:16 status bar", {1080, 1920}, {72, 0, true}},
    {"9:19.5", {1080, 2340}, {132, 63, true}}, {"9:20", {1080, 2400}, {110, 66, true}},
    {"9:21", {1080, 2520}, {96, 48, false}},   {"3:4", {1536, 2048}, {48, 40, true}},
};

TEST(ScreenShapeFit, TheScreenTakesTheWindowsShapeAndTheSafeAreaHoldsTheDesignScreen) {
    struct Case {
        Vec2 pixels;
        SafeInsets insets;
        Vec2 screen;
        float top, bottom;
    };
    const Case cases[] = {
        {{720, 1280}, {}, {720, 1280}, 0, 0},
        {{540, 960}, {}, {720, 1280}, 0, 0},
        // A window sized from a scale, a pixel off 9:16, is still the design screen.
        {{662, 1178}, {}, {720, 1280}, 0, 0},
        {{1080, 2340}, {}, {720, 1560}, 0, 0},
        {{1080, 2400}, {}, {720, 1600}, 0, 0},
        {{1080, 2520}, {}, {720, 1680}, 0, 0},
        {{1536, 2048}, {}, {960, 1280}, 0, 0},
        // Pixels at 1.5 pixels a unit.
        {{1080, 2340}, {132, 63, true}, {720, 1560}, 88, 42},
        {{1080, 2400}, {90, 30, false}, {720, 1600}, 90, 30},
        // No room for the insets on 9:16: the screen grows on both sides so that the
        // design screen fits between them.
        {{1080, 1920}, {120, 60, true}, {794, 1412}, 120 / 1.359375f, 60 / 1.359375f},
    };
    for (const Case& c : cases) {
        const ScreenShape s = ScreenShape::fit(c.pixels, c.insets);
        const std::string what = std::to_string(int(c.pixels.x)) + "x" + std::to_string(int(c.pixels.y));
        EXPECT_EQ(s.screen, c.screen) << what << " gave " << s.screen.x << " x " << s.screen.y;
        EXPECT_NEAR(s.safeTop, c.top, 0.01f) << what;
        EXPECT_NEAR(s.safeBottom, c.bottom, 0.01f) << what;
        EXPECT_GE(s.screen.x, 720.0f) << what;
        EXPECT_GE(s.screen.y - s.safeTop - s.safeBottom, 1279.5f) << what;
        // The window's shape, to the pixel.
        EXPECT_NEAR(s.screen.y / s.screen.x, c.pixels.y / c.pixels.x, 1.5f / c.pixels.x) << what;
    }
}

TEST(ScreenShapeFit, InsetsAndWindowSizesAreReadStrictly) {
    std::string error;
    const auto units = SafeInsets::parse("96,48", error);
    ASSERT_TRUE(units);
    EXPECT_EQ(*units, (SafeInsets{96, 48, false}));
    const auto pixels = SafeInsets::parse("132px,63.5px", error);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(*pixels, (SafeInsets{132, 63.5f, true}));
    for (const char* bad : {"", "96", "96,", "-1,0", "96px,48", "a,b", "96,48,0", "1e9,0", "nan,0"}) {
        error.clear();
        EXPECT_FALSE(SafeInsets::parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_EQ(parseWindowSize("540x1170"), (Vec2{540, 1170}));
    for (const char* bad : {"540", "540x", "x1170", "540x1170x2", "10x10", "540X1170", "-540x1170", "99999x100"}) {
        EXPECT_FALSE(parseWindowSize(bad)) << bad;
    }
}

TEST(ScreenShapeSettings, TheWindowAndTheInsetsComeFromTheSettingsAndTheCommandLine) {
    Settings settings;
    settings.merge(nlohmann::json::parse(R"({"window": "540x1170", "safeArea": "132px,63px"})"), "test");
    EXPECT_EQ(settings.window, (Vec2{540, 1170}));
    EXPECT_EQ(settings.safeArea, (SafeInsets{132, 63, true}));
    LogCapture log;
    settings.merge(nlohmann::json::parse(R"({"window": "wide", "safeArea": 40})"), "test");
    EXPECT_EQ(settings.window, (Vec2{540, 1170}));
    EXPECT_EQ(settings.safeArea, (SafeInsets{132, 63, true}));
    EXPECT_TRUE(log.contains("settings: test: \"window\" must be WIDTHxHEIGHT in pixels (\"540x1170\"); ignored"));
    EXPECT_TRUE(log.containsSubstring("settings: test: \"safeArea\": must be text"));

    const auto line = parseCommandLine({"--window", "768x1024", "--safe-area=96,48"});
    ASSERT_TRUE(line.error.empty()) << line.error;
    settings.applyCommandLine(line.options);
    EXPECT_EQ(settings.window, (Vec2{768, 1024}));
    EXPECT_EQ(settings.safeArea, (SafeInsets{96, 48, false}));
    EXPECT_NE(parseCommandLine({"--window", "768"}).error.find("--window needs WIDTHxHEIGHT"), std::string::npos);
    EXPECT_NE(parseCommandLine({"--safe-area", "96px,48"}).error.find("--safe-area: "), std::string::npos);
}

// The scene's side: one rule for every node, on a small tree.
TEST(ScreenShapeLayout, PinnedNodesKeepOutOfTheBandsAndStretchedOnesFillTheScreen) {
    Scene scene({720, 1560});
    Node* panel = scene.createRoot("Panel");
    panel->setAnchors({0, 0}, {1, 1});
    panel->setSizeDelta({0, 0});
    Node* background = panel->createChild("Background");
    background->setAnchors({0, 0}, {1, 1});
    background->setSizeDelta({0, 0});
    Node* top = panel->createChild("Top");
    top->setAnchors({0.5f, 1}, {0.5f, 1});
    top->setSizeDelta({100, 100});
    top->setAnchoredPosition({0, -50});
    Node* bottom = panel->createChild("Bottom");
    bottom->setAnchors({0.5f, 0}, {0.5f, 0});
    bottom->setSizeDelta({100, 100});
    bottom->setAnchoredPosition({0, 50});
    Node* inside = top->createChild("Inside");
    inside->setAnchors({0.5f, 1}, {0.5f, 1});
    inside->setSizeDelta({20, 20});
    auto topEdge = [](Node* n) { return n->screenCorners()[1].y; };
    auto bottomEdge = [](Node* n) { return n->screenCorners()[0].y; };

    EXPECT_FLOAT_EQ(topEdge(top), 1560);
    scene.setSafeArea(88, 42);
    EXPECT_FLOAT_EQ(topEdge(top), 1560 - 88);
    EXPECT_FLOAT_EQ(bottomEdge(bottom), 42);
    // A child of a node already clear of the bands is not moved again.
    EXPECT_FLOAT_EQ(topEdge(inside), 1560 - 88 + 10);
    EXPECT_FLOAT_EQ(topEdge(background), 1560);
    EXPECT_FLOAT_EQ(bottomEdge(background), 0);
    EXPECT_EQ(top->size(), (Vec2{100, 100}));

    // A scroll view's content runs past the screen's edges; what is pinned in it moves
    // with the scroll, band or no band.
    Node* viewport = panel->createChild("Viewport");
    viewport->setAnchors({0, 0}, {1, 1});
    viewport->setSizeDelta({0, 0});
    viewport->setClearOfBands(true);
    Node* content = viewport->createChild("Content");
    content->setAnchors({0, 1}, {1, 1});
    content->setPivot({0.5f, 1});
    content->setSizeDelta({0, 4000});
    Node* chapter = content->createChild("Chapter");
    chapter->setAnchors({0.5f, 1}, {0.5f, 1});
    chapter->setSizeDelta({100, 100});
    chapter->setAnchoredPosition({0, -3000});
    const float before = topEdge(chapter);
    content->setAnchoredPosition({0, 2000});
    EXPECT_FLOAT_EQ(topEdge(chapter), before + 2000);
    EXPECT_FLOAT_EQ(topEdge(chapter) - topEdge(content), -2950);

    scene.setSafeArea(0, 0);
    EXPECT_FLOAT_EQ(topEdge(top), 1560);
}

Rect boundsOf(const Node& n) {
    const auto corners = n.screenCorners();
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (Vec2 c : corners) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// What of a node a player can see and touch: inside every clipping parent (a scroll view).
Rect visiblePart(const Node& n) {
    Rect r = boundsOf(n);
    for (const Node* p = n.parent(); p; p = p->parent()) {
        if (p->getComponent<RectMask>()) r = intersect(r, boundsOf(*p));
    }
    return r;
}

std::string pathOf(const Node& n) {
    std::string path = n.name();
    for (const Node* p = n.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

bool covers(Rect r, Vec2 screen) {
    return r.x <= 0.5f && r.y <= 0.5f && r.x + r.width >= screen.x - 0.5f && r.y + r.height >= screen.y - 0.5f;
}

struct ScreenShapes : ShippedScene {
    // One screen of the game: what it opens, and the panels it is made of.
    struct Screen {
        std::string name;
        std::vector<std::string> panels;
    };

    void settle(float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) engine.step(Engine::kFixedStep);
    }
    Node* panel(const std::string& name) { return canvas->findChild(name); }

    void tap(Node* n) {
        ASSERT_NE(n, nullptr);
        const Vec2 at = n->localToScreen(n->localRect().center());
        engine.input().pointerDown(at, 0);
        engine.step(Engine::kFixedStep);
        engine.input().pointerUp(at, 0);
        engine.step(Engine::kFixedStep);
    }

    void showOnly(const std::vector<std::string>& shown) {
        for (PanelBase* p : session.list) {
            Node* n = p->node();
            const bool want = std::find(shown.begin(), shown.end(), n->name()) != shown.end();
            if (n->activeSelf() != want) n->setActive(want);
        }
        settle(2.0f);
    }

    // Into the first free level through its button, as a player taps it.
    void enterTheFirstLevel() {
        showOnly({"Ca_CommonMenu", "Ca_Free1Panel"});
        Node* item = panel("Ca_Free1Panel")->findDescendant("item1");
        ASSERT_NE(item, nullptr);
        tap(item->findChild("Container") ? item->findChild("Container")->findChild("ib1") : nullptr);
        if (auto* gc = engine.scene().findComponent<PuzzleController>()) gc->waitForDictionary(5000);
        settle(3.0f);
        ASSERT_TRUE(panel("Ca_Gaming")->activeInHierarchy());
    }

    std::vector<Node*> nodesOf(const std::vector<std::string>& panels) {
        std::vector<Node*> out;
        std::function<void(Node*)> walk = [&](Node* n) {
            if (!n->activeSelf()) return;
            out.push_back(n);
            for (const auto& c : n->children()) walk(c.get());
        };
        for (const auto& name : panels) {
            if (Node* p = panel(name); p && p->activeInHierarchy()) walk(p);
        }
        return out;
    }

    // Anything a player can press that lies (in part) outside the safe area, less the
    // full-screen backdrops that take a tap anywhere.
    std::vector<std::string> buttonsOutside(const std::vector<std::string>& panels) {
        const Vec2 screen = engine.scene().screenSize();
        const Rect safe = engine.scene().safeRect();
        std::vector<std::string> out;
        for (Node* n : nodesOf(panels)) {
            if (!n->getComponent<Selectable>()) continue;
            const Rect r = visiblePart(*n);
            if (r.width <= 0 || r.height <= 0 || covers(boundsOf(*n), screen)) continue;
            if (r.x < safe.x - 0.5f || r.y < safe.y - 0.5f || r.x + r.width > safe.x + safe.width + 0.5f ||
                r.y + r.height > safe.y + safe.height + 0.5f) {
                out.push_back(pathOf(*n) + " at " + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " +
                              std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)));
            }
        }
        return out;
    }

    // The pictures that fill the whole screen, and (marked "wide: ") those that span its
    // width, as a top bar's backdrop does.
    std::set<std::string> fullScreenPictures(const std::vector<std::string>& panels) {
        const Vec2 screen = engine.scene().screenSize();
        std::set<std::string> out;
        for (Node* n : nodesOf(panels)) {
            if (!n->getComponent<Image>()) continue;
            const Rect r = boundsOf(*n);
            if (covers(r, screen)) out.insert(pathOf(*n));
            // Exactly as wide as the screen, not through a scale or a turn (a burst of light,
            // turning rays).
            if (r.x <= 0.5f && r.x + r.width >= screen.x - 0.5f && std::abs(n->size().x - screen.x) < 0.5f &&
                std::abs(r.width - screen.x) < 0.5f)
                out.insert("wide: " + pathOf(*n));
        }
        return out;
    }

    void takeShape(const Shape& s) {
        const ScreenShape shape = ScreenShape::fit(s.pixels, s.insets);
        engine.scene().setScreenSize(shape.screen);
        engine.scene().setSafeArea(shape.safeTop, shape.safeBottom);
        engine.step(Engine::kFixedStep);
    }
};

TEST_F(ScreenShapes, AtEveryShapeButtonsStayInTheSafeAreaBackgroundsFillTheWindowAndTheBoardKeepsItsSize) {
    const std::vector<std::string> menu = {"Ca_CommonMenu", "Ca_Mode1Menu"};
    // The full-screen pictures of each screen at the design shape, and the board's and
    // the wheel's sizes in the level.
    std::map<std::string, std::set<std::string>> designPictures;
    Vec2 boardSize, wheelSize;
    std::vector<std::string> panels;
    for (PanelBase* p : session.list) panels.push_back(p->node()->name());
    auto size = [&](const char* name) {
        Node* n = panel("game") ? panel("game")->findChild(name) : nullptr;
        return n ? boundsOf(*n).size() : Vec2{};
    };

    bool design = true;
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        takeShape(shape);
        const Vec2 screen = engine.scene().screenSize();
        auto check = [&](const std::string& screenName, const std::vector<std::string>& parts) {
            for (const auto& b : buttonsOutside(parts)) ADD_FAILURE() << screenName << ": " << b;
            const auto pictures = fullScreenPictures(parts);
            if (design) {
                designPictures[screenName] = pictures;
            } else {
                // Whatever filled the design screen (or spanned its width) does so here too.
                for (const auto& p : designPictures[screenName]) {
                    EXPECT_TRUE(pictures.count(p))
                        << screenName << ": " << p << " does not fill " << screen.x << " x " << screen.y;
                }
            }
        };
        showOnly(menu);
        check("main menu", menu);
        enterTheFirstLevel();
        check("level", {"game", "Ca_Gaming", "Ca_GameStartMovie"});
        if (design) {
            boardSize = size("Board");
            wheelSize = size("Wheel");
            ASSERT_GT(boardSize.x, 0);
            ASSERT_GT(wheelSize.x, 0);
        } else {
            EXPECT_EQ(size("Board"), boardSize);
            EXPECT_EQ(size("Wheel"), wheelSize);
        }
        for (const auto& name : panels) {
            showOnly({name});
            check(name, {name});
        }
        EXPECT_FALSE(designPictures["main menu"].empty());
        EXPECT_FALSE(designPictures["level"].empty());
        design = false;
    }
}

}  // namespace
}  // namespace lollan

namespace lollan::test {
namespace {

struct DesignShape : GameFixture {
    // The main menu and a level after a first run, headless, with `extra` options.
    std::pair<std::filesystem::path, std::filesystem::path> shoot(const std::string& tag,
                                                                  const std::vector<std::string>& extra) {
        const auto menu = root / (tag + "-menu.png"), level = root / (tag + "-level.png");
        std::string script = firstRunLines("Ann");
        for (int tap = 0; tap < 7; ++tap) script += "{\"click\":\"Canvas/Ca_CommonMenu/Dialog\"}\n";
        script += "{\"wait\":1}\n{\"screenshot\":\"" + menu.string() +
                  "\"}\n{\"click\":\"Canvas/Ca_Mode1Menu/Main/Free\"}\n"
                  "{\"click\":\"Canvas/Ca_Free1Panel//item1/Container/ib1\"}\n{\"wait\":3}\n{\"screenshot\":\"" +
                  level.string() + "\"}\n";
        std::filesystem::remove_all(data);
        std::vector<std::string> args = {"--headless", "--seed", "7"};
        args.insert(args.end(), extra.begin(), extra.end());
        const GameRun r = runScript(script, args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return {menu, level};
    }
};

TEST_F(DesignShape, A916WindowWithoutInsetsDrawsTheDesignScreensFrames) {
    const auto plain = shoot("plain", {});
    for (const auto& options : std::vector<std::vector<std::string>>{{"--window", "540x960", "--safe-area", "0,0"},
                                                                     {"--window", "1080x1920"}}) {
        SCOPED_TRACE(options[1]);
        const auto shaped = shoot("shaped", options);
        for (const auto& [a, b] : {std::pair{plain.first, shaped.first}, std::pair{plain.second, shaped.second}}) {
            SDL_Surface* pa = IMG_Load(a.c_str());
            SDL_Surface* pb = IMG_Load(b.c_str());
            ASSERT_TRUE(pa && pb) << a << " " << b;
            EXPECT_EQ(pa->w, 720);
            EXPECT_EQ(pa->h, 1280);
            const PixelDiff d = comparePixels(pa, pb, 0);
            EXPECT_EQ(d.differing, 0) << b.filename() << ": " << d.describe();
            SDL_FreeSurface(pa);
            SDL_FreeSurface(pb);
        }
    }
    // A taller phone is not the design screen: the comparison can tell them apart.
    const auto tall = shoot("tall", {"--window", "1080x2340"});
    SDL_Surface* t = IMG_Load(tall.first.c_str());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->w, 720);
    EXPECT_EQ(t->h, 1560);
    SDL_FreeSurface(t);
}

}  // namespace
}  // namespace lollan::test

namespace lollan::test {
namespace {

struct PhoneWindow : GameFixture {};

// A real window under Xvfb: the player's taps reach the buttons of a tall screen with a
// notch through SDL's own events, and a window that changes shape reshapes the screen.
TEST_F(PhoneWindow, TapsReachTheButtonsOfATallScreenAndAResizedWindowReshapesIt) {
    auto tap = [](const std::string& path) {
        return "{\"sdl\":{\"event\":\"finger_down\",\"node\":\"" + path +
               "\"}}\n{\"sdl\":{\"event\":\"finger_up\",\"node\":\"" + path + "\"}}\n";
    };
    const auto tall = root / "tall.png", wide = root / "wide.png";
    std::string script = "{\"sdl\":{\"event\":\"resize\",\"size\":[540,1170]}}\n{\"wait\":0.2}\n" +
                         tap("Canvas/Ca_StartMovie/skipBtn") + tap("Canvas/Ca_Accept//acceptBtn") +
                         "{\"type\":\"Ann\"}\n" + tap("Canvas/Ca_SetName//btnStart") +
                         tap("Canvas/Ca_Daily//closeBtn") +
                         "{\"expect_visible\":\"Canvas/Ca_Mode1Menu\"}\n{\"expect_hidden\":\"Canvas/Ca_Daily\"}\n"
                         "{\"window_screenshot\":\"" +
                         tall.string() + "\"}\n{\"sdl\":{\"event\":\"resize\",\"size\":[768,1024]}}\n{\"wait\":0.2}\n" +
                         "{\"window_screenshot\":\"" + wide.string() + "\"}\n";
    writeFile(root / "script.jsonl", script);
    auto windowEnv = env;
    windowEnv["SDL_RENDER_DRIVER"] = "software";
    // The X and GL libraries keep what they allocate to the end; the game's own leaks are
    // found by the headless runs.
    const char* asan = std::getenv("ASAN_OPTIONS");
    windowEnv["ASAN_OPTIONS"] = std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
    const GameRun r = runProgram(
        "xvfb-run",
        {"-a", "-s", "-screen 0 800x1400x24", gameBinary().string(), "--windowed", "--window", "540x960", "--safe-area",
         "66px,32px", "--seed", "7", "--data-dir", data.string(), "--script", (root / "script.jsonl").string()},
        windowEnv, root, 120);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("540 x 1170 pixels show a screen of 720 x 1560"), std::string::npos) << r.err;
    // The insets take 98 of the tablet's 1024 pixels: the screen grows so that 1280 units fit between them.
    EXPECT_NE(r.err.find("768 x 1024 pixels show a screen of 1062 x 1415"), std::string::npos) << r.err;
    for (const auto& [file, w, h] : {std::tuple{tall, 540, 1170}, std::tuple{wide, 768, 1024}}) {
        SDL_Surface* s = IMG_Load(file.c_str());
        ASSERT_TRUE(s) << file;
        EXPECT_EQ(s->w, w);
        EXPECT_EQ(s->h, h);
        SDL_FreeSurface(s);
    }
}

}  // namespace
}  // namespace lollan::test

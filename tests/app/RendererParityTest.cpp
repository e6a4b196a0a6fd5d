// The OpenGL ES 2 renderer SDL uses on phones, run under Xvfb with Mesa, draws the same
// frames as the desktop's software renderer: each run reads its own window back.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <set>

#include "GameFixture.h"

namespace lollan::test {
namespace {

struct Difference {
    double meanPerChannel = 0;  // 0 to 255
    double farShare = 0;        // pixels with a channel more than 48 apart
};

Difference compare(SDL_Surface* a, SDL_Surface* b) {
    Difference d;
    const std::size_t n = std::size_t(a->w) * std::size_t(a->h);
    std::size_t far = 0;
    double sum = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            int most = 0;
            for (int shift : {0, 8, 16}) {
                const int delta = std::abs(int((ra[x] >> shift) & 0xff) - int((rb[x] >> shift) & 0xff));
                sum += delta;
                most = std::max(most, delta);
            }
            if (most > 48) ++far;
        }
    }
    d.meanPerChannel = sum / (3.0 * double(n));
    d.farShare = double(far) / double(n);
    return d;
}

// Distinct colours of a picture: a black or blank window has a handful.
std::size_t colours(SDL_Surface* s) {
    std::set<Uint32> seen;
    for (int y = 0; y < s->h; y += 4) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x += 4) seen.insert(row[x]);
    }
    return seen.size();
}

SDL_Surface* loadArgb(const std::filesystem::path& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return argb;
}

struct RendererParity : GameFixture {
    // The main menu after a first run, from the window of a run on `driver`.
    GameRun shoot(const std::string& driver) {
        auto windowEnv = env;
        windowEnv["SDL_RENDER_DRIVER"] = driver;
        const char* asan = std::getenv("ASAN_OPTIONS");
        windowEnv["ASAN_OPTIONS"] = std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
        writeFile(root / (driver + ".jsonl"), firstRunLines("Ann") + "{\"wait\":1}\n{\"window_screenshot\":\"" +
                                                  (root / (driver + ".png")).string() + "\"}\n");
        return runProgram(
            "xvfb-run",
            {"-a", "-s", "-screen 0 800x1400x24", gameBinary().string(), "--windowed", "--scale", "1", "--seed", "7",
             "--data-dir", (root / ("data-" + driver)).string(), "--script", (root / (driver + ".jsonl")).string()},
            windowEnv, root, 120);
    }
};

TEST_F(RendererParity, OpenGlEs2DrawsTheMainMenuAsTheSoftwareRendererDoes) {
    for (const char* driver : {"software", "opengles2"}) {
        const GameRun r = shoot(driver);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_NE(r.err.find(std::string("renderer ") + driver), std::string::npos) << r.err;
    }
    SDL_Surface* soft = loadArgb(root / "software.png");
    SDL_Surface* gles = loadArgb(root / "opengles2.png");
    ASSERT_TRUE(soft && gles) << IMG_GetError();
    EXPECT_EQ(soft->w, 720);
    ASSERT_EQ(soft->w, gles->w);
    ASSERT_EQ(soft->h, gles->h);
    EXPECT_GT(colours(soft), 500u) << "the menu, not an empty window";
    EXPECT_GT(colours(gles), 500u) << "the menu, not an empty window";
    const Difference d = compare(soft, gles);
    // Edges of scaled sprites and text filter a little differently; a missing or
    // misplaced element would move far more than this.
    EXPECT_LT(d.meanPerChannel, 4.0);
    EXPECT_LT(d.farShare, 0.02);
    RecordProperty("mean", std::to_string(d.meanPerChannel));
    RecordProperty("far", std::to_string(d.farShare));
    std::printf("renderer difference: mean %.3f per channel, %.4f of pixels far apart\n", d.meanPerChannel, d.farShare);
    SDL_FreeSurface(soft);
    SDL_FreeSurface(gles);
}

}  // namespace
}  // namespace lollan::test

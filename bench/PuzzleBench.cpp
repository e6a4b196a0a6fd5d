// Frame cost of the shipped puzzle screen while a finger drags round the wheel of a
// 7-letter, 12-word grid level: the engine's update alone, and update plus drawing in
// SDL's software renderer at 720 x 1280. Each frame moves the finger, so the selection,
// the spline line and the selection display change every frame; after each lap the
// finger lifts (a word is judged) and presses again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Gradient.h"
#include "platform/core/Random.h"
#include "platform/core/loader/ComponentRegistry.h"
#include "platform/core/loader/SceneLoader.h"
#include "platform/core/time/Clock.h"
#include "platform/sdl/SceneRenderer.h"
#include "puzzle/PuzzleComponents.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/screen/UIController.h"
#include "puzzle/wheel/LetterWheel.h"

#include "BenchSupport.h"
#include "WheelLaps.h"

namespace lollan {
namespace {

struct PuzzleBench {
    Engine engine;
    FakeClock clock;
    Random random{1};
    ComponentRegistry registry;
    std::unique_ptr<SceneLoader> loader;
    PuzzleController* gc = nullptr;
    bench::SoftwareCanvas screen;
    int level = 0;
    int frame = 0;

    PuzzleBench() {
        registerCoreComponents(registry);
        registry.add<Gradient>("Gradient");
        registerPuzzleComponents(registry, LOLLAN_ASSET_DIR);
        loader = std::make_unique<SceneLoader>(registry);
        Engine::Services s;
        s.clock = &clock;
        s.random = &random;
        s.loader = loader.get();
        s.textMeasurer = screen.renderer.get();
        engine.setServices(s);
        Node* game =
            loader->loadInto(engine.scene(), std::filesystem::path(LOLLAN_ASSET_DIR) / "scenes/game.json").at(0);
        game->setActive(true);
        gc = game->getComponent<PuzzleController>();
        gc->waitForDictionary(5000);
        // The first shipped grid level with 7 letters and 12 words.
        level = bench::firstGridLevel(gc->PackInfos(), 7, 12);
        game->getComponent<UIController>()->playLevel(level);
        for (int i = 0; i < 60; ++i) engine.step(Engine::kFixedStep);
    }
    // One frame: the finger moves 1/90 of a lap round the letters' circle.
    void dragFrame() {
        const int step = frame % bench::kLapFrames;
        const Vec2 p = bench::lapPoint(*gc->letterWheel, step);
        if (step == 0) engine.input().pointerDown(p);
        else if (step == bench::kLapFrames - 1) engine.input().pointerUp(p);
        else engine.input().pointerMove(p);
        engine.step(Engine::kFixedStep);
        ++frame;
    }
};

void report(benchmark::State& state, std::vector<double>& times, int level) {
    std::sort(times.begin(), times.end());
    if (!times.empty()) state.counters["median_ms"] = times[times.size() / 2] * 1e3;
    state.counters["level"] = level;
}

void BM_PuzzleDragUpdate(benchmark::State& state) {
    PuzzleBench b;
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        b.dragFrame();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    report(state, times, b.level);
}
BENCHMARK(BM_PuzzleDragUpdate)->Unit(benchmark::kMicrosecond);

void BM_PuzzleDragUpdateAndDraw(benchmark::State& state) {
    PuzzleBench b;
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        b.dragFrame();
        b.screen.renderer->draw(b.engine.scene());
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    report(state, times, b.level);
}
BENCHMARK(BM_PuzzleDragUpdateAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lollan

int main(int argc, char** argv) { return lollan::bench::runWithFonts(argc, argv); }

// Frame cost of the level screen: the whole shipped scene (Main_Grid) with a level of
// 7 letters and 12 words entered from the story map, its head-up display counting
// down, a praise label popping and the role figure running its frames, while a finger
// drags round the wheel one move a frame; beside it the same puzzle played bare (the
// developer's --level, no level screen) in the same scene. Each is measured as the
// engine's update alone and as update plus drawing in SDL's software renderer at
// 720 x 1280. The level screen may add at most 25 % to update + draw. The level screen
// once more with every comfort choice on (tap spelling, slide back, a relaxed clock,
// 150 % text, high contrast, reduced motion, the left hand, large reach, read aloud
// into a voice that keeps its phrases) may add at most 10 % to it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/services/speech/NullSpeech.h"
#include "play/LevelEntry.h"
#include "play/LevelScreen.h"
#include "play/effects/ComboPraise.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/screen/UIController.h"
#include "puzzle/wheel/LetterWheel.h"
#include "ui/PanelBase.h"

#include "HeadlessGame.h"
#include "WheelLaps.h"

namespace lollan {
namespace {

struct LevelBench : bench::HeadlessGame {
    NullSpeech voice;
    PuzzleController* gc = nullptr;
    LevelScreen* gaming = nullptr;
    BaseLvInfo record;
    int level = 0;
    int frame = 0;

    explicit LevelBench(bool withLevelScreen, bool everyComfort = false) : HeadlessGame("level-bench", 1) {
        if (everyComfort) {
            AccessOptions o;
            o.spelling = AccessOptions::Spelling::Tap;
            o.slideBack = true;
            o.time = AccessOptions::TimeMode::Relaxed;
            o.textSize = 150;
            o.highContrast = true;
            o.reduceMotion = true;
            o.hand = AccessOptions::Hand::Left;
            o.reach = AccessOptions::Reach::Large;
            o.readAloud = true;
            session.setAccess(o);
            services.speech = &voice;
        }
        // Play past a player's first level: the coach would hold the clock.
        session.baseInfo->coachShown = true;
        load();
        run(10);

        // Straight to play: the first-run screens and the menus out of the way.
        Node* canvas = engine->scene().findRoot("Canvas");
        for (const auto& panel : canvas->children()) {
            if (panel->getComponent<PanelBase>() && panel->name() != "Ca_GameTheme" &&
                panel->name() != "Ca_GameController") {
                panel->setActive(false);
            }
        }
        Node* game = canvas->findChild("game");
        // The puzzle comes up the way a level brings it; then the same level as the
        // puzzle benchmark plays, the first grid of 7 letters and 12 words.
        game->getComponent<UIController>()->playLevel(1);
        gc = services.puzzle;
        gc->waitForDictionary(5000);
        level = bench::firstGridLevel(gc->PackInfos(), 7, 12);
        if (withLevelScreen) {
            Node* map = canvas->findChild("Ca_Story1Panel");
            map->setActive(true);
            record.LvName = "9-4";
            enterLevel(*map->getComponent<PanelBase>(), record, level);
            gaming = canvas->findChild("Ca_Gaming")->getComponent<LevelScreen>();
        } else {
            game->getComponent<UIController>()->playLevel(level);
        }
        run(150);  // past the start overlay and the board's first reveal
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine->step(Engine::kFixedStep);
    }

    // One frame: the finger moves 1/90 of a lap round the letters' circle; each lap
    // starts a praise label of a long run (which brings the role figure in) and keeps
    // the clock from running out under the wrong words the laps spell.
    void dragFrame() {
        const int step = frame % bench::kLapFrames;
        const Vec2 p = bench::lapPoint(*gc->letterWheel, step);
        if (step == 0) {
            engine->input().pointerDown(p);
            if (gaming) {
                gaming->curGameTime = gaming->GAME_TOTAL_TIME;
                gaming->gameMovie->comboNum = 2;
                gaming->gameMovie->addCombo();
            }
        } else if (step == bench::kLapFrames - 1) {
            engine->input().pointerUp(p);
        } else {
            engine->input().pointerMove(p);
        }
        engine->step(Engine::kFixedStep);
        ++frame;
    }
};

void report(benchmark::State& state, std::vector<double>& times, const LevelBench& b) {
    std::sort(times.begin(), times.end());
    if (!times.empty()) state.counters["median_ms"] = times[times.size() / 2] * 1e3;
    state.counters["level"] = b.level;
    if (b.gaming) state.counters["running"] = b.gaming->levelState() == LevelScreen::LevelState::Running;
}

void measure(benchmark::State& state, bool withLevelScreen, bool draw, bool everyComfort = false) {
    LevelBench b(withLevelScreen, everyComfort);
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        b.dragFrame();
        if (draw) b.screen.renderer->draw(b.engine->scene());
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    report(state, times, b);
}

void BM_PuzzleAloneUpdate(benchmark::State& state) { measure(state, false, false); }
void BM_LevelScreenUpdate(benchmark::State& state) { measure(state, true, false); }
void BM_PuzzleAloneUpdateAndDraw(benchmark::State& state) { measure(state, false, true); }
void BM_LevelScreenUpdateAndDraw(benchmark::State& state) { measure(state, true, true); }
void BM_LevelScreenEveryComfortUpdate(benchmark::State& state) { measure(state, true, false, true); }
void BM_LevelScreenEveryComfortUpdateAndDraw(benchmark::State& state) { measure(state, true, true, true); }
BENCHMARK(BM_PuzzleAloneUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelScreenUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PuzzleAloneUpdateAndDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelScreenUpdateAndDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelScreenEveryComfortUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelScreenEveryComfortUpdateAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lollan

int main(int argc, char** argv) { return lollan::bench::runWithFonts(argc, argv); }

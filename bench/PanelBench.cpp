// Frame cost of every shipped panel in its busiest state: the whole shipped scene
// (Main_Grid), brought to each state by the same automation script a QA run would use,
// then a stretch of frames measured one by one, each the engine's update plus drawing
// in SDL's software renderer at 720 x 1280 (what --headless and screenshots use), and
// two panels again on a phone's 1080 x 2340 pixels showing 720 x 1560 units. Every frame
// is drawn, as in a window, so the renderer's cached underlay is exercised.
//
// Each panel runs twice, with the renderer's shortcuts on and off, and beside them the
// floor of any frame (one full-screen opaque picture), so the figures read as ratios
// measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/InputField.h"

#include "HeadlessGame.h"

namespace lollan {
namespace {

const std::filesystem::path kAssets = LOLLAN_ASSET_DIR;

// One script step as a line of JSON with a single key: line("wait", 2) gives {"wait":2}, and a
// pair as the argument gives {"wait_visible":["Canvas/Ca_Rewards",2]}. The closing newline lets
// steps be joined with +.
std::string line(const std::string& name, const nlohmann::json& arg) {
    return nlohmann::json{{name, arg}}.dump() + "\n";
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The words of shipped puzzle `number` (1-based, in the packs' order).
std::vector<std::string> wordsOf(int number) {
    // Flattens packs, categories and levels into one list of ids, whose order gives the puzzles
    // their numbers.
    const auto packs = nlohmann::json::parse(readFile(kAssets / "packs.json"));
    std::vector<std::string> ids;
    for (const auto& p : packs["packs"]) {
        for (const auto& c : p["categories"]) {
            for (const auto& l : c["levels"]) ids.push_back(l.get<std::string>());
        }
    }
    // Puzzle 1 is ids[0]. A number of 0 or one past the last puzzle makes at() throw rather than
    // read a wrong level.
    const auto level = nlohmann::json::parse(readFile(kAssets / "levels" / (ids.at(number - 1) + ".json")));
    std::vector<std::string> words;
    for (const auto& w : level["words"]) words.push_back(w["word"]);
    return words;
}

// The game as a script sees it, without a window: the engine, the shipped scene, null
// sound and video, scripted ads and purchases.
struct Game final : bench::HeadlessGame, ScriptHost {
    // Off during loading and setup; runFrames keeps times only while it is on.
    bool measuring = false;
    // Update plus drawing, one entry for each measured frame.
    std::vector<double> frameSeconds;
    // The update's share alone, summed over the measured frames, so that profileAll can split it
    // from the drawing.
    double updateSeconds = 0;

    // The data folder's name is the same for each Game of this process, so one Game has to be
    // destroyed before the next is built.
    explicit Game(bool shortcuts, std::optional<SDL_Point> pixels = std::nullopt)
        : HeadlessGame("panel-bench", 7, pixels) {
        // Set before the first frame is drawn, so no frame of this game uses the shortcuts.
        if (!shortcuts) screen.renderer->shortcuts = {false, false, false};
        load();
        runFrames(10);
    }

    // Runs the steps through ScriptRunner, which calls back into the overrides below. A failed
    // step throws with its line number, so a case is not measured in a state its setup never
    // reached.
    void script(const std::string& text) {
        std::istringstream in(text);
        const ScriptResult r = ScriptRunner(*this).run(in);
        if (!r.ok) throw AutomationError("line " + std::to_string(r.line) + ": " + r.message);
    }

    // AutomationDriver
    Scene& scene() override { return engine->scene(); }
    // Where frames are stepped, drawn and timed, whether the script waits or moves the pointer. A
    // frame with 2 ms of update and 5 ms of drawing adds 2 ms to updateSeconds and 7 ms to
    // frameSeconds.
    void runFrames(int n) override {
        for (int i = 0; i < n; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            engine->step(Engine::kFixedStep);
            const auto t1 = std::chrono::steady_clock::now();
            screen.renderer->draw(engine->scene());
            if (measuring) {
                updateSeconds += std::chrono::duration<double>(t1 - t0).count();
                frameSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            }
        }
    }
    // Each pointer event gets a frame of its own, so the scene sees press, move and release one
    // after the other. In a measured script those frames count too.
    void press(Vec2 p) override {
        engine->input().pointerDown(p, 0);
        runFrames(1);
    }
    void moveTo(Vec2 p) override {
        engine->input().pointerMove(p, 0);
        runFrames(1);
    }
    void release(Vec2 p) override {
        engine->input().pointerUp(p, 0);
        runFrames(1);
    }
    // ScriptHost
    InputRouter& input() override { return engine->input(); }
    void typeText(const std::string& text) override {
        // The cast gives null both when nothing has focus and when the focus is not an input
        // field, so one test covers both.
        auto* f = dynamic_cast<InputField*>(scene().focus());
        if (!f || !f->isFocused()) throw AutomationError("no input field has focus");
        f->typeText(text);
        runFrames(1);
    }
    // Steps the bench cannot carry out throw, which stops the script instead of letting it go on
    // as if they had worked.
    void keyUp(const std::string&) override { throw AutomationError("no keys in the bench"); }
    void setClock(const LocalDateTime& at) override { clock.set(at); }
    void setBackground(bool) override { throw AutomationError("no background in the bench"); }
    void screenshot(const std::filesystem::path&) override { throw AutomationError("no screenshots in the bench"); }
    nlohmann::ordered_json dump(const AutomationRegistry&) override { return nlohmann::ordered_json::object(); }
    bool logContains(const std::string&) override { return false; }
    std::size_t unansweredRequests() const override { return 0; }
    void collectProviders(AutomationRegistry& registry) override {
        registry.addDumpSection("toasts", [] { return nlohmann::ordered_json::array(); });
        // The providers come from the components in the scene's trees, so the scene has to be
        // loaded before a script runs.
        for (Node* root : scene().roots()) {
            for (auto* p : root->getComponentsInChildren<IAutomationProvider>(true)) p->registerAutomation(registry);
        }
    }
    bool stopRequested() const override { return false; }
};

// The way from a first start to the main menu, which each case's setup begins with. The two
// "never" settings come before the first click, so they are in place for the rest of the script.
std::string toTheMenus() {
    std::string s = line("random_bonus", "never") + line("result_ad", "never") +
                    line("click", "Canvas/Ca_StartMovie/skipBtn") + line("click", "Canvas/Ca_Accept//acceptBtn") +
                    line("type", "Ann") + line("click", "Canvas/Ca_SetName//btnStart") +
                    line("click", "Canvas/Ca_Daily//closeBtn");
    for (int tap = 0; tap < 7; ++tap) s += line("click", "Canvas/Ca_CommonMenu/Dialog");
    return s;
}

// Drags the puzzle's words in file order and stops `left` short of the end: with 5 words and left
// = 1 it drags the first 4. If left is the word count or more, the script is empty.
std::string allWordsBut(int puzzle, int left) {
    std::string s;
    const auto words = wordsOf(puzzle);
    for (int i = 0; i + left < int(words.size()); ++i) s += line("drag_letters", words[i]);
    return s;
}
// The other half of allWordsBut: with the same puzzle and count, the two together drag each word
// once, in order. The size is made an int before the subtraction, so a count above it gives a
// negative start that max turns into 0.
std::string lastWords(int puzzle, int count) {
    std::string s;
    const auto words = wordsOf(puzzle);
    for (int i = std::max(0, int(words.size()) - count); i < int(words.size()); ++i)
        s += line("drag_letters", words[i]);
    return s;
}
// Story puzzles 1..n won from the map, each result closed.
std::string storyWon(int n) {
    // Only the first level is clicked on the map. The loop counts on closing a result to bring up
    // the next puzzle, so after storyWon(5) the script goes on with puzzle 6.
    std::string s = line("click", "Canvas/Ca_Mode1Menu/Main/Story") + line("click", "Canvas/Ca_Story1Panel//lv1");
    for (int k = 1; k <= n; ++k) {
        s += line("wait", 2.2) + allWordsBut(k, 0) + line("wait_visible", nlohmann::json{"Canvas/Ca_Rewards", 2}) +
             line("wait", 2.6) + line("click", "Canvas/Ca_Rewards//backBtn0");
    }
    return s;
}

struct Case {
    // Part of the benchmark's name, and what --profile=CASE is compared with.
    const char* name;
    std::string setup;                               // not measured
    std::string measured;                            // every frame of it measured
    bool freeAllWon = false;                         // every free-mode level won with three stars before the setup
    std::optional<SDL_Point> pixels = std::nullopt;  // a phone's pixels instead of 720 x 1280
};

void winEveryFreeLevel(Game& game) {
    // Changes a copy and hands it back to the session in one call. It runs before the setup
    // script, so the free-mode panel is opened with the levels already won.
    FreeLvList list = *game.session.freeLvList;
    for (auto& module : list) {
        for (auto& group : module.Group) {
            group.isLock = false;
            for (auto& level : group.levelList) {
                level.isLock = false;
                level.lvStar = 3;
                level.bestTime = 30;
                level.isGetRewards = true;
            }
        }
    }
    game.session.saveFreeLvList(list);
}

// Built once on the first call and kept, so references and indexes into it stay valid for the
// whole run. Building it reads the level files, since the drag steps need the words.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = [] {
        const std::string menus = toTheMenus();
        std::vector<Case> c;
        c.push_back({"main_menu", menus, line("wait", 2)});
        // The wheel is opened in the setup and started in the measured part, so the frames cover
        // the turn from its beginning.
        c.push_back({"spin_wheel_turning", menus + line("click", "Canvas/Ca_CommonMenu//wheelSpan"),
                     line("click", "Canvas/Ca_SpinWheel//startButton") + line("wait", 3)});
        c.push_back({"store_carousel", menus + line("click", "Canvas/Ca_Mode1Menu/Main/Shop"), line("wait", 6)});
        c.push_back({"free_mode", menus + line("click", "Canvas/Ca_Mode1Menu/Main/Free"), line("wait", 2)});
        c.push_back(
            {"free_mode_all_won", menus + line("click", "Canvas/Ca_Mode1Menu/Main/Free"), line("wait", 2), true});
        c.push_back({"story_map", menus + line("click", "Canvas/Ca_Mode1Menu/Main/Story"), line("wait", 2)});
        // One word is left undragged, so the measured frames stay on the level and do not run into
        // its result.
        c.push_back({"level_words_found",
                     menus + line("click", "Canvas/Ca_Mode1Menu/Main/Story") +
                         line("click", "Canvas/Ca_Story1Panel//lv1") + line("wait", 2.2),
                     allWordsBut(1, 1)});
        // A 9:19.5 phone: 1080 x 2340 pixels showing a screen of 720 x 1560 units.
        const SDL_Point phone{1080, 2340};
        c.push_back({"phone_main_menu", menus, line("wait", 2), false, phone});
        c.push_back({"phone_level_words_found",
                     menus + line("click", "Canvas/Ca_Mode1Menu/Main/Story") +
                         line("click", "Canvas/Ca_Story1Panel//lv1") + line("wait", 2.2),
                     allWordsBut(1, 1), false, phone});
        // The setup leaves one word over; the measured part drags it, so the frames cover the end
        // of the level and the reveal of its result.
        c.push_back(
            {"level_result_reveal",
             menus + line("click", "Canvas/Ca_Mode1Menu/Main/Story") + line("click", "Canvas/Ca_Story1Panel//lv1") +
                 line("wait", 2.2) + allWordsBut(1, 1),
             lastWords(1, 1) + line("wait_visible", nlohmann::json{"Canvas/Ca_Rewards", 2}) + line("wait", 2.6)});
        // Five puzzles are won and the sixth is one word short when measuring starts. The wait is
        // for Rewards1 inside the rewards panel, not for the panel alone as in the case above.
        c.push_back({"chapter_box_reveal", menus + storyWon(5) + line("wait", 2.2) + allWordsBut(6, 1),
                     lastWords(6, 1) + line("wait_visible", nlohmann::json{"Canvas/Ca_Rewards/Rewards1", 2}) +
                         line("wait", 2.6)});
        return c;
    }();
    return all;
}

// Takes the times by value because it sorts them. With no frames it sets no counters.
void report(benchmark::State& state, std::vector<double> t) {
    std::sort(t.begin(), t.end());
    if (t.empty()) return;
    // The entry at q of the sorted times, turned from seconds into milliseconds. With 200 frames
    // the median is t[100], p10 is t[20] and p90 is t[180]; the min keeps the index inside the
    // list.
    auto at = [&](double q) { return t[std::min(t.size() - 1, std::size_t(q * double(t.size())))] * 1e3; };
    state.counters["median_ms"] = at(0.5);
    state.counters["p10_ms"] = at(0.1);
    state.counters["p90_ms"] = at(0.9);
    state.counters["frames"] = double(t.size());
}

// The library's own time is that of the whole measured script; the time of a frame is in the
// counters from report.
void BM_Panel(benchmark::State& state, std::size_t index, bool shortcuts) {
    const Case& c = cases().at(index);
    std::vector<double> all;
    for (auto _ : state) {
        state.PauseTiming();
        // A new game for each iteration, so nothing an earlier script changed carries over.
        auto game = std::make_unique<Game>(shortcuts, c.pixels);
        if (c.freeAllWon) winEveryFreeLevel(*game);
        game->script(c.setup);
        // Switched on only after the setup, whose frames would otherwise be mixed into the
        // figures.
        game->measuring = true;
        state.ResumeTiming();
        game->script(c.measured);
        state.PauseTiming();
        all.insert(all.end(), game->frameSeconds.begin(), game->frameSeconds.end());
        // Destroyed while the timer is paused, which keeps the removal of the data folder out of
        // the time and frees the folder's name for the next Game.
        game.reset();
        state.ResumeTiming();
    }
    report(state, all);
}

// The floor of any frame: clear and one opaque full-screen picture, nothing else; on
// the phone, scaled to its pixels.
void BM_FloorFullScreenPicture(benchmark::State& state, bool phone) {
    // SoftwareCanvas can be neither copied nor moved; this works because both arms are
    // temporaries, so the chosen one is built directly in `screen`.
    bench::SoftwareCanvas screen = phone ? bench::SoftwareCanvas({1080, 2340}, {720, 1560}) : bench::SoftwareCanvas();
    Engine engine;
    // The scene's units have to match the canvas's logical size, or the picture would not fill the
    // phone's screen.
    if (phone) engine.scene().setScreenSize({720, 1560});
    Node* canvas = engine.scene().createRoot("Canvas");
    // Anchors on opposite corners with no size delta stretch a node over its parent: the canvas
    // over the screen, then bg over the canvas.
    canvas->setAnchors({0, 0}, {1, 1});
    canvas->setSizeDelta({0, 0});
    Node* bg = canvas->createChild("bg");
    bg->setAnchors({0, 0}, {1, 1});
    bg->setSizeDelta({0, 0});
    bg->addComponent<Image>()->sprite = "bigBg/1";
    std::vector<double> t;
    for (auto _ : state) {
        // Timed over the same two calls as Game::runFrames, so this floor and the panels' figures
        // can be compared.
        const auto t0 = std::chrono::steady_clock::now();
        engine.step(Engine::kFixedStep);
        screen.renderer->draw(engine.scene());
        t.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    report(state, t);
}

// Where each panel's frame goes: every picture timed on its own (flushed before and
// after) and summed per node, printed per case instead of the benchmarks.
struct NodeTimes final : DrawObserver {
    // One start time is enough as long as each beforePicture is followed by its own afterPicture
    // before the next picture begins.
    std::chrono::steady_clock::time_point start;
    std::map<std::string, std::pair<double, long>> byPath;  // seconds, pictures
    void beforePicture(const Node*) override { start = std::chrono::steady_clock::now(); }
    void afterPicture(const Node* node) override {
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::string path = node ? "" : "(cached underlay)";
        // Walks from the node up to its root, putting each name in front: "btn", then "panel/btn",
        // then "Canvas/panel/btn". Nodes with the same path share one entry.
        for (const Node* n = node; n; n = n->parent()) path = n->name() + (path.empty() ? "" : "/" + path);
        auto& slot = byPath[path];
        slot.first += s;
        ++slot.second;
    }
};

// Plays the same scripts as BM_Panel, with the shortcuts on. An empty `only` takes every case; a
// name that no case has prints nothing.
int profileAll(const std::string& only) {
    for (const Case& c : cases()) {
        if (!only.empty() && only != c.name) continue;
        Game game(true, c.pixels);
        if (c.freeAllWon) winEveryFreeLevel(game);
        game.script(c.setup);
        NodeTimes times;
        // Attached after the setup, so only pictures of measured frames are summed.
        game.screen.renderer->observer = &times;
        game.measuring = true;
        game.script(c.measured);
        // times is destroyed before game, so the renderer must not keep a pointer to it.
        game.screen.renderer->observer = nullptr;
        const double frames = double(game.frameSeconds.size());
        double total = 0, pictures = 0;
        for (double t : game.frameSeconds) total += t;
        std::vector<std::pair<double, std::string>> rows;
        for (const auto& [path, slot] : times.byPath) {
            pictures += slot.first;
            // The number in brackets is the node's pictures per frame, rounded: 90 pictures in 60
            // frames is 1.5 and shows as 2, while 20 in 60 shows as 0.
            rows.push_back({slot.first, path + " (" + std::to_string(int(double(slot.second) / frames + 0.5)) + ")"});
        }
        // Sorting through reverse iterators puts the largest time first.
        std::sort(rows.rbegin(), rows.rend());
        // The rest is what remains of the frame: of 10 ms with 2 ms of update and 6 ms of
        // pictures, 2 ms. It includes the observer's own work of building paths and looking them
        // up.
        std::printf("%s: %.0f frames, %.3f ms a frame: update %.3f ms, pictures %.3f ms, the rest of drawing %.3f ms\n",
                    c.name, frames, total / frames * 1e3, game.updateSeconds / frames * 1e3, pictures / frames * 1e3,
                    (total - pictures - game.updateSeconds) / frames * 1e3);
        for (std::size_t i = 0; i < rows.size() && i < 15; ++i) {
            std::printf("  %7.3f ms  %s\n", rows[i].first / frames * 1e3, rows[i].second.c_str());
        }
    }
    return 0;
}

// Registered at run time because the names and their number come from cases(). This has to happen
// before the benchmarks are run; no game is built here, only the scripts.
void registerAll() {
    benchmark::RegisterBenchmark("BM_Floor/full_screen_picture", BM_FloorFullScreenPicture, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Floor/phone_full_screen_picture", BM_FloorFullScreenPicture, true)
        ->Unit(benchmark::kMillisecond);
    for (std::size_t i = 0; i < cases().size(); ++i) {
        for (bool on : {true, false}) {
            const std::string name = std::string("BM_Panel/") + cases()[i].name + (on ? "" : "/no_shortcuts");
            // One iteration plays the whole measured script, and its many frames are the sample,
            // so repeating it is not needed for the percentiles.
            benchmark::RegisterBenchmark(name.c_str(), BM_Panel, i, on)->Unit(benchmark::kMillisecond)->Iterations(1);
        }
    }
}

}  // namespace
}  // namespace lollan

int main(int argc, char** argv) {
    // --profile[=CASE]: per-node times of every case (or one) instead of the benchmarks.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Looked for before the benchmark library sees the arguments; the first match runs the
        // profile and ends the program.
        if (arg.rfind("--profile", 0) == 0) {
            // This path does not go through runWithFonts, so it has to start and stop the font
            // library itself, around all the games it builds.
            TTF_Init();
            // "--profile=" is 10 characters long, so "--profile=main_menu" passes "main_menu",
            // while "--profile" and "--profile=" pass an empty name, meaning every case.
            const int rc = lollan::profileAll(arg.size() > 10 ? arg.substr(10) : "");
            TTF_Quit();
            return rc;
        }
    }
    lollan::registerAll();
    return lollan::bench::runWithFonts(argc, argv);
}

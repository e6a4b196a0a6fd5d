// Frame cost of the desktop renderer: update + draw of a scene of about 400 nodes with
// 50 text labels, in SDL's software renderer at 720 x 1280 (what --headless and
// screenshots use). Also counts text rasterisations: frames where no text changed
// must rasterise nothing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Gradient.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "platform/sdl/SceneRenderer.h"

#include "BenchSupport.h"

namespace lollan {
namespace {

// Names need not be unique: all the board's cells are called "Cell". Positive y is up, as the top
// bar at 560 shows.
Node* add(Node* parent, const std::string& name, Vec2 pos, Vec2 size) {
    Node* n = parent->createChild(name);
    n->setAnchoredPosition(pos);
    n->setSizeDelta(size);
    return n;
}

// The constructor builds the whole scene and draws it once, so the timed loops hold nothing but
// frames.
struct Bench {
    bench::SoftwareCanvas screen;
    std::unique_ptr<Engine> engine;  // declared after the screen, so it goes first
    std::vector<Text*> labels;
    // Counted by hand beside each added node. The list at the end fills up to 400 by this number,
    // so a node left out here would add an extra dot there.
    int nodes = 0;

    Bench() {
        engine = std::make_unique<Engine>();
        Scene& scene = engine->scene();
        Node* canvas = scene.createRoot("Canvas");
        canvas->setAnchors({0, 0}, {1, 1});
        canvas->setSizeDelta({0, 0});
        ++nodes;
        Node* bg = add(canvas, "Background", {0, 0}, {720, 1280});
        bg->addComponent<Image>()->sprite = "bigBg/1";
        ++nodes;
        // A top bar, a board of 7 x 7 rounded cells with letters, a wheel of 7 letters,
        // and panels of list rows: roughly what the puzzle screen holds.
        Node* top = add(canvas, "Top", {0, 560}, {720, 160});
        top->addComponent<Image>()->setColor(Color(0.1f, 0.05f, 0.2f, 0.6f));
        ++nodes;
        for (int i = 0; i < 4; ++i) {
            // Centres at -270, -90, 90 and 270: pills 160 wide with gaps of 20.
            Node* pill = add(top, "Pill" + std::to_string(i), {-270.0f + i * 180.0f, 0}, {160, 60});
            auto* img = pill->addComponent<Image>();
            // Half the height of 60, which makes the ends full half circles.
            img->cornerRadius = 30;
            img->setColor(Color(0, 0, 0, 0.4f));
            Node* t = add(pill, "Label", {0, 0}, {160, 60});
            auto* text = t->addComponent<Text>();
            text->setText("<color=#ffd54a>\u25C6</color> " + std::to_string(100 * i));
            text->setFontSize(28);
            text->setAlignment(TextAnchor::MiddleCenter);
            // The first pill's label becomes labels[0], the one BM_FrameOneLabelChanges rewrites.
            labels.push_back(text);
            nodes += 2;
        }
        Node* board = add(canvas, "Board", {0, 140}, {640, 640});
        ++nodes;
        int letters = 0;
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 7; ++x) {
                // Cells of 84 at a pitch of 90 leave gaps of 6. Centres run from -270 to 270, so
                // the outer edges at 312 stay inside the board's half width of 320. Rows go from
                // top to bottom.
                Node* cell = add(board, "Cell", {-270.0f + x * 90.0f, 270.0f - y * 90.0f}, {84, 84});
                auto* img = cell->addComponent<Image>();
                img->cornerRadius = 14;
                img->setColor(Color(1, 1, 1, 0.9f));
                ++nodes;
                // The layers shrink from 84 to 76 to 68. Only the first is shifted, 3 down, and
                // only the last carries a gradient.
                for (int k = 0; k < 3; ++k) {
                    // Shadow, highlight and frame layers of a cell.
                    Node* layer = add(cell, "Layer", {0, k == 0 ? -3.0f : 0.0f}, {84.0f - k * 8, 84.0f - k * 8});
                    auto* li = layer->addComponent<Image>();
                    li->setColor(Color(0.5f + 0.1f * k, 0.3f, 0.7f, 0.25f));
                    if (k == 2) layer->addComponent<Gradient>()->to = Color(1, 1, 1, 0.2f);
                    ++nodes;
                }
                // Thirty letters fill the first four rows (28) and two cells of the fifth; the
                // other cells stay blank.
                if (letters < 30) {
                    Node* t = add(cell, "Letter", {0, 0}, {84, 84});
                    auto* text = t->addComponent<Text>();
                    // Steps of 7 through the alphabet vary the glyphs: the first row reads A, H,
                    // O, V, C, J, Q, where x = 4 gives 28 % 26 = 2, a C.
                    text->setText(std::string(1, char('A' + (x * 7 + y) % 26)));
                    text->setFontSize(48);
                    text->setBold(true);
                    text->setAlignment(TextAnchor::MiddleCenter);
                    text->setColor(Color(0.35f, 0.1f, 0.45f));
                    labels.push_back(text);
                    ++letters;
                    ++nodes;
                }
            }
        }
        Node* wheel = add(canvas, "Wheel", {0, -380}, {420, 420});
        auto* wi = wheel->addComponent<Image>();
        // Half of 420, so the square is drawn as a circle.
        wi->cornerRadius = 210;
        wi->setColor(Color(1, 1, 1, 0.3f));
        ++nodes;
        for (int i = 0; i < 7; ++i) {
            // Seven equal steps of a full turn in radians; the first letter sits at angle 0, that
            // is at (150, 0).
            const float a = 6.2831853f * i / 7.0f;
            Node* l = add(wheel, "L", {150.0f * std::cos(a), 150.0f * std::sin(a)}, {90, 90});
            // Rotations of 0, 5 and so on up to 30, so that turned images and text are part of the
            // measured frame.
            l->setRotation(float(i * 5));
            auto* img = l->addComponent<Image>();
            img->cornerRadius = 45;
            img->setColor(Color(0.3f, 0.1f, 0.5f));
            Node* t = add(l, "Text", {0, 0}, {90, 90});
            auto* text = t->addComponent<Text>();
            text->setText(std::string(1, char('K' + i)));
            text->setFontSize(52);
            text->setBold(true);
            text->setAlignment(TextAnchor::MiddleCenter);
            text->setOutline(true);
            text->setOutlineColor(Color(0.2f, 0, 0.3f));
            labels.push_back(text);
            nodes += 2;
        }
        // Rows of a list panel fill the rest: small decorated rectangles and 9 labels.
        Node* list = add(canvas, "List", {0, -600}, {720, 80});
        ++nodes;
        // The scene stands at 254 nodes and 41 labels here. The remaining 146 nodes are 137 dots
        // and 9 row labels, which ends the loop at exactly 400 nodes and 50 labels.
        for (int i = 0; nodes < 400; ++i) {
            Node* dot = add(list, "Dot", {-340.0f + (i % 60) * 11.5f, -20.0f + (i / 60) * 12.0f}, {8, 8});
            dot->addComponent<Image>()->setColor(Color(1, 1, 1, 0.5f));
            ++nodes;
            // One label with every tenth dot, at i = 0, 10 and on to 80, until there are 50.
            if (labels.size() < 50 && i % 10 == 0) {
                // The label count picks one of five columns: the first, at 41 labels, takes 41 % 5
                // = 1 and so x = -150.
                Node* t = add(list, "Row", {-300.0f + (labels.size() % 5) * 150.0f, 20}, {140, 30});
                auto* text = t->addComponent<Text>();
                text->setText("Row " + std::to_string(labels.size()));
                text->setFontSize(20);
                labels.push_back(text);
                ++nodes;
            }
        }
        engine->step(Engine::kFixedStep);
        screen.renderer->draw(scene);  // the warm-up frame rasterises every label once
    }

    void frame() {
        engine->step(Engine::kFixedStep);
        screen.renderer->draw(engine->scene());
        // SDL may queue drawing commands; flushing runs them inside the timed frame instead of
        // leaving them for a later one.
        SDL_RenderFlush(screen.sdl);
    }
};

void BM_FrameNoTextChange(benchmark::State& state) {
    Bench b;
    // Read after the constructor's warm-up draw, so only rasterisations of the timed frames are
    // counted.
    const auto before = b.screen.renderer->stats().textRasterisations;
    for (auto _ : state) b.frame();
    const auto raster = b.screen.renderer->stats().textRasterisations - before;
    state.counters["nodes"] = b.nodes;
    state.counters["labels"] = double(b.labels.size());
    state.counters["rasterisations"] = double(raster);
    state.counters["draw_calls"] = b.screen.renderer->stats().drawCalls;
    // Turns a broken text cache into a benchmark error instead of a time that is merely slower.
    if (raster != 0) state.SkipWithError("a frame without text changes rasterised text");
}
BENCHMARK(BM_FrameNoTextChange)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same scene with one counter label changing every frame (a countdown).
void BM_FrameOneLabelChanges(benchmark::State& state) {
    Bench b;
    const auto before = b.screen.renderer->stats().textRasterisations;
    int n = 0;
    for (auto _ : state) {
        // The number grows with each frame, so the text differs from the last one every time, and
        // from the pill's first text too.
        b.labels[0]->setText(std::to_string(n++));
        b.frame();
    }
    // A result of 1 means that the changed label was the only one rasterised again.
    state.counters["rasterisations_per_frame"] =
        double(b.screen.renderer->stats().textRasterisations - before) / double(state.iterations());
}
BENCHMARK(BM_FrameOneLabelChanges)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace lollan

// BENCHMARK_MAIN would not do here: the labels need the font library up before a Bench is built.
int main(int argc, char** argv) { return lollan::bench::runWithFonts(argc, argv); }

// What the safe area costs the layout: every node's screen corners (what a frame's
// drawing and hit tests ask for) over a scene shaped like the game's, a canvas of
// stretched panels holding pinned bars, buttons and their icons, on a 9:19.5 screen.
// Without insets the layout takes the parent's rectangle as it is; with them a node
// pinned to a height of a parent that reaches into a band asks where that parent lies
// on the screen. The run without insets is the floor to read the other against.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/scene/Scene.h"

namespace lollan {
namespace {

struct ShapedScene {
    Scene scene{{720, 1560}};
    std::vector<Node*> nodes;

    Node* add(Node* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
        Node* n = parent->createChild(name);
        n->setAnchors(anchor, anchor);
        n->setAnchoredPosition(pos);
        n->setSizeDelta(size);
        nodes.push_back(n);
        return n;
    }

    ShapedScene() {
        Node* canvas = scene.createRoot("Canvas");
        canvas->setAnchors({0, 0}, {1, 1});
        canvas->setSizeDelta({0, 0});
        nodes.push_back(canvas);
        for (int p = 0; p < 8; ++p) {
            Node* panel = canvas->createChild("Panel" + std::to_string(p));
            panel->setAnchors({0, 0}, {1, 1});
            panel->setSizeDelta({0, 0});
            nodes.push_back(panel);
            Node* top = add(panel, "Top", {0.5f, 1}, {0, -80}, {720, 160});
            Node* bottom = add(panel, "Bottom", {0.5f, 0}, {0, 120}, {720, 240});
            Node* middle = add(panel, "Middle", {0.5f, 0.5f}, {0, 0}, {680, 400});
            for (Node* bar : {top, bottom, middle}) {
                for (int b = 0; b < 6; ++b) {
                    Node* button = add(bar, "Button", {0.5f, 0.5f}, {-300.0f + 120 * b, 0}, {100, 100});
                    add(button, "Icon", {0.5f, 0.5f}, {0, 8}, {60, 60});
                    add(button, "Label", {0.5f, 0}, {0, 10}, {100, 24});
                }
            }
            for (int b = 0; b < 4; ++b) add(panel, "Corner", {float(b % 2), float(b / 2)}, {0, 0}, {90, 90});
        }
    }
};

void walk(benchmark::State& state, float top, float bottom) {
    ShapedScene s;
    s.scene.setSafeArea(top, bottom);
    for (auto _ : state) {
        float sum = 0;
        for (const Node* n : s.nodes) sum += n->screenCorners()[1].y;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["nodes"] = double(s.nodes.size());
}

void BM_LayoutWithoutInsets(benchmark::State& state) { walk(state, 0, 0); }
void BM_LayoutWithInsets(benchmark::State& state) { walk(state, 88, 42); }
BENCHMARK(BM_LayoutWithoutInsets)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LayoutWithInsets)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace lollan

BENCHMARK_MAIN();

// The panel registry of PublicLollan. It lives here, with the panels, because the
// state layer below cannot know what a panel is.
#include <algorithm>

#include "platform/core/scene/Scene.h"
#include "ui/Ca_BaseUI.h"

namespace lollan {
namespace {

bool refreshing = false;
bool askedAgain = false;

bool registered(const Ca_BaseUI* panel) {
    const auto& list = PublicLollan::list;
    return std::find(list.begin(), list.end(), panel) != list.end();
}

}  // namespace

void PublicLollan::RigisterAllBaseUIList(Scene& scene) {
    list.clear();
    Node* canvas = scene.findRoot("Canvas");
    if (!canvas) return;
    for (const auto& child : canvas->children()) {
        const auto panels = child->getComponents<Ca_BaseUI>();
        if (!panels.empty() && !registered(panels.front())) list.push_back(panels.front());
    }
}

void PublicLollan::triggerAllUI() {
    if (refreshing) {
        // A refresh that saves (a toggle's handler) lands here: no nesting, one more pass.
        askedAgain = true;
        return;
    }
    struct Running {
        Running() { refreshing = true; }
        ~Running() {
            refreshing = false;
            askedAgain = false;
        }
    } running;
    for (int pass = 0; pass < 2; ++pass) {
        askedAgain = false;
        // A refresh may hide, show or destroy panels: walk a copy, skip the ones gone.
        const auto snapshot = list;
        for (Ca_BaseUI* panel : snapshot) {
            if (!registered(panel)) continue;
            if (panel->enabled() && panel->node() && panel->node()->activeInHierarchy()) panel->updateUIInfo();
        }
        if (!askedAgain) break;
    }
}

}  // namespace lollan

// The panel registry of the session. It lives here, with the panels, because the
// state layer below cannot know what a panel is.
#include <algorithm>

#include "platform/core/scene/Scene.h"
#include "ui/Ca_BaseUI.h"

namespace lollan {
namespace {

bool registered(const std::vector<Ca_BaseUI*>& list, const Ca_BaseUI* panel) {
    return std::find(list.begin(), list.end(), panel) != list.end();
}

}  // namespace

void Session::RigisterAllBaseUIList(Scene& scene) {
    for (Ca_BaseUI* panel : list) panel->registeredIn_ = nullptr;
    list.clear();
    Node* canvas = scene.findRoot("Canvas");
    if (!canvas) return;
    for (const auto& child : canvas->children()) {
        const auto panels = child->getComponents<Ca_BaseUI>();
        if (!panels.empty() && !registered(list, panels.front())) {
            list.push_back(panels.front());
            panels.front()->registeredIn_ = this;
        }
    }
}

void Session::triggerAllUI() {
    if (refreshingPanels) {
        // A refresh that saves (a toggle's handler) lands here: no nesting, one more pass.
        panelsAskedAgain = true;
        return;
    }
    struct Running {
        explicit Running(Session& s) : session(s) { session.refreshingPanels = true; }
        ~Running() {
            session.refreshingPanels = false;
            session.panelsAskedAgain = false;
        }
        Session& session;
    } running(*this);
    for (int pass = 0; pass < 2; ++pass) {
        panelsAskedAgain = false;
        // A refresh may hide, show or destroy panels: walk a copy, skip the ones gone.
        const auto snapshot = list;
        for (Ca_BaseUI* panel : snapshot) {
            if (!registered(list, panel)) continue;
            if (panel->enabled() && panel->node() && panel->node()->activeInHierarchy()) panel->updateUIInfo();
        }
        if (!panelsAskedAgain) break;
    }
}

}  // namespace lollan

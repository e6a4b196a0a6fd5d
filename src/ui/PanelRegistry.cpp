// The panel registry of the session. It lives here, with the panels, because the
// state layer below cannot know what a panel is.
#include <algorithm>

#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/Scene.h"
#include "ui/PanelBase.h"

namespace lollan {
namespace {

bool registered(const std::vector<PanelBase*>& list, const PanelBase* panel) {
    return std::find(list.begin(), list.end(), panel) != list.end();
}

// updateUIInfo on every registered panel that is enabled, shown and, unless `all`,
// shows one of `changes`. A call made while one runs (a refresh that saves) is not
// nested: the running one makes one more pass for it when it is done.
void refreshRegistered(Session& session, bool all, std::vector<SaveChange> changes) {
    if (session.refreshingPanels) {
        session.panelsAskedAgain = true;
        session.panelsAgainAll = session.panelsAgainAll || all;
        for (auto& change : changes) session.panelsAgainFor.push_back(std::move(change));
        return;
    }
    struct Running {
        explicit Running(Session& s) : session(s) { session.refreshingPanels = true; }
        ~Running() {
            session.refreshingPanels = false;
            session.panelsAskedAgain = false;
            session.panelsAgainAll = false;
            session.panelsAgainFor.clear();
        }
        Session& session;
    } running(session);
    for (int pass = 0; pass < 2; ++pass) {
        session.panelsAskedAgain = false;
        // A refresh may hide, show or destroy panels: walk a copy, skip the ones gone.
        const auto snapshot = session.list;
        for (PanelBase* panel : snapshot) {
            if (!registered(session.list, panel)) continue;
            if (!panel->enabled() || !panel->node() || !panel->node()->activeInHierarchy()) continue;
            const bool shows = all || std::any_of(changes.begin(), changes.end(),
                                                  [panel](const SaveChange& c) { return panel->showsChange(c); });
            if (shows) panel->updateUIInfo();
        }
        if (!session.panelsAskedAgain) break;
        all = session.panelsAgainAll;
        changes = std::move(session.panelsAgainFor);
        session.panelsAgainAll = false;
        session.panelsAgainFor.clear();
    }
}

}  // namespace

void Session::registerAllPanels(Scene& scene) {
    for (PanelBase* panel : list) panel->registeredIn_ = nullptr;
    list.clear();
    refreshPanels_ = [this](const SaveChange& change) { refreshRegistered(*this, false, {change}); };
    Node* canvas = scene.findRoot(nodes::canvas);
    if (!canvas) return;
    for (const auto& child : canvas->children()) {
        const auto panels = child->getComponents<PanelBase>();
        if (!panels.empty() && !registered(list, panels.front())) {
            list.push_back(panels.front());
            panels.front()->registeredIn_ = this;
        }
    }
}

void Session::triggerAllUI() { refreshRegistered(*this, true, {}); }

}  // namespace lollan

/*
 * Turns a press into a panel change named in the scene data: open() climbs from the button to its
 * host panel and has the host do the hiding, opening and click sound.
 */
#include "ui/menu/PanelButton.h"

#include "platform/core/Log.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "state/Develop.h"
#include "ui/PanelBase.h"

namespace lollan {

const ComponentFields<PanelButton>& PanelButton::fields() {
    static const ComponentFields<PanelButton> list([](auto& f) {
        f.value("panel", &PanelButton::panel);
        f.value("closeHost", &PanelButton::closeHost);
    });
    return list;
}

void PanelButton::start() {
    if (node()) Develop::AddEventTrigger(*node(), [this] { open(); });
}

void PanelButton::open() {
    // The panel the button is on: the ancestor right below "Canvas".
    Node* panelNode = node();
    // Nested rows do not matter: from Canvas/Pause/Row/Help the climb ends at Pause.
    while (panelNode && panelNode->parent() && panelNode->parent()->name() != nodes::canvas)
        panelNode = panelNode->parent();
    PanelBase* host = panelNode ? panelNode->getComponent<PanelBase>() : nullptr;
    if (!host) {
        // The node is checked here because a null node also ends up without a host.
        logOf(*this).error("button " + (node() ? node()->name() : std::string()) + ": it is on no panel; " + panel +
                           " does not open");
        return;
    }
    if (closeHost) host->hideSelf();
    // node() needs no check here: a host was found by climbing from it.
    if (!host->showPanel(panel)) logOf(*this).error("button " + node()->name() + ": there is no panel " + panel);
    host->playClick();
}

}  // namespace lollan

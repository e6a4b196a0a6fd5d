/*
 * Opens the daily panel from a button by climbing to the panel that holds it, then letting that
 * panel hide itself, open the next one and play the click.
 */
#include "ui/menu/DailyButton.h"

#include "platform/core/Log.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "state/Develop.h"
#include "ui/PanelBase.h"

namespace lollan {

const ComponentFields<DailyButton>& DailyButton::fields() {
    static const ComponentFields<DailyButton> list([](auto&) {});
    return list;
}

void DailyButton::start() {
    if (node()) Develop::AddEventTrigger(*node(), [this] { open(); });
}

void DailyButton::open() {
    // The panel the button is on: the ancestor right below "Canvas".
    Node* panelNode = node();
    // For Canvas/Menu/Row/Button the climb stops at Menu. Without a "Canvas" above, it ends at the
    // topmost node, which may hold no PanelBase.
    while (panelNode && panelNode->parent() && panelNode->parent()->name() != nodes::canvas)
        panelNode = panelNode->parent();
    PanelBase* panel = panelNode ? panelNode->getComponent<PanelBase>() : nullptr;
    if (!panel) {
        Log::error("DAILY button: it is on no panel; the daily panel does not open");
        return;
    }
    panel->hideSelf();
    panel->showPanel(nodes::dailyPuzzle);
    panel->playClick();
}

}  // namespace lollan

/*
 * Looks up a panel by name under the root node "Canvas" on each tap and activates it, so the
 * target need not exist when the button starts.
 */
#include "ui/OpenPanelButton.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/Scene.h"
#include "state/Develop.h"
#include "ui/SoundManager.h"

namespace lollan {

const ComponentFields<OpenPanelButton>& OpenPanelButton::fields() {
    static const ComponentFields<OpenPanelButton> list([](auto& f) { f.value("panel", &OpenPanelButton::panel); });
    return list;
}

void OpenPanelButton::start() {
    Develop::AddEventTrigger(*node(), [this] {
        open();
        // The click plays even when open() finds no panel.
        if (SoundManager* s = soundOf(*this)) s->PlaySound("btnClick", true);
    });
}

bool OpenPanelButton::open() {
    // A node outside a scene, a missing canvas and a missing child all end in the same logged
    // failure.
    Node* canvas = node()->scene() ? node()->scene()->findRoot("Canvas") : nullptr;
    Node* target = canvas ? canvas->findChild(panel) : nullptr;
    if (!target) {
        Log::error("OpenPanelButton: no panel \"" + panel + "\" under Canvas");
        return false;
    }
    target->setActive(true);
    return true;
}

}  // namespace lollan

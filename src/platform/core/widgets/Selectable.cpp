/*
 * Tracks whether a pointer press is held on a widget and answers whether the widget may be
 * operated now, combining its own switch with the CanvasGroup state at its node.
 */
#include "platform/core/widgets/Selectable.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/widgets/CanvasGroup.h"

namespace lollan {

bool Selectable::isInteractable() const { return interactable && node() && CanvasGroup::interactableAt(*node()); }

void Selectable::onPointerDown(PointerEventData&) {
    if (isInteractable()) pressed_ = true;
}

// Clears without asking isInteractable(), so a widget disabled while held down does not stay
// pressed.
void Selectable::onPointerUp(PointerEventData&) { pressed_ = false; }

const ComponentFields<Selectable>& Selectable::fields() {
    static const ComponentFields<Selectable> list([](auto& f) {
        f.value("interactable", &Selectable::interactable);
        f.value("normalColor", &Selectable::normalColor);
        f.value("pressedColor", &Selectable::pressedColor);
        f.value("disabledColor", &Selectable::disabledColor);
    });
    return list;
}

}  // namespace lollan

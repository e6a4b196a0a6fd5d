/*
 * Keeps the pressed state of a widget: a press counts only while the widget is interactable, both
 * by its own switch and by the canvas groups.
 */
#include "platform/core/widgets/Selectable.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/scene/Node.h"
#include "platform/core/widgets/CanvasGroup.h"

namespace lollan {

bool Selectable::isInteractable() const {
    return interactable && node() && CanvasGroup::interactableAt(*node());
}

void Selectable::onPointerDown(PointerEventData&) {
    if (isInteractable()) pressed_ = true;
}

void Selectable::onPointerUp(PointerEventData&) {
    // Unconditional, so a widget disabled during a press doesn't stay pressed.
    pressed_ = false;
}

void Selectable::configureSelectable(ComponentSettings& s) {
    s.read("interactable", interactable);
    s.read("normalColor", normalColor);
    s.read("pressedColor", pressedColor);
    s.read("disabledColor", disabledColor);
}

}  // namespace lollan

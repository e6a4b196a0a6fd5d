/*
 * Sends pointer clicks and scripted clicks through one activity check before onClick fires.
 */
#include "platform/core/widgets/Button.h"

namespace lollan {

void Button::onPointerClick(PointerEventData&) { click(); }

void Button::click() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick.invoke();
}

}  // namespace lollan

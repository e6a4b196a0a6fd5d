#pragma once
// Clickable widget. A click fires onClick while the button is interactable and active.
#include "platform/core/input/PointerHandlers.h"
#include "platform/core/scene/Signal.h"
#include "platform/core/widgets/Selectable.h"

namespace lollan {

class Button : public ComponentBase<Button, Selectable>, public IPointerClickHandler {
public:
    Signal<> onClick;

    void onPointerClick(PointerEventData& e) override;
    // Same as a tap on it (for scripted flows and tests).
    void click();
};

}  // namespace lollan

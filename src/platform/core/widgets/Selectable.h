#pragma once
// Base of widgets the player operates (Button, Toggle, InputField): the interactable
// switch and the pressed state a renderer may tint by.
#include "platform/core/input/PointerHandlers.h"
#include "platform/core/scene/Color.h"
#include "platform/core/scene/Component.h"

namespace lollan {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    // Tints a renderer may apply to the target graphic.
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable here and not switched off by a CanvasGroup above.
    bool isInteractable() const;
    bool pressed() const { return pressed_; }

    bool catchesPointer() const override { return true; }
    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onHide() override { pressed_ = false; }

protected:
    static const ComponentFields<Selectable>& fields();

private:
    bool pressed_ = false;
};

}  // namespace lollan

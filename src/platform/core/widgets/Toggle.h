#pragma once
// On/off switch. A click flips it; onValueChanged fires when the value changes,
// except through setIsOnWithoutNotify. `graphic` (the check mark) is shown while on.
#include "platform/core/scene/Signal.h"
#include "platform/core/widgets/Selectable.h"

namespace lollan {

class Node;

class Toggle : public ComponentBase<Toggle, Selectable>, public IPointerClickHandler {
public:
    Signal<bool> onValueChanged;
    Node* graphic = nullptr;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void onPointerClick(PointerEventData& e) override;
    static const ComponentFields<Toggle>& fields();
    void onShow() override { syncGraphic(); }

private:
    void syncGraphic();
    bool isOn_ = false;
};

}  // namespace lollan

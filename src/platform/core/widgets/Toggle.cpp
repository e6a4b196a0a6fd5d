/*
 * Flips an on/off value on clicks and keeps the graphic node's active state in step with it.
 */
#include "platform/core/widgets/Toggle.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"

namespace lollan {

void Toggle::setIsOn(bool on) {
    if (isOn_ == on) return;
    setIsOnWithoutNotify(on);
    // Sent last, so listeners find the new value stored and the graphic already switched.
    onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    syncGraphic();
}

void Toggle::syncGraphic() {
    if (graphic) graphic->setActive(isOn_);
}

void Toggle::onPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && isInteractable()) setIsOn(!isOn_);
}

const ComponentFields<Toggle>& Toggle::fields() {
    static const ComponentFields<Toggle> list([](auto& f) {
        // Bound to the member itself, which sends no signal; onShow() then brings the graphic into
        // line.
        f.value("isOn", &Toggle::isOn_);
        f.node("graphic", &Toggle::graphic);
    });
    return list;
}

}  // namespace lollan

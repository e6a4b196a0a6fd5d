/*
 * Keeps a switch's value and its check-mark node in step: clicks and setters funnel into one
 * silent setter, while configure writes the value directly and onShow brings the node in line.
 */
#include "platform/core/widgets/Toggle.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/scene/CloneMap.h"
#include "platform/core/scene/Node.h"

namespace lollan {

void Toggle::setIsOn(bool on) {
    if (isOn_ == on) return;
    // Value and graphic change first, so listeners already see the new state.
    setIsOnWithoutNotify(on);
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

void Toggle::configure(ComponentSettings& s) {
    configureSelectable(s);
    s.read("isOn", isOn_);
    s.readNode("graphic", graphic);
}

void Toggle::remapReferences(const CloneMap& map) {
    map.remap(graphic);
}

}  // namespace lollan

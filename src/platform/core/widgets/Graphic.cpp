#include "platform/core/widgets/Graphic.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"

namespace lollan {

const ComponentFields<Graphic>& Graphic::fields() {
    static const ComponentFields<Graphic> list([](auto& f) { f.value("raycastTarget", &Graphic::raycastTarget); });
    return list;
}

void Graphic::configureGraphic(ComponentSettings& s) {
    Color c = color_;
    if (s.read("color", c)) setColor(c);
}

}  // namespace lollan

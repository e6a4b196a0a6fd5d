/*
 * Binds "color" through the virtual setColor, so a subclass override also sees loaded colours;
 * raycastTarget is bound as a plain member.
 */
#include "platform/core/widgets/Graphic.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"

namespace lollan {

const ComponentFields<Graphic>& Graphic::fields() {
    static const ComponentFields<Graphic> list([](auto& f) {
        f.setter("color", &Graphic::setColor);
        f.value("raycastTarget", &Graphic::raycastTarget);
    });
    return list;
}

}  // namespace lollan

/*
 * Reads the settings graphics share, passing the colour through virtual setColor so overrides run.
 */
#include "platform/core/widgets/Graphic.h"

#include "platform/core/loader/ComponentSettings.h"

namespace lollan {

void Graphic::configureGraphic(ComponentSettings& s) {
    Color c = color_;
    if (s.read("color", c)) setColor(c);
    s.read("raycastTarget", raycastTarget);
}

}  // namespace lollan

/*
 * Loads the settings of the two picture widgets, each starting with the colour and raycast target
 * they share through Graphic. Image also checks the ranges of its numbers and reports a bad one
 * under its key.
 */
#include "platform/core/widgets/Image.h"

#include "platform/core/loader/ComponentSettings.h"

namespace lollan {

void Image::configure(ComponentSettings& s) {
    configureGraphic(s);
    s.read("sprite", sprite);
    s.readEnum("type", type,
               {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Tiled", ImageType::Tiled},
                {"Filled", ImageType::Filled}});
    s.readEnum("fillMethod", fillMethod,
               {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                {"Radial90", FillMethod::Radial90}, {"Radial180", FillMethod::Radial180},
                {"Radial360", FillMethod::Radial360}});
    if (s.read("fillOrigin", fillOrigin) && (fillOrigin < 0 || fillOrigin > 3)) {
        s.fail("fillOrigin", "must be 0 to 3");
    }
    s.read("fillClockwise", fillClockwise);
    // Read into a local because fillAmount_ is only written through setFillAmount, which clamps to
    // 0 to 1; the check comes first, as clamping would hide a bad value.
    float amount = fillAmount_;
    if (s.read("fillAmount", amount)) {
        if (amount < 0 || amount > 1) s.fail("fillAmount", "must be within 0 and 1");
        setFillAmount(amount);
    }
    s.read("preserveAspect", preserveAspect);
    if (s.read("cornerRadius", cornerRadius) && cornerRadius < 0) s.fail("cornerRadius", "must not be negative");
    s.read("nativeSize", nativeSize);
}

void RawImage::configure(ComponentSettings& s) {
    configureGraphic(s);
    s.read("texture", texture);
    // One vector serves both reads: offset and size fill separate halves of uvRect, so either can
    // be set alone.
    Vec2 v;
    if (s.read("uvOffset", v)) {
        uvRect.x = v.x;
        uvRect.y = v.y;
    }
    if (s.read("uvSize", v)) {
        uvRect.width = v.x;
        uvRect.height = v.y;
    }
}

}  // namespace lollan

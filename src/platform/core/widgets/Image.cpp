/*
 * Maps scene settings onto the two image widgets. Plain members are bound in the field lists,
 * while values that need a range check or are spread over several members are handled in configure
 * after the base call.
 */
#include "platform/core/widgets/Image.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"

namespace lollan {

const ComponentFields<Image>& Image::fields() {
    static const ComponentFields<Image> list([](auto& f) {
        f.value("sprite", &Image::sprite);
        f.choice("type", &Image::type,
                 {{"Simple", ImageType::Simple},
                  {"Sliced", ImageType::Sliced},
                  {"Tiled", ImageType::Tiled},
                  {"Filled", ImageType::Filled}});
        f.choice("fillMethod", &Image::fillMethod,
                 {{"Horizontal", FillMethod::Horizontal},
                  {"Vertical", FillMethod::Vertical},
                  {"Radial90", FillMethod::Radial90},
                  {"Radial180", FillMethod::Radial180},
                  {"Radial360", FillMethod::Radial360}});
        f.value("fillClockwise", &Image::fillClockwise);
        f.value("preserveAspect", &Image::preserveAspect);
        f.value("nativeSize", &Image::nativeSize);
        f.value("fillOrigin", &Image::fillOrigin);
        f.value("cornerRadius", &Image::cornerRadius);
    });
    return list;
}

void Image::configure(ComponentSettings& s) {
    ComponentBase::configure(s);
    // The range covers the four starting sides of the radial fills, and is the same for every fill
    // method.
    if (fillOrigin < 0 || fillOrigin > 3) {
        s.fail("fillOrigin", "must be 0 to 3");
    }
    float amount = fillAmount_;
    if (s.read("fillAmount", amount)) {
        // Tested on the raw value, because setFillAmount clamps: 1.5 would quietly become 1 and
        // the bad setting would go unnoticed.
        if (amount < 0 || amount > 1) s.fail("fillAmount", "must be within 0 and 1");
        setFillAmount(amount);
    }
    if (cornerRadius < 0) s.fail("cornerRadius", "must not be negative");
}

const ComponentFields<RawImage>& RawImage::fields() {
    static const ComponentFields<RawImage> list([](auto& f) { f.value("texture", &RawImage::texture); });
    return list;
}

void RawImage::configure(ComponentSettings& s) {
    ComponentBase::configure(s);
    Vec2 v;
    // Offset and size are separate optional keys. Giving just a uvSize of 0.5 by 1 changes width
    // and height and leaves x and y as they were.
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

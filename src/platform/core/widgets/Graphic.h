#pragma once
// Base of drawn widgets (Image, RawImage, Text): a colour and whether taps land on it.
#include "platform/core/scene/Color.h"
#include "platform/core/scene/Component.h"

namespace lollan {

class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    virtual void setColor(const Color& c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { setColor(color_.withAlpha(a)); }

    bool raycastTarget = true;
    bool catchesPointer() const override { return raycastTarget; }

protected:
    // Reads "color" and "raycastTarget".
    static const ComponentFields<Graphic>& fields();
    Color color_ = Color::white();
};

}  // namespace lollan

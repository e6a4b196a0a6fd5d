#pragma once
// Image widget: a sprite (or a solid colour when it has none), tinted by its colour.
#include <memory>
#include <string>

#include "platform/core/scene/LayoutInterfaces.h"
#include "platform/core/scene/Vec2.h"
#include "platform/core/widgets/Graphic.h"

namespace lollan {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public ComponentBase<Image, Graphic>, public ILayoutElement {
public:
    // Asset path of the sprite, "" for a plain coloured rectangle.
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial: 0 bottom, 1 right, 2 top, 3 left (where the fill starts).
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float cornerRadius = 0.0f;  // rounded corners, in the node's units
    // The sprite's own size when known (renderer or scene file); -1 unknown.
    Vec2 nativeSize{-1, -1};

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v) { fillAmount_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

    static const ComponentFields<Image>& fields();
    void configure(ComponentSettings& s) override;

    float preferredWidth() const override { return nativeSize.x; }
    float preferredHeight() const override { return nativeSize.y; }

private:
    float fillAmount_ = 1.0f;
};

class RuntimeTexture;

// Image fed from a texture produced at run time (the video player draws into one).
class RawImage : public ComponentBase<RawImage, Graphic> {
public:
    std::string texture;  // texture key, "" = none
    // Drawn instead of `texture` once it holds a picture (VideoPlayer::texture()).
    std::shared_ptr<const RuntimeTexture> runtimeTexture;
    Rect uvRect{0, 0, 1, 1};
    static const ComponentFields<RawImage>& fields();
    void configure(ComponentSettings& s) override;
};

}  // namespace lollan

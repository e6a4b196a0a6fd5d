#pragma once
// Shades the node's Image from one colour to another across its rectangle; the
// Image's own colour (and sprite) is multiplied in. Drawing lives in the backend.
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Color.h"
#include "platform/core/scene/Component.h"

namespace lollan {

class Gradient : public ComponentBase<Gradient> {
public:
    enum class Direction { Vertical, Horizontal };

    Direction direction = Direction::Vertical;
    Color from = Color::white();  // bottom (vertical) or left (horizontal)
    Color to = Color::white();    // top or right

    // Colour at a fraction (0..1) of the rectangle along the direction.
    Color at(float t) const { return Color::lerp(from, to, t < 0 ? 0 : (t > 1 ? 1 : t)); }

    static const ComponentFields<Gradient>& fields() {
        static const ComponentFields<Gradient> list([](auto& f) {
            f.choice("direction", &Gradient::direction,
                     {{"vertical", Direction::Vertical}, {"horizontal", Direction::Horizontal}});
            f.value("from", &Gradient::from);
            f.value("to", &Gradient::to);
        });
        return list;
    }
};

}  // namespace lollan

#pragma once
// Shapes and pieces more than one art set draws with.
#include "Canvas.h"

namespace lollan::sprites {

// A heart centred at c, s wide.
float sdHeart(P p, P c, float s);
// A star of `points` tips between the outer and inner radius, one tip straight up.
float sdStar(P p, P c, float outer, float inner, int points = 5);
// A round badge filling the canvas: soft drop shadow, light rim, `base` body, gloss.
void badge(Canvas& c, Rgba base);

}  // namespace lollan::sprites

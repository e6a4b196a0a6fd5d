#pragma once
// Clips its subtree to its rectangle, for drawing and for taps.
#include "platform/core/scene/Component.h"

namespace lollan {

class RectMask : public ComponentBase<RectMask> {};

}  // namespace lollan

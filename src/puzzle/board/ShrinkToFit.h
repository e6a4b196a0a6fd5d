#pragma once
// Scales its node uniformly by min(1, parent width / own width, parent height / own
// height) whenever its size changes, so a long word list never spills off the board.
#include "platform/core/scene/Component.h"
#include "platform/core/scene/Vec2.h"

namespace lollan {

class ShrinkToFit : public ComponentBase<ShrinkToFit> {
public:
    void update(float dt) override;
    // Applies the rule now.
    void fit();

private:
    Vec2 lastSize_{-1, -1};
    Vec2 lastParentSize_{-1, -1};
};

}  // namespace lollan

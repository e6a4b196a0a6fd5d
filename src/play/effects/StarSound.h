#pragma once
// The sounds of the first, second and third star, for the star animations of the
// layout: their animations send "playStar1Sound", "playStar2Sound" or "playStar3Sound"
// to this component on the same node. None stops another sound.
#include "platform/core/anim/NodeAnimation.h"
#include "platform/core/scene/Component.h"

namespace lollan {

class StarSound : public ComponentBase<StarSound>, public IAnimationEventHandler {
public:
    void playStar1Sound();
    void playStar2Sound();
    void playStar3Sound();

    void onAnimationEvent(const std::string& name) override;
};

}  // namespace lollan

#pragma once
// Binds the Button on its node to one action of the puzzle screen: "hint" (whole word),
// "multiHint", "targetHint" (toggles the cell choice) or "shuffle" (the wheel).
#include <string>

#include "platform/core/scene/Component.h"

namespace lollan {

class PuzzleButton : public ComponentBase<PuzzleButton> {
public:
    enum class Action { Hint, MultiHint, TargetHint, Shuffle };
    Action action = Action::Hint;

    void Run();
    void start() override;
    static const ComponentFields<PuzzleButton>& fields();
};

}  // namespace lollan

#pragma once
// A chance of the game that scripts pin. A script's taps and results must do what the
// script says, so once a script runs the chance never comes until the script's command
// asks for it: "drawn" (as played), "always" or "never".
#include <functional>
#include <string>

#include "platform/core/Automation.h"

namespace lollan {

class ScriptedChance {
public:
    // Whether the chance comes now; `draw` is asked only when nothing pins it.
    bool comes(const std::function<bool()>& draw) const;
    // Adds the command `name`; the first call means a script runs, which pins it off.
    void registerCommand(AutomationRegistry& registry, const std::string& name);

private:
    enum class Mode { Drawn, Always, Never };
    Mode mode_ = Mode::Drawn;
    bool scripted_ = false;
};

}  // namespace lollan

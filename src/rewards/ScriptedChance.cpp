/*
 * Answers a chance from its pinned mode or, in the drawn mode, from the caller's draw.
 */
#include "rewards/ScriptedChance.h"

namespace lollan {

bool ScriptedChance::comes(const std::function<bool()>& draw) const {
    if (mode_ == Mode::Never) return false;
    return mode_ == Mode::Always || draw();
}

void ScriptedChance::registerCommand(AutomationRegistry& registry, const std::string& name) {
    // Only the first registration pins the chance off; a later one keeps the mode already set.
    if (!scripted_) {
        scripted_ = true;
        mode_ = Mode::Never;
    }
    registry.addCommand(name, [this, name](const nlohmann::json& arg, AutomationDriver&) {
        // A non-string argument becomes empty text and ends in the error below.
        const std::string mode = arg.is_string() ? arg.get<std::string>() : std::string();
        if (mode == "drawn") mode_ = Mode::Drawn;
        else if (mode == "always") mode_ = Mode::Always;
        else if (mode == "never") mode_ = Mode::Never;
        else throw AutomationError(name + " needs \"drawn\", \"always\" or \"never\"");
    });
}

}  // namespace lollan

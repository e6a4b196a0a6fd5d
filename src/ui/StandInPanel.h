#pragma once
// A stand-in for a panel whose real screen comes later: only the base's data hand-off,
// registered under the real panel's class name so the shipped scene already has every
// panel in place (hidden, with its theme art). Nothing in the game opens a stand-in;
// the issue that builds the panel replaces its registration with the real class.
#include <string>

#include "platform/core/loader/ComponentRegistry.h"
#include "ui/Ca_BaseUI.h"

namespace lollan {

class StandInPanel : public ComponentBase<StandInPanel, Ca_BaseUI> {};

inline void registerStandInPanel(ComponentRegistry& registry, const std::string& className) {
    registry.add<StandInPanel>(className);
}

}  // namespace lollan

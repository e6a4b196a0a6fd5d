#pragma once
// A stand-in for a panel whose real screen comes later: only the base's data hand-off,
// registered under the real panel's class name so the shipped scene already has every
// panel in place (hidden, with its theme art). The issue that builds the panel replaces
// its registration with the real class.
//
// A stand-in the player can reach says so: its prefab may carry a notice card (the
// scene settings "notice", a Text, and "noticeText") and a close button ("closeBtn")
// that hides it, clears isPausing and, with "backToMenu", brings the main screen back.
#include <string>

#include "platform/core/loader/ComponentRegistry.h"
#include "ui/Ca_BaseUI.h"

namespace lollan {

class Text;

class StandInPanel : public ComponentBase<StandInPanel, Ca_BaseUI> {
public:
    Node* closeBtn = nullptr;
    Text* notice = nullptr;
    std::string noticeText;
    bool backToMenu = false;

    static const ComponentFields<StandInPanel>& fields();
    void onShow() override;
    void start() override;
    void close();
};

inline void registerStandInPanel(ComponentRegistry& registry, const std::string& className) {
    registry.add<StandInPanel>(className);
}

}  // namespace lollan

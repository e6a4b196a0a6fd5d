#pragma once
// A bare panel for tests that need one only to open it by name: the base's data hand-off,
// registered under whatever class name the test's scene gives it.
//
// Its prefab may carry a notice card (the scene settings "notice", a Text, and
// "noticeText") and a close button ("closeBtn") that hides it, clears isPausing and, with
// "backToMenu", brings the main screen back.
#include <string>

#include "platform/core/loader/ComponentRegistry.h"
#include "ui/PanelBase.h"

namespace lollan {

class Text;

class StandInPanel : public ComponentBase<StandInPanel, PanelBase> {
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

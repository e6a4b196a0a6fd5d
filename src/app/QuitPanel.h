#pragma once
// QuitPanel ("Ca_QuitGame"): "Quit the game?" over the main menu, opened by the Back
// key (or Escape) when nothing else is open. Stay closes it; Quit ends the run through
// the app's hook, which makes the same exit writes as closing the window.
#include <functional>

#include "ui/PanelBase.h"

namespace lollan {

class ComponentRegistry;

class QuitPanel : public ComponentBase<QuitPanel, PanelBase> {
public:
    Node* quitBtn = nullptr;
    Node* stayBtn = nullptr;
    // Set by the app; without it (tests) Quit only closes the panel.
    std::function<void()> quitGame;

    // It shows nothing of the record.
    bool showsChange(const SaveChange&) const override { return false; }
    void start() override;
    void stay();
    void quit();

    static const ComponentFields<QuitPanel>& fields();
};

void registerQuitPanel(ComponentRegistry& registry);

}  // namespace lollan

#pragma once
// QuitPanel ("Ca_QuitGame"): the question card asking "Quit the game?" over the main
// menu, opened by the Back key (or Escape) when nothing else is open. Its question is in
// its scene and its answers are named quitBtn and stayBtn there; otherwise it is the card.
// Stay (and Back) closes it; Quit ends the run through the app's hook, which makes the
// same exit writes as closing the window.
#include <functional>

#include "ui/ConfirmPanel.h"

namespace lollan {

class ComponentRegistry;

class QuitPanel : public ComponentBase<QuitPanel, ConfirmPanel> {
public:
    // Set by the app; without it (tests) Quit only closes the panel.
    std::function<void()> quitGame;

    void onShow() override;

    static const ComponentFields<QuitPanel>& fields();
};

void registerQuitPanel(ComponentRegistry& registry);

}  // namespace lollan

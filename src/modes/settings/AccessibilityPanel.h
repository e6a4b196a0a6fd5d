#pragma once
// AccessibilityPanel ("Ca_Accessibility"): the comfort choices, one row each, reached
// from the settings panel. A press on a row's button moves it to its next value, stores
// the choices and shows them at once (a running level under the pause panel included).
// Each row's button is named after its choice ("spellingBtn"...) and shows the value
// in its child "Value".
//
// Script command "access" ({"spelling":"tap","time":"untimed",...}: the members named
// change, the rest stay) and the dump's "access" section (every choice).
#include <array>

#include "platform/core/Automation.h"
#include "ui/PanelBase.h"

namespace lollan {

class AccessibilityPanel : public ComponentBase<AccessibilityPanel, PanelBase>, public IAutomationProvider {
public:
    Node* backBtn = nullptr;
    Node* spellingBtn = nullptr;
    Node* slideBackBtn = nullptr;
    Node* timeBtn = nullptr;
    Node* textSizeBtn = nullptr;
    Node* contrastBtn = nullptr;
    Node* motionBtn = nullptr;
    Node* handBtn = nullptr;
    Node* reachBtn = nullptr;
    Node* praiseBtn = nullptr;
    Node* readAloudBtn = nullptr;

    // A save of the record changes nothing here.
    bool showsChange(const SaveChange&) const override { return false; }
    void onShow() override;
    void start() override;
    static const ComponentFields<AccessibilityPanel>& fields();
    void registerAutomation(AutomationRegistry& registry) override;

    // Stores `options` and shows them; false when the file could not be written.
    bool choose(const AccessOptions& options);
    // The value texts the rows show.
    static std::array<std::string, 10> valueTexts(const AccessOptions& options);

private:
    void refresh();
    std::array<Node*, 10> rows() const;
};

}  // namespace lollan

#pragma once
// BoardReader: with read aloud on, a tap on the board says what it still hides ("4
// words left: 3, 4, 4 and 6 letters"). Also the script dump's "speech" section: the
// phrases the run's voice was asked to say, when it is one that keeps them (NullSpeech).
#include "platform/core/Automation.h"
#include "platform/core/scene/Component.h"

namespace lollan {

class BoardReader : public ComponentBase<BoardReader>, public IAutomationProvider {
public:
    void start() override;
    // Says the phrase for the running level's words not yet found.
    void readBoard();
    static const ComponentFields<BoardReader>& fields();
    void registerAutomation(AutomationRegistry& registry) override;
};

}  // namespace lollan

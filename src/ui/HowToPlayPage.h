#pragma once
// HowToPlayPage ("Ca_HowToPlay"): the rules in six short pictures, opened over the
// settings or the pause panel; its close button hides it and leaves what was under it
// as it was (a paused level stays paused). The texts with amounts (the props, the clock,
// the lives) are written from the rules' tables each time it opens.
#include <string>

#include "ui/PanelBase.h"

namespace lollan {

class HowToPlayPage : public ComponentBase<HowToPlayPage, PanelBase> {
public:
    Node* closeBtn = nullptr;

    bool showsChange(const SaveChange&) const override { return false; }
    void onShow() override;
    static std::string propsText();
    static std::string clockText();
    static std::string livesText();
    static const ComponentFields<HowToPlayPage>& fields();
    void start() override;
};

}  // namespace lollan

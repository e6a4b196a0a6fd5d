#pragma once
// ConsentPanel: the consent a first-time player gives before naming themselves. Accept
// hides it and runs acceptCallBack (the name panel puts the keyboard focus in its
// input); details shows the full policy text (`privacyPolicy`), its back button hides
// it again.
#include <functional>

#include "ui/FreshOnCopy.h"
#include "ui/PanelBase.h"

namespace lollan {

class ConsentPanel : public ComponentBase<ConsentPanel, PanelBase> {
public:
    // A save changes nothing it shows.
    bool showsChange(const SaveChange&) const override { return false; }
    Node* acceptBtn = nullptr;
    Node* detailBtn = nullptr;
    Node* detailBackBtn = nullptr;
    Node* privacyPolicy = nullptr;
    // Belongs to whoever set it: a copy of the panel starts without it.
    FreshOnCopy<std::function<void()>> acceptCallBack;

    static const ComponentFields<ConsentPanel>& fields();
    void start() override;

    void accept();
    void showDetails();
    void hideDetails();
};

}  // namespace lollan

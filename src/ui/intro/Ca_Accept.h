#pragma once
// Ca_Accept: the consent a first-time player gives before naming themselves. Accept
// hides it and runs acceptCallBack (the name panel puts the keyboard focus in its
// input); details shows the full policy text (`privacyPolicy`), its back button hides
// it again.
#include <functional>

#include "ui/Ca_BaseUI.h"

namespace lollan {

class Ca_Accept : public ComponentBase<Ca_Accept, Ca_BaseUI> {
public:
    // A save changes nothing it shows.
    bool showsChange(const SaveChange&) const override { return false; }
    Node* acceptBtn = nullptr;
    Node* detailBtn = nullptr;
    Node* detailBackBtn = nullptr;
    Node* privacyPolicy = nullptr;
    std::function<void()> acceptCallBack;

    Ca_Accept() = default;
    // A copy is configuration only: the callback belongs to whoever set it.
    Ca_Accept(const Ca_Accept& other);

    static const ComponentFields<Ca_Accept>& fields();
    void start() override;

    void accept();
    void showDetails();
    void hideDetails();
};

}  // namespace lollan

#pragma once
// NameEntry: the first run's name entry, and where the player's identity is fixed.
//
// When it starts: a player without a name first sees the consent panel (`accept`),
// whose acceptance puts the keyboard focus in the name input ("LoadingUI/inpName");
// a player with a name moves on at once. The confirm button ("btnStart") takes the
// typed name (at most 20 characters; only spaces is no name), gives the record a
// userID once (the device's identifier, else a random 128-bit id as 32 lower-case hex
// digits, with a toast saying the device had none), saves the record (its first user
// sync) and moves on: this panel hides, the menus open, and the daily sign-in when a
// new day has begun.
#include <string>

#include "ui/PanelBase.h"

namespace lollan {

class ConsentPanel;
class Toast;
class InputField;

class NameEntry : public ComponentBase<NameEntry, PanelBase> {
public:
    Node* btnStart = nullptr;
    InputField* inpName = nullptr;
    Toast* tips = nullptr;
    ConsentPanel* accept = nullptr;

    // A save changes nothing it shows: it keeps only the record's address.
    bool showsChange(const SaveChange&) const override { return false; }
    static const ComponentFields<NameEntry>& fields();
    void start() override;

    // The confirm button.
    void confirm();
    // On to the main screen.
    void nextStep();

    // A fresh random identifier: 32 lower-case hexadecimal digits, no separators.
    std::string randomUserID() const;
};

}  // namespace lollan

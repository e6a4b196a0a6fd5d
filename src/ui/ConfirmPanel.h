#pragma once
// ConfirmPanel: a small card that asks one question with two answers, shared by every
// panel that must ask before it acts ("Leave the level?" Leave / Stay, a prop bought
// for diamonds). One in the scene ("/Canvas/Ca_Confirm"), held as a scene reference:
//     f.component("confirm", &Panel::confirm);
//     confirm->ask({"Leave the level?", "Your life is spent.", "LEAVE", "STAY"}, [this] { leave(); });
//
// ask() fills the card and shows it above the panels under it (it takes every tap).
// The first answer runs `onYes`, the second (or the card's close) `onNo`; either runs
// once and the card closes first, so an action may ask again. Over a running level the
// card holds its clock like any other overlay, until it is answered.
//
// A card that always asks the same question (the quit card over the menu) keeps its
// texts in the scene and is opened by name; it sets its answers when it shows, through
// expect(), and is registered as a configuration of this class.
#include <functional>
#include <string>

#include "ui/FreshOnCopy.h"
#include "ui/PanelBase.h"

namespace lollan {

class Text;

class ConfirmPanel : public ComponentBase<ConfirmPanel, PanelBase> {
public:
    struct Question {
        std::string title;
        std::string message;
        std::string yes;
        std::string no;
    };

    Text* titleTxt = nullptr;
    Text* messageTxt = nullptr;
    Node* yesBtn = nullptr;
    Node* noBtn = nullptr;

    bool showsChange(const SaveChange&) const override { return false; }
    void ask(const Question& question, std::function<void()> onYes, std::function<void()> onNo = {});
    bool asking() const;

    static const ComponentFields<ConfirmPanel>& fields();
    void start() override;

protected:
    // The answers to the question on the card, without filling or showing it.
    void expect(std::function<void()> onYes, std::function<void()> onNo = {});
    bool answerPending() const { return pending_->onYes || pending_->onNo; }

private:
    void answer(bool yes);

    struct Pending {
        std::function<void()> onYes;
        std::function<void()> onNo;
        bool holdsLevel = false;
    };
    // A copy is configuration only: no question pending.
    FreshOnCopy<Pending> pending_;
};

}  // namespace lollan

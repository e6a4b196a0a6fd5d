/*
 * Puts a question on the card, keeps its two callbacks in the pending state, and runs one of them
 * when a button is tapped. The same pending state remembers whether this card paused the level, so
 * that answering resumes only a pause the card itself made.
 */
#include "ui/ConfirmPanel.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/widgets/Text.h"
#include "state/Develop.h"
#include "ui/LabelText.h"

namespace lollan {

const ComponentFields<ConfirmPanel>& ConfirmPanel::fields() {
    static const ComponentFields<ConfirmPanel> list([](auto& f) {
        f.component("titleTxt", &ConfirmPanel::titleTxt);
        f.component("messageTxt", &ConfirmPanel::messageTxt);
        f.node("yesBtn", &ConfirmPanel::yesBtn);
        f.node("noBtn", &ConfirmPanel::noBtn);
    });
    return list;
}

void ConfirmPanel::start() {
    if (yesBtn) Develop::AddEventTrigger(*yesBtn, [this] { answer(true); });
    if (noBtn) Develop::AddEventTrigger(*noBtn, [this] { answer(false); });
}

// Callbacks are stored before the card is shown. Without a node they are kept but nothing appears,
// and answer() ignores taps.
void ConfirmPanel::ask(const Question& question, std::function<void()> onYes, std::function<void()> onNo) {
    if (titleTxt) titleTxt->setText(question.title);
    if (messageTxt) messageTxt->setText(question.message);
    setLabelAt(yesBtn, nodes::label, question.yes);
    setLabelAt(noBtn, nodes::label, question.no);
    expect(std::move(onYes), std::move(onNo));
    if (!node()) return;
    node()->setActive(true);
    // Over a running level the card is an overlay like any other: the clock waits for it.
    BaseInfo& record = sessionOf(*this).baseInfo;
    Node* level = node()->parent() ? node()->parent()->findChild(nodes::level) : nullptr;
    // A level already paused by another panel is left to that panel. If the card is asked again
    // while it holds the level, the hold stays and one answer releases it.
    if (!pending_->holdsLevel && level && level->activeInHierarchy() && !record.isPausing) {
        record.isPausing = true;
        pending_->holdsLevel = true;
    }
}

void ConfirmPanel::expect(std::function<void()> onYes, std::function<void()> onNo) {
    pending_->onYes = std::move(onYes);
    pending_->onNo = std::move(onNo);
}

bool ConfirmPanel::asking() const { return node() && node()->activeSelf(); }

void ConfirmPanel::answer(bool yes) {
    // A second tap after the card has closed ends here, so it cannot run a callback or release a
    // pause.
    if (!asking()) return;
    if (pending_->holdsLevel) {
        pending_->holdsLevel = false;
        sessionOf(*this).baseInfo->isPausing = false;
    }
    hideSelf();
    // Taken before they run: an answer may ask again.
    auto chosen = std::move(yes ? pending_->onYes : pending_->onNo);
    // Both are cleared, the chosen one too, since a moved-from std::function has no specified
    // content.
    pending_->onYes = nullptr;
    pending_->onNo = nullptr;
    if (yes) playClick();
    else playBack();
    if (chosen) chosen();
}

}  // namespace lollan

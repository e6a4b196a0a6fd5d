/*
 * Wires the consent buttons in start() and answers their clicks: accepting hides the panel and
 * runs the callback, while the detail pair toggles privacyPolicy. The buttons and the policy node
 * are optional; a null one is skipped.
 */
#include "ui/intro/ConsentPanel.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "state/Develop.h"

namespace lollan {

const ComponentFields<ConsentPanel>& ConsentPanel::fields() {
    static const ComponentFields<ConsentPanel> list([](auto& f) {
        f.node("acceptBtn", &ConsentPanel::acceptBtn);
        f.node("detailBtn", &ConsentPanel::detailBtn);
        f.node("detailBackBtn", &ConsentPanel::detailBackBtn);
        f.node("privacyPolicy", &ConsentPanel::privacyPolicy);
    });
    return list;
}

void ConsentPanel::start() {
    if (acceptBtn) Develop::AddEventTrigger(*acceptBtn, [this] { accept(); });
    if (detailBtn) Develop::AddEventTrigger(*detailBtn, [this] { showDetails(); });
    if (detailBackBtn) Develop::AddEventTrigger(*detailBackBtn, [this] { hideDetails(); });
}

void ConsentPanel::accept() {
    hideSelf();
    // The inner * reaches the std::function held by FreshOnCopy; the test skips the call when no
    // callback was set, since calling an empty one throws.
    if (*acceptCallBack) (*acceptCallBack)();
    playClick();
}

void ConsentPanel::showDetails() {
    if (privacyPolicy) privacyPolicy->setActive(true);
    playClick();
}

void ConsentPanel::hideDetails() {
    if (privacyPolicy) privacyPolicy->setActive(false);
    playClick();
}

}  // namespace lollan

/*
 * Links three buttons to accept, showDetails and hideDetails when start() runs; a button left null
 * is skipped. Accepting ends in the callback, while the other two switch privacyPolicy on and off.
 */
#include "ui/intro/Ca_Accept.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "state/Develop.h"

namespace lollan {

// Written by hand to leave out acceptCallBack, so a new field must be added here too or copies
// lose its value.
Ca_Accept::Ca_Accept(const Ca_Accept& o)
    : ComponentBase<Ca_Accept, Ca_BaseUI>(o), acceptBtn(o.acceptBtn), detailBtn(o.detailBtn),
      detailBackBtn(o.detailBackBtn), privacyPolicy(o.privacyPolicy) {}

const ComponentFields<Ca_Accept>& Ca_Accept::fields() {
    static const ComponentFields<Ca_Accept> list([](auto& f) {
        f.node("acceptBtn", &Ca_Accept::acceptBtn);
        f.node("detailBtn", &Ca_Accept::detailBtn);
        f.node("detailBackBtn", &Ca_Accept::detailBackBtn);
        f.node("privacyPolicy", &Ca_Accept::privacyPolicy);
    });
    return list;
}

void Ca_Accept::start() {
    if (acceptBtn) Develop::AddEventTrigger(*acceptBtn, [this] { accept(); });
    if (detailBtn) Develop::AddEventTrigger(*detailBtn, [this] { showDetails(); });
    if (detailBackBtn) Develop::AddEventTrigger(*detailBackBtn, [this] { hideDetails(); });
}

void Ca_Accept::accept() {
    // Hidden first, so the callback runs with this panel already closed.
    hideSelf();
    if (acceptCallBack) acceptCallBack();
    playClick();
}

void Ca_Accept::showDetails() {
    if (privacyPolicy) privacyPolicy->setActive(true);
    playClick();
}

void Ca_Accept::hideDetails() {
    if (privacyPolicy) privacyPolicy->setActive(false);
    playClick();
}

}  // namespace lollan

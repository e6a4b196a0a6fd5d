/*
 * Runs a consent panel with three buttons, bound in start() if their nodes were configured.
 * Accepting ends the panel and hands control to its owner through acceptCallBack, while the
 * details pair toggles the policy node and leaves the panel up.
 */
#include "ui/intro/Ca_Accept.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/scene/CloneMap.h"
#include "platform/core/scene/Node.h"
#include "state/Develop.h"

namespace lollan {

// The node pointers still name the original's nodes until remapReferences() runs, and
// acceptCallBack starts empty.
Ca_Accept::Ca_Accept(const Ca_Accept& o)
    : ComponentBase<Ca_Accept, Ca_BaseUI>(o), acceptBtn(o.acceptBtn), detailBtn(o.detailBtn),
      detailBackBtn(o.detailBackBtn), privacyPolicy(o.privacyPolicy) {}

void Ca_Accept::configure(ComponentSettings& s) {
    s.readNode("acceptBtn", acceptBtn);
    s.readNode("detailBtn", detailBtn);
    s.readNode("detailBackBtn", detailBackBtn);
    s.readNode("privacyPolicy", privacyPolicy);
}

void Ca_Accept::remapReferences(const CloneMap& map) {
    map.remap(acceptBtn);
    map.remap(detailBtn);
    map.remap(detailBackBtn);
    map.remap(privacyPolicy);
}

void Ca_Accept::start() {
    if (acceptBtn) Develop::AddEventTrigger(*acceptBtn, [this] { accept(); });
    if (detailBtn) Develop::AddEventTrigger(*detailBtn, [this] { showDetails(); });
    if (detailBackBtn) Develop::AddEventTrigger(*detailBackBtn, [this] { hideDetails(); });
}

// The panel is hidden before the callback, so the owner acts with the consent already out of the
// way. The test matters because calling an empty std::function throws.
void Ca_Accept::accept() {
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

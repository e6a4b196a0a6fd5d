#include "ui/HowToPlayPage.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "state/Develop.h"

namespace lollan {

const ComponentFields<HowToPlayPage>& HowToPlayPage::fields() {
    static const ComponentFields<HowToPlayPage> list([](auto& f) { f.node("closeBtn", &HowToPlayPage::closeBtn); });
    return list;
}

void HowToPlayPage::start() {
    if (!closeBtn) return;
    Develop::AddEventTrigger(*closeBtn, [this] {
        hideSelf();
        playBack();
    });
}

}  // namespace lollan

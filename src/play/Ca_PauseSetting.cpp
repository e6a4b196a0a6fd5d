#include "play/Ca_PauseSetting.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "state/Develop.h"

namespace lollan {

const ComponentFields<Ca_PauseSetting>& Ca_PauseSetting::fields() {
    static const ComponentFields<Ca_PauseSetting> list([](auto& f) { f.node("closeBtn", &Ca_PauseSetting::closeBtn); });
    return list;
}

void Ca_PauseSetting::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    Ca_BaseUI::initEnterData(baseInfo, lvList, freeLvList);
    _baseInfo = &baseInfo;
}

void Ca_PauseSetting::start() {
    if (closeBtn) Develop::AddEventTrigger(*closeBtn, [this] { close(); });
}

void Ca_PauseSetting::close() {
    hideSelf();
    (_baseInfo ? *_baseInfo : sessionOf(*this).baseInfo.get()).isPausing = false;
    playBack();
}

}  // namespace lollan

#include "play/Ca_PauseSetting.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/scene/CloneMap.h"
#include "state/Develop.h"

namespace lollan {

void Ca_PauseSetting::configure(ComponentSettings& s) { s.readNode("closeBtn", closeBtn); }

void Ca_PauseSetting::remapReferences(const CloneMap& map) { map.remap(closeBtn); }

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

/*
 * Sells a new player name for diamonds. pay() checks the two typed names first and the balance
 * second, and only when both pass does it charge, store the name, save and return to the main
 * page. The click sound follows in every case.
 */
#include "modes/settings/Ca_ChangeName.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/scene/CloneMap.h"
#include "platform/core/widgets/InputField.h"
#include "state/Develop.h"
#include "ui/PlayerName.h"
#include "ui/toast/Ca_Tips.h"

namespace lollan {

void Ca_ChangeName::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    Ca_BaseUI::initEnterData(baseInfo, lvList, freeLvList);
    curBaseInfo = &baseInfo;
}

void Ca_ChangeName::configure(ComponentSettings& s) {
    SettingsPage::configure(s);
    s.readComponent("nameTxt", nameTxt);
    s.readComponent("nameTxt2", nameTxt2);
    s.readNode("payBtn", payBtn);
    s.readComponent("tips", tips);
}

// Covers the same four references that configure() reads; a new one has to be added in both
// places.
void Ca_ChangeName::remapReferences(const CloneMap& map) {
    SettingsPage::remapReferences(map);
    map.remap(nameTxt);
    map.remap(nameTxt2);
    map.remap(payBtn);
    map.remap(tips);
}

void Ca_ChangeName::start() {
    SettingsPage::start();
    if (payBtn) Develop::AddEventTrigger(*payBtn, [this] { pay(); });
}

void Ca_ChangeName::pay() {
    // Uses the record handed over on entry, or the session's own if initEnterData() has not run.
    BaseInfo& info = curBaseInfo ? *curBaseInfo : sessionOf(*this).baseInfo.get();
    const std::string first = nameTxt ? nameTxt->text() : std::string();
    const std::string second = nameTxt2 ? nameTxt2->text() : std::string();
    // The names are compared exactly as typed; cleaning is applied only to the one stored.
    if (first != second || isBlankName(first)) {
        Log::info("请输入相同的名字!!!");
        if (tips) tips->showTips("Please enter the same name!", false);
    } else if (info.diamond >= kRenamePrice) {
        info.diamond -= kRenamePrice;
        info.userName = cleanPlayerName(first);
        saveBaseInfo(info);
        returnToMain();
    } else {
        Log::info("钻石不够!!!");
        if (tips) tips->showTips("Diamond shortage!", false);
    }
    playClick();
}

}  // namespace lollan

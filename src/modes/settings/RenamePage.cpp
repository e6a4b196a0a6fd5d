/*
 * Sells a name change: the price label is filled when the page receives its data, and pay() checks
 * the two typed names, then the diamonds, before it changes the record. A successful change goes
 * back to the main settings page through returnToMain(), while a refusal leaves the page open with
 * a toast.
 */
#include "modes/settings/RenamePage.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/widgets/InputField.h"
#include "state/Develop.h"
#include "ui/LabelText.h"
#include "ui/PlayerName.h"
#include "ui/toast/Toast.h"

namespace lollan {

void RenamePage::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    PanelBase::initEnterData(baseInfo, lvList, freeLvList);
    setLabelAt(node(), nodes::renamePrice, rules::renamePriceLabel());
}

const ComponentFields<RenamePage>& RenamePage::fields() {
    static const ComponentFields<RenamePage> list([](auto& f) {
        f.component("nameTxt", &RenamePage::nameTxt);
        f.component("nameTxt2", &RenamePage::nameTxt2);
        f.node("payBtn", &RenamePage::payBtn);
        f.component("tips", &RenamePage::tips);
    });
    return list;
}

void RenamePage::start() {
    SettingsPage::start();
    if (payBtn) Develop::AddEventTrigger(*payBtn, [this] { pay(); });
}

void RenamePage::pay() {
    BaseInfo& info = record();
    const std::string first = nameTxt ? nameTxt->text() : std::string();
    const std::string second = nameTxt2 ? nameTxt2->text() : std::string();
    // The raw texts are compared, before cleanPlayerName() runs, so "Ann" and "ann" are refused.
    // The names are checked first, so a mismatch is reported even when the diamonds are short too.
    if (first != second || isBlankName(first)) {
        logOf(*this).info("请输入相同的名字!!!");
        if (tips) tips->showTips("Please enter the same name!", false);
    } else if (info.diamond >= rules::kRenamePrice) {
        // The exact price is enough: at 100 diamonds, 100 leaves 0, while 99 takes the shortage
        // branch. Both fields change before the one save, so the payment and the name are stored
        // together.
        info.diamond -= rules::kRenamePrice;
        info.userName = cleanPlayerName(first);
        saveBaseInfo(info);
        returnToMain();
    } else {
        logOf(*this).info("钻石不够!!!");
        if (tips) tips->showTips("Diamond shortage!", false);
    }
    playClick();
}

}  // namespace lollan

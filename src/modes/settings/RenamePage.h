#pragma once
// RenamePage: the rename page. The new name typed twice, exactly the same (letter
// case included) and not blank, costs 100 diamonds; the user ID stays.
#include "modes/settings/SettingsPage.h"
#include "rules/RenamePrice.h"

namespace lollan {

class Toast;
class InputField;

class RenamePage : public ComponentBase<RenamePage, SettingsPage> {
public:
    InputField* nameTxt = nullptr;
    InputField* nameTxt2 = nullptr;
    Node* payBtn = nullptr;
    Toast* tips = nullptr;

    void initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) override;
    static const ComponentFields<RenamePage>& fields();
    void start() override;

    // The pay button.
    void pay();
};

}  // namespace lollan

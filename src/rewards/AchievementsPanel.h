#pragma once
// The achievements panel ("Ca_Achievements"): every achievement with its picture, its
// goal, the progress towards it and whether it is earned. Row i of `list` ("a0", ...)
// has an image "icon", texts "title", "goal", "progress", a bar "bar/fill" and a mark
// "done".
#include "ui/PanelBase.h"

namespace lollan {

class Text;

class AchievementsPanel : public ComponentBase<AchievementsPanel, PanelBase> {
public:
    static constexpr float kBarWidth = 300.0f;

    Node* closeBtn = nullptr;
    Node* list = nullptr;
    Text* countTxt = nullptr;

    void initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) override;
    // It shows its own store entries, read again each time it opens.
    bool showsChange(const SaveChange&) const override { return false; }
    void start() override;

    static const ComponentFields<AchievementsPanel>& fields();
};

}  // namespace lollan

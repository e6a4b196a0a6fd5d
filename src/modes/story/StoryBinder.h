#pragma once
// One chapter node of the story map. Locked, it shows the stars the chapter asks for
// and a tap says so; open, it shows one of the chapter's levels (at first the first one
// without stars, else the last) with its stars, arrows to step through the levels, and
// a tap enters the level shown. Child paths: "lock", "lock/needStar", "unlock",
// "unlock/leftBtn", "unlock/rightBtn", "unlock/star/p1".."p3", "num".
#include <functional>
#include <vector>

#include "platform/core/scene/Component.h"
#include "state/BaseStoryModuleInfo.h"

namespace lollan {

class StoryBinder : public ComponentBase<StoryBinder> {
public:
    BaseStoryModuleInfo* info = nullptr;
    // The stars the unlock rule opens this chapter with (what the padlock shows).
    int needStars = 0;
    std::function<void(BaseLvInfo*)> gotoLevel;
    std::function<void(BaseStoryModuleInfo*)> failGotoLevel;
    int curIdx = 0;
    BaseLvInfo* curLvInfo = nullptr;

    void initStart();
    // The first level without stars; the last when all have some; null for none.
    static BaseLvInfo* getCurrentPlayLv(std::vector<BaseLvInfo>& list);
    void updateCurLvUI();
    void setStars(int count);

private:
    Node* part(const char* path) const;
    void step(int by);
};

}  // namespace lollan

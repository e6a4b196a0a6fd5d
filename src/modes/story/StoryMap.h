#pragma once
// The story map of the current land ("Ca_Story1Panel"): one node for each entry of the
// land's chapter list, "Viewport/Content/lv" followed by the entry's group name ("lv1"
// to "lv11", "lvSTORY1", "lvSTORY2", "lvBOSS"), each driven by a StoryBinder, and the
// land's star total. The map is rebuilt each time it shows, and then scrolled to the
// highest node that is open. Entering a level checks the lives first: with none, the
// toast "Not Enough Blood!" and the lives panel. Story level n plays puzzle n up to 6,
// and n + 14 x land from 7 on.
#include <string>
#include <vector>

#include "play/ILevelMap.h"
#include "ui/PanelBase.h"

namespace lollan {

class Toast;
class ScrollView;
class Text;

class StoryMap : public ComponentBase<StoryMap, PanelBase>, public ILevelMap {
public:
    static constexpr int kSharedPuzzles = 6;
    static constexpr int kPuzzlesPerLand = 14;

    Text* totalNum = nullptr;
    Node* tips = nullptr;
    Text* starNum = nullptr;
    Toast* ctips = nullptr;
    Node* backBtn = nullptr;
    std::vector<std::string> lvList{"lv1", "lv2", "lv3",  "lv4",  "lv5",      "lv6",      "lv7",
                                    "lv8", "lv9", "lv10", "lv11", "lvSTORY1", "lvSTORY2", "lvBOSS"};
    // Layout: the map's scroll view, brought to the open node highest up.
    ScrollView* scroll = nullptr;

    // The land picks the chapter list it keeps.
    bool showsChange(const SaveChange& change) const override { return recordChanged(change, {"theme"}); }
    void onShow() override;
    void start() override;

    void initStoryPanel();
    void initGroup(Node& lvBtn, BaseStoryModuleInfo& info);
    void gotoLevel(BaseLvInfo* info) override;
    void showTips(BaseStoryModuleInfo* info);
    Node* mapNode() const override { return node(); }

    // The stars the unlock rule opens `chapter` with (the stored figure for a chapter of
    // no list of this map).
    int starsToOpen(const BaseStoryModuleInfo& chapter) const;
    // The puzzle a story level of target number `target` plays in land `theme`.
    static int puzzleNumber(int target, int theme);

    static const ComponentFields<StoryMap>& fields();

private:
    void scrollToOpenNode();
};

}  // namespace lollan

#pragma once
// The land unlock ("Ca_UnlockLandMovie"), shown when the player leaves the result of a
// land's "BOSS": the land's emblem freed from its padlock, its name and UNLOCKED!. The
// layout's animation sends "endUnlockMovie" at its end; then the panel hides, the mode
// menu and the main menu show with the dialogue box, and the main menu plays the land's
// dialogue if it was never seen (otherwise it hides the box). On the panel's first
// showing of a run, a land whose dialogue was seen skips the animation.
//
// Layout: `emblem`, `rays` and `banner` take the land's pictures ("unlock/land",
// "unlock/rays", "unlock/banner" followed by land + 1), `landName` its name.
#include "platform/core/anim/NodeAnimation.h"
#include "ui/PanelBase.h"

namespace lollan {

class Image;
class Text;

class LandUnlockPanel : public ComponentBase<LandUnlockPanel, PanelBase>, public IAnimationEventHandler {
public:
    Image* emblem = nullptr;
    Image* rays = nullptr;
    Image* banner = nullptr;
    Text* landName = nullptr;

    void initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) override;
    // The land's pictures and name.
    bool showsChange(const SaveChange& change) const override { return recordChanged(change, {"theme"}); }
    void start() override;
    void endUnlockMovie();

    void onAnimationEvent(const std::string& name) override;
    static const ComponentFields<LandUnlockPanel>& fields();
};

}  // namespace lollan

#pragma once
// The overlay played as a level starts: the land's name and "WORD" with the level's
// name, and the start sound. Its animation in the layout sends "startMovie",
// "playReadyGo" and "gameStartMovieEnd" in that order; the last one hides it. The
// level's countdown already runs while it plays, so the overlay lets taps through.
#include "platform/core/anim/NodeAnimation.h"
#include "ui/PanelBase.h"

namespace lollan {

class Text;

class LevelStartOverlay : public ComponentBase<LevelStartOverlay, PanelBase>, public IAnimationEventHandler {
public:
    Text* lvText = nullptr;
    Text* landName = nullptr;

    void initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) override;
    // The land's name.
    bool showsChange(const SaveChange& change) const override { return recordChanged(change, {"theme"}); }
    void onShow() override;

    void startMovie();
    void playReadyGo();
    void gameStartMovieEnd();

    void onAnimationEvent(const std::string& name) override;
    static const ComponentFields<LevelStartOverlay>& fields();

private:
    void setLandName();
};

}  // namespace lollan

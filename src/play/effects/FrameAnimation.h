#pragma once
// Frame-by-frame sprite animations of the role figure. The parent holds the frames that
// all its children share; each child plays them on its own image: its first frame
// picture for half a second, then frames 1 to n-1 of the parent at 0.03 s each, then
// its rest picture, hidden. Frame 0 of the parent is never drawn (the child's first
// frame picture stands in for it). Playing again cancels a run still going; a child
// without a parent has no frames and ends at once.
#include <string>
#include <vector>

#include "platform/core/LifeToken.h"
#include "platform/core/anim/NodeAnimation.h"
#include "platform/core/scene/Component.h"
#include "platform/core/time/Sequencer.h"
#include "ui/FreshOnCopy.h"

namespace lollan {

class Image;
class FrameAnimation;

class FrameParentAnimation : public ComponentBase<FrameParentAnimation> {
public:
    std::vector<std::string> animationSprites;
    std::vector<FrameAnimation*> frameAnimations;
    int idx = 0;

    // Shows the first `words` animations and hides the others.
    void initRole(int words);
    // The puzzle's found-word hook; nothing comes of it.
    void foundWord(int curDestroyWordIdx, int totalIdx);

    static const ComponentFields<FrameParentAnimation>& fields();
};

class FrameAnimation : public ComponentBase<FrameAnimation> {
public:
    static constexpr double kFirstFrameSeconds = 0.5;
    static constexpr double kFrameSeconds = 0.03;

    Image* image = nullptr;  // its own Image when not set
    FrameParentAnimation* killSprites = nullptr;
    std::string commonFrameImage;
    std::string firstFrameImage;

    int AnimationAmount() const;
    void PlayAnimation();
    bool playing() const;

    static const ComponentFields<FrameAnimation>& fields();

private:
    void draw(const std::string& sprite);
    void finish();
    void cancelRun();

    struct Run {
        Sequencer* sequencer = nullptr;  // the scene's; a run left behind stops with life_
        Sequencer::Id id = 0;
    };
    // A copy is configuration only: it has not played.
    FreshOnCopy<Run> run_;
    LifeToken life_;
};

// Plays a role animation when the animation of its own node sends the named event:
// how a praise label's pop brings the role figure in.
class RoleCue : public ComponentBase<RoleCue>, public IAnimationEventHandler {
public:
    std::string event = "PlayAnimation";
    FrameAnimation* target = nullptr;

    void onAnimationEvent(const std::string& name) override;
    static const ComponentFields<RoleCue>& fields();
};

}  // namespace lollan

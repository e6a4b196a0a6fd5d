#pragma once
// RewardMovie: the staged reveal of a reward display (a level result layout, the daily
// gift, the wheel's prize, the reward popup). It sits on the display's node; the scene
// names the parts it reveals, each a node path from that node:
//
//   {"class": "RewardMovie", "show0": "Title", "show1": "Stars", "show2": ["Stars/s1", "Stars/s2", "Stars/s3"],
//    "slider": "Bar", "guang": "Glow", "btn": ["sureBtn", "filmBtn"], "gift": ["gift"]}
//
// startPlay(stars, process, isShowGift, isFreeMode, completeAction) hides every part
// (show0, show1, show2, slider, shine, btn; the gift objects are left as they are)
// and plays, on game time:
//   0 s      show0
//   1 s      show1
//   +0.3 s   the star object of `stars` (show2[stars - 1]), only when show2 is given
//            then shine
//   +1 s     slider, every btn, the gift objects, then completeAction
// Gift objects: on a display named "Rewards1" (the chapter-end layout) they are left
// alone unless isFreeMode, which shows "gift0" of the first and hides its "gift1";
// on every other display each is shown when isShowGift, else hidden.
//
// Bar: process >= 1 gives a target of process x 84 units (504 for a whole chapter). From
// the frame the slider is visible, its child "progress" widens by 4 units a frame up to
// the target (height kept); then the fill locks.
//
// A new startPlay cancels the sequence that runs, so its steps and its completeAction
// never run late. Hiding the display cancels it too.
#include <functional>
#include <vector>

#include "platform/core/LifeToken.h"
#include "platform/core/scene/Component.h"
#include "platform/core/time/Sequencer.h"

namespace lollan {

class RewardMovie : public ComponentBase<RewardMovie> {
public:
    static constexpr int kUnitsPerLevel = 84;
    static constexpr int kFillPerFrame = 4;
    static constexpr double kShow1After = 1.0;
    static constexpr double kStarAfter = 0.3;
    static constexpr double kEndAfter = 1.0;

    Node* show0 = nullptr;
    Node* show1 = nullptr;
    std::vector<Node*> show2;
    Node* slider = nullptr;
    Node* shine = nullptr;
    std::vector<Node*> btn;
    std::vector<Node*> gift;
    int idx = 0;
    bool isLock = false;
    int targetProcess = 0;
    std::function<void()> completeAction;

    RewardMovie() = default;
    // A copy is configuration only: nothing playing.
    RewardMovie(const RewardMovie& other);

    void startPlay(int stars, int process, bool isShowGift, bool isFreeMode, std::function<void()> completeAction);
    // Whether the sequence is still before its end step.
    bool playing() const;
    // Cancels the sequence; what is shown stays shown.
    void stop();

    static const ComponentFields<RewardMovie>& fields();
    void onHide() override { stop(); }
    void update(float dt) override;

private:
    void finish(bool isShowGift, bool isFreeMode);

    Sequencer* sequencer_ = nullptr;  // of the scene the running sequence was started in
    Sequencer::Id running_ = 0;
    LifeToken life_;  // the engine's sequencer outlives its components
};

}  // namespace lollan

/*
 * Reveals a result layout in timed steps, then fills its progress bar. startPlay hides the parts,
 * resets the fill and queues the steps on the context's sequencer; the last step, finish, shows
 * slider, buttons and gifts and hands control to the caller's action. The bar is not part of the
 * sequence: update widens it frame by frame once the slider is active in the hierarchy, until
 * isLock ends the fill.
 */
#include "rewards/RewardMovie.h"

#include <algorithm>

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/scene/SceneContext.h"

namespace lollan {
namespace {

void setActive(Node* n, bool on) {
    if (n) n->setActive(on);
}

}  // namespace

// Only the node references are copied. The running sequence and the pending action stay with the
// source, so a copy cannot cancel or complete the other's playback.
RewardMovie::RewardMovie(const RewardMovie& o)
    : ComponentBase<RewardMovie>(o),
      show0(o.show0),
      show1(o.show1),
      show2(o.show2),
      slider(o.slider),
      shine(o.shine),
      btn(o.btn),
      gift(o.gift) {}

const ComponentFields<RewardMovie>& RewardMovie::fields() {
    static const ComponentFields<RewardMovie> list([](auto& f) {
        f.node("show0", &RewardMovie::show0);
        f.node("show1", &RewardMovie::show1);
        f.node("show2", &RewardMovie::show2);
        f.node("slider", &RewardMovie::slider);
        f.node("guang", &RewardMovie::shine);
        f.node("btn", &RewardMovie::btn);
        f.node("gift", &RewardMovie::gift);
    });
    return list;
}

bool RewardMovie::playing() const { return running_ != 0 && sequencer_ && sequencer_->isRunning(running_); }

void RewardMovie::stop() {
    if (playing()) sequencer_->cancel(running_);
    running_ = 0;
}

void RewardMovie::startPlay(int stars, int process, bool isShowGift, bool isFreeMode, std::function<void()> action) {
    // Must come before the new action is stored, or the old sequence's finish could run it too
    // early.
    stop();
    completeAction = std::move(action);
    setActive(show0, false);
    setActive(show1, false);
    for (Node* n : show2) setActive(n, false);
    setActive(slider, false);
    setActive(shine, false);
    for (Node* n : btn) setActive(n, false);
    // A process below 1 gives target 0: the first update then sets width 0 and locks.
    targetProcess = process >= 1 ? process * kUnitsPerLevel : 0;
    idx = 0;
    isLock = false;

    Sequence seq;
    seq.call(life_.guard([this] { setActive(show0, true); }));
    seq.wait(kShow1After);
    seq.call(life_.guard([this] { setActive(show1, true); }));
    if (!show2.empty()) {
        seq.wait(kStarAfter);
        seq.call(life_.guard([this, stars] {
            // Exactly one entry is shown, not one per star: 3 stars activate show2[2] alone. Zero,
            // or more stars than entries, shows none.
            if (stars >= 1 && stars <= int(show2.size())) setActive(show2[std::size_t(stars - 1)], true);
        }));
    }
    seq.call(life_.guard([this] { setActive(shine, true); }));
    seq.wait(kEndAfter);
    seq.call(life_.guard([this, isShowGift, isFreeMode] { finish(isShowGift, isFreeMode); }));
    sequencer_ = context().sequences;
    running_ = sequencer_->run(std::move(seq));
}

void RewardMovie::finish(bool isShowGift, bool isFreeMode) {
    // Cleared before the action runs, so a startPlay made from it finds nothing to cancel.
    running_ = 0;
    setActive(slider, true);
    for (Node* n : btn) setActive(n, true);
    if (!gift.empty()) {
        // On this node the gift list's first entry is a container whose two children are switched;
        // isShowGift is ignored, and outside free mode the gifts are left as they were.
        if (node() && node()->name() == nodes::freeModeResult) {
            if (isFreeMode && gift.front()) {
                setActive(gift.front()->findChild(nodes::gift0), true);
                setActive(gift.front()->findChild(nodes::gift1), false);
            }
        } else {
            for (Node* n : gift) setActive(n, isShowGift);
        }
    }
    // Taken first: the action may start this display again.
    auto action = std::move(completeAction);
    completeAction = nullptr;
    if (action) action();
}

void RewardMovie::update(float /*dt*/) {
    if (!slider || !slider->activeInHierarchy() || isLock) return;
    idx += kFillPerFrame;
    // The width is capped because idx may step past the target on the last frame.
    if (Node* bar = slider->findChild(nodes::progressBar)) bar->setWidth(float(std::min(idx, targetProcess)));
    if (idx >= targetProcess) isLock = true;
}

}  // namespace lollan

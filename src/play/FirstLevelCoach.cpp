/*
 * Moves a hand along the letters of an answer again and again, to show a new player how to spell.
 * begin() turns the screen points into hand positions and starts the first pass; each pass is a
 * sequence that ends by starting the next, until end() cancels it and hides the coach.
 */
#include "play/FirstLevelCoach.h"

#include "platform/core/anim/TweenRunner.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeRef.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/widgets/Text.h"

namespace lollan {

const ComponentFields<FirstLevelCoach>& FirstLevelCoach::fields() {
    static const ComponentFields<FirstLevelCoach> list([](auto& f) {
        f.node("hand", &FirstLevelCoach::hand);
        f.component("line", &FirstLevelCoach::line);
    });
    return list;
}

Vec2 FirstLevelCoach::toLocal(Vec2 screen) const {
    Vec2 local = screen;
    if (!hand || !hand->parent() || !hand->parent()->screenToLocal(screen, local)) return local;
    // As an anchored position: the hand's anchor need not be its parent's origin (a
    // notch moves it).
    return local - (hand->localPosition() - hand->anchoredPosition());
}

void FirstLevelCoach::begin(const std::vector<Vec2>& path, bool tapSpelling) {
    path_.clear();
    for (Vec2 p : path) path_.push_back(toLocal(p));
    if (line) line->setText(tapSpelling ? kTapLine : kSwipeLine);
    node()->setActive(true);
    traceOnce();
}

void FirstLevelCoach::end() {
    // The sequence goes first so it starts no further move; the moves already started are tweens
    // of their own and are cancelled next.
    if (scene() && context().sequences && trace_) context().sequences->cancel(trace_);
    trace_ = 0;
    if (hand && scene() && context().tweens) context().tweens->cancelAll(*hand);
    node()->setActive(false);
}

// One pass of the hand from the first letter to the last, a rest, then again.
void FirstLevelCoach::traceOnce() {
    if (!hand || path_.empty()) return;
    hand->setAnchoredPosition(path_.front());
    if (!scene() || !context().sequences || !context().tweens) return;
    TweenRunner* tw = context().tweens;
    NodeRef self(node());
    NodeRef h(hand);
    Sequence seq;
    // Each step moves the hand between two neighbours. Four letters make three steps of 0.45 s and
    // a rest of 0.8 s, 2.15 s a pass. A single letter makes no step, and the hand just rests on
    // it.
    for (std::size_t i = 1; i < path_.size(); ++i) {
        const Vec2 from = path_[i - 1];
        const Vec2 to = path_[i];
        seq.call([tw, h, from, to] {
            if (Node* n = h.get()) {
                tw->moveX(*n, from.x, to.x, kStepSeconds);
                tw->moveY(*n, from.y, to.y, kStepSeconds);
            }
        });
        seq.wait(kStepSeconds);
    }
    seq.wait(kRestSeconds).call([this, self] {
        // Checked through the node reference before `this` is used, since the coach may be hidden
        // or destroyed during the rest.
        if (self && self->activeSelf()) traceOnce();
    });
    trace_ = context().sequences->run(std::move(seq));
}

}  // namespace lollan

/*
 * Plays a role figure's frames as one timed sequence on the scene's sequencer. PlayAnimation stops
 * an earlier run, shows the node and queues a draw for each shared frame, and finish ends the run
 * by restoring the rest picture and hiding the node. RoleCue starts this from an animation event,
 * and the parent decides which children are visible.
 */
#include "play/effects/FrameAnimation.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/widgets/Image.h"

namespace lollan {

const ComponentFields<FrameParentAnimation>& FrameParentAnimation::fields() {
    static const ComponentFields<FrameParentAnimation> list([](auto& f) {
        f.value("animationSprites", &FrameParentAnimation::animationSprites);
        f.component("frameAnimations", &FrameParentAnimation::frameAnimations);
        f.value("idx", &FrameParentAnimation::idx);
    });
    return list;
}

// With words = 2 the children at 0 and 1 are shown and the rest hidden; 0 or less hides them all.
// Empty entries are skipped but keep their index.
void FrameParentAnimation::initRole(int words) {
    for (std::size_t i = 0; i < frameAnimations.size(); ++i) {
        if (frameAnimations[i] && frameAnimations[i]->node()) frameAnimations[i]->node()->setActive(int(i) < words);
    }
}

void FrameParentAnimation::foundWord(int /*curDestroyWordIdx*/, int /*totalIdx*/) {}

const ComponentFields<FrameAnimation>& FrameAnimation::fields() {
    static const ComponentFields<FrameAnimation> list([](auto& f) {
        f.component("image", &FrameAnimation::image);
        f.component("killSprites", &FrameAnimation::killSprites);
        f.value("commonFrameImage", &FrameAnimation::commonFrameImage);
        f.value("firstFrameImage", &FrameAnimation::firstFrameImage);
    });
    return list;
}

int FrameAnimation::AnimationAmount() const { return killSprites ? int(killSprites->animationSprites.size()) : 0; }

// An id of 0 means no run, which is why both cancelRun and finish reset it.
bool FrameAnimation::playing() const { return run_->sequencer && run_->id && run_->sequencer->isRunning(run_->id); }

void FrameAnimation::cancelRun() {
    if (run_->sequencer && run_->id) run_->sequencer->cancel(run_->id);
    run_->id = 0;
}

void FrameAnimation::draw(const std::string& sprite) {
    if (image) image->sprite = sprite;
}

void FrameAnimation::finish() {
    run_->id = 0;
    draw(commonFrameImage);
    if (node()) node()->setActive(false);
}

// The old run is cancelled first, before the sequencer pointer is replaced, because its id belongs
// to the sequencer that started it.
void FrameAnimation::PlayAnimation() {
    cancelRun();
    if (!node()) return;
    node()->setActive(true);
    if (!image) image = node()->getComponent<Image>();
    const int amount = AnimationAmount();
    if (amount == 0) {
        finish();
        return;
    }
    draw(firstFrameImage);
    run_->sequencer = node()->scene() ? node()->scene()->context().sequences : nullptr;
    if (!run_->sequencer) {
        finish();  // no frame loop to run on: straight to the rest picture
        return;
    }
    // The frames are taken now: a parent changed mid-run does not tear the sequence.
    const std::vector<std::string> frames = killSprites->animationSprites;
    Sequence seq;
    seq.wait(kFirstFrameSeconds);
    // Starts at 1 because the child's own first picture takes the place of frame 0. Four frames
    // give 0.5 + 3 x 0.03 = 0.59 s before finish; a single frame goes to finish after 0.5 s.
    for (int k = 1; k < amount; ++k) {
        seq.call(life_.guard([this, sprite = frames[std::size_t(k)]] { draw(sprite); })).wait(kFrameSeconds);
    }
    seq.call(life_.guard([this] { finish(); }));
    run_->id = run_->sequencer->run(std::move(seq));
}

const ComponentFields<RoleCue>& RoleCue::fields() {
    static const ComponentFields<RoleCue> list([](auto& f) {
        f.value("event", &RoleCue::event);
        f.component("target", &RoleCue::target);
    });
    return list;
}

// The name must match exactly; other events of the same node's animation pass by without effect.
void RoleCue::onAnimationEvent(const std::string& name) {
    if (name == event && target) target->PlayAnimation();
}

}  // namespace lollan

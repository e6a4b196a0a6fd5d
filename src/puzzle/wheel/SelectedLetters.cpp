/*
 * Shows the letters being selected and plays what follows when the selection ends.
 * SetSelectedLetters stops what an earlier ending still runs, restores the opacity and position it
 * changed, then fits the background to the text. The endings fade the container or the background,
 * shake the container, or send off a copy of the text while the original is hidden. Wrong, already
 * found and extra words first ask ShowCue, which under reduced motion shows a short message
 * instead.
 */
#include "puzzle/wheel/SelectedLetters.h"

#include <algorithm>

#include "platform/core/anim/TweenRunner.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/widgets/CanvasGroup.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "state/Session.h"

namespace lollan {

const ComponentFields<SelectedLetters>& SelectedLetters::fields() {
    static const ComponentFields<SelectedLetters> list([](auto& f) {
        f.node("container", &SelectedLetters::container);
        f.component("backgroundImage", &SelectedLetters::backgroundImage);
        f.component("selectedLettersText", &SelectedLetters::selectedLettersText);
        f.value("backgroundPadding", &SelectedLetters::backgroundPadding);
    });
    return list;
}

CanvasGroup* SelectedLetters::group() const { return container ? container->getComponent<CanvasGroup>() : nullptr; }

// Cancels the stored sequences and the tweens on the container and the background. The text copies
// are not touched here, so an old word can finish leaving while new letters appear.
void SelectedLetters::stopAll() {
    if (!scene()) return;
    auto& ctx = context();
    if (ctx.sequences) {
        for (auto id : sequences_) ctx.sequences->cancel(id);
    }
    sequences_.clear();
    if (ctx.tweens) {
        if (container) ctx.tweens->cancelAll(*container);
        if (backgroundImage) ctx.tweens->cancelAll(*backgroundImage->node());
    }
}

void SelectedLetters::SetSelectedLetters(const std::string& selectedLetters, const Color& packColor) {
    stopAll();
    if (container) {
        // A fade may have left the group transparent, and a shake cut off midway may have left the
        // container up to 10 units off x = 0, so both are reset.
        if (auto* g = group()) g->alpha = 1.0f;
        container->setActive(true);
        container->setAnchoredX(0.0f);
    }
    if (selectedLettersText) {
        selectedLettersText->setAlpha(1.0f);
        selectedLettersText->setText(selectedLetters);
    }
    if (backgroundImage) {
        backgroundImage->setColor(packColor);
        // The pill grows with the word; never narrower than it is tall.
        if (selectedLettersText) {
            Node* bg = backgroundImage->node();
            // The text must be set before it is measured. With a height of 80 and a padding of 36,
            // a text 150 wide gives 222, while one 5 wide would give 77 and is held at 80.
            const float w = std::max(bg->height(), selectedLettersText->preferredWidth() + backgroundPadding * 2.0f);
            bg->setWidth(w);
        }
    }
}

void SelectedLetters::FadeOutContainer() {
    CanvasGroup* g = group();
    if (!g || !scene() || !context().tweens) return;
    context().tweens->groupAlpha(*g, g->alpha, 0.0f, FadeAnimDuration);
}

void SelectedLetters::FadeOutBackground() {
    if (!backgroundImage || !scene() || !context().tweens) return;
    context().tweens->alpha(*backgroundImage, backgroundImage->alpha(), 0.0f, FadeAnimDuration);
}

Node* SelectedLetters::CopyText() {
    if (!selectedLettersText) return nullptr;
    Node* original = selectedLettersText->node();
    Node* parent = original->parent();
    if (!parent) return nullptr;
    // Earlier copies have finished their short flight by now or are cut short.
    for (auto& c : copies_) {
        if (Node* n = c.get()) {
            if (scene() && context().tweens) context().tweens->cancelAll(*n);
            n->destroy();
        }
    }
    copies_.clear();
    // The clone is made before the original is hidden below; SetSelectedLetters makes the original
    // visible again.
    Node* copy = parent->addChild(original->clone());
    copy->setName(original->name() + "_copy");
    if (auto* t = copy->getComponent<Text>()) copy->setWidth(std::max(original->width(), t->preferredWidth()));
    copies_.emplace_back(copy);
    selectedLettersText->setAlpha(0.0f);
    return copy;
}

Node* SelectedLetters::FadeOutCopy() {
    Node* copy = CopyText();
    if (!copy || !context().tweens) return nullptr;
    auto* t = copy->getComponent<Text>();
    // A later CopyText may destroy this copy first, so the completion goes through a NodeRef and
    // not the bare pointer.
    NodeRef ref(copy);
    context().tweens->alpha(*t, 1.0f, 0.0f, FadeAnimDuration)->setEase(Easing::easeOut()).setOnComplete([ref] {
        if (Node* n = ref.get()) n->destroy();
    });
    return copy;
}

void SelectedLetters::FadeUpText() {
    Node* copy = FadeOutCopy();
    if (!copy) return;
    TweenRunner& tw = *context().tweens;
    const float y = copy->anchoredPosition().y;
    tw.moveY(*copy, y, y + 100.0f, FadeAnimDuration)->setEase(Easing::easeOut());
}

void SelectedLetters::FadeTextTo(Node* animateTo) {
    Node* copy = FadeOutCopy();
    if (!copy) return;
    TweenRunner& tw = *context().tweens;
    Vec2 target = copy->anchoredPosition();
    if (animateTo && copy->parent()) {
        // The target's pivot in the copy's parent space, as an anchored position.
        Vec2 local;
        if (copy->parent()->screenToLocal(animateTo->localToScreen({0, 0}), local)) {
            // The distance in local space is added to the anchored position: a copy anchored at
            // (0, 0) with local position (0, 300) and a target at local (200, 500) gives (200,
            // 200). With no target, or when the conversion fails, the copy shrinks where it is.
            target = copy->anchoredPosition() + (local - copy->localPosition());
        }
    }
    const Vec2 from = copy->anchoredPosition();
    tw.moveX(*copy, from.x, target.x, FadeAnimDuration)->setEase(Easing::easeOut());
    tw.moveY(*copy, from.y, target.y, FadeAnimDuration)->setEase(Easing::easeOut());
    tw.scale(*copy, copy->scale().x, 0.2f, FadeAnimDuration)->setEase(Easing::easeOut());
}

void SelectedLetters::Shake() {
    if (!container || !scene() || !context().sequences || !context().tweens) return;
    TweenRunner* tw = context().tweens;
    NodeRef c(container);
    auto moveTo = [tw, c](float x) {
        return [tw, c, x] {
            if (Node* n = c.get()) tw->moveX(*n, n->anchoredPosition().x, x, ShakeAnimDuration);
        };
    };
    Sequence seq;
    // Five steps of 0.05 s, to -10, 10, -10, 10 and back to 0, take 0.25 s before the container
    // fades. The wait is as long as the tween, so one step is due to end as the next begins.
    for (float x : {-ShakeAmount, ShakeAmount, -ShakeAmount, ShakeAmount, 0.0f}) {
        seq.call(moveTo(x)).wait(ShakeAnimDuration);
    }
    seq.call([this, c] {
        if (c) FadeOutContainer();
    });
    sequences_.push_back(context().sequences->run(std::move(seq)));
}

void SelectedLetters::SetCorrect() {
    FadeOutBackground();
    FadeUpText();
}

void SelectedLetters::SetWrong() {
    if (!ShowCue("Not a word")) Shake();
}

void SelectedLetters::SetAlreadyFound() {
    if (!ShowCue("Already found")) FadeOutContainer();
}

void SelectedLetters::SetExtraWord(Node* animateTo) {
    if (ShowCue("Bonus word!")) return;
    FadeOutBackground();
    FadeTextTo(animateTo);
}

// Reduced motion: the display says what happened instead of moving, then goes.
bool SelectedLetters::ShowCue(const std::string& cue) {
    const Session* session = findSession(*this);
    if (!session || !session->access().reduceMotion) return false;
    const Color colour = backgroundImage ? backgroundImage->color() : Color::white();
    SetSelectedLetters(cue, colour);
    // Without sequences the cue stays up until something else changes the display, and true still
    // tells the caller to skip its animation.
    if (!scene() || !context().sequences) return true;
    NodeRef self(node());
    Sequence seq;
    seq.wait(kCueSeconds).call([this, self] {
        if (!self) return;
        if (CanvasGroup* g = group()) g->alpha = 0.0f;
    });
    // Stored after SetSelectedLetters, whose stopAll clears the list. The next selection can then
    // cancel the wait and is not hidden by an old cue.
    sequences_.push_back(context().sequences->run(std::move(seq)));
    return true;
}

}  // namespace lollan

/*
 * Flies pooled coin nodes from source nodes to a target and raises the displayed coin count as
 * each one arrives. AnimateCoins splits the gain over the sources and staggers their starts;
 * AnimateCoin places a coin over its source, tweens it and schedules the count for the moment the
 * flight ends. If the pool, the target or the tween runner is missing, the count is still updated
 * without a flight.
 */
#include "puzzle/screen/CoinController.h"

#include <cmath>
#include <string>

#include "platform/core/anim/TweenRunner.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/time/Sequencer.h"
#include "platform/core/widgets/Text.h"

namespace lollan {
namespace {

// The anchored position that puts `node`'s pivot on a screen point; `node` is a child
// of `parent`.
Vec2 anchoredAt(const Node& node, const Node& parent, Vec2 screen) {
    Vec2 local;
    // When the screen point cannot be mapped into the parent, the node's present position is
    // returned, so nothing moves.
    if (!parent.screenToLocal(screen, local)) return node.anchoredPosition();
    // Adds the distance still to go, so it holds for any anchors: at local x 10 with anchored x 0,
    // a target at local x 50 gives anchored x 40.
    return node.anchoredPosition() + (local - node.localPosition());
}

float worldScale(const Node& n) {
    const Matrix2D m = n.worldMatrix();
    // The determinant is the area factor, so its root is the uniform scale: 2 by 2 gives 4, and
    // then 2. Mirroring makes it negative, hence the absolute value.
    return std::sqrt(std::fabs(m.determinant()));
}

}  // namespace

const ComponentFields<CoinController>& CoinController::fields() {
    static const ComponentFields<CoinController> list([](auto& f) {
        f.component("coinsText", &CoinController::coinsText);
        f.node("animateTo", &CoinController::animateTo);
        f.node("animationContainer", &CoinController::animationContainer);
        f.node("coinPrototype", &CoinController::coinPrototype);
        f.value("animationDuration", &CoinController::animationDuration);
        f.value("delayBetweenCoins", &CoinController::delayBetweenCoins);
    });
    return list;
}

void CoinController::ensurePool() {
    // Tried again on each flight until both nodes are set; once the pool exists this does nothing.
    if (coinPool.initialised() || !coinPrototype || !animationContainer) return;
    coinPool.init(*coinPrototype, 1, *animationContainer);
}

void CoinController::SetCoinsText(int coins) {
    if (coinsText) coinsText->setText(std::to_string(coins));
}

void CoinController::AnimateCoins(int fromCoinAmount, int toCoinAmount, const std::vector<Node*>& fromRects) {
    const int n = int(fromRects.size());
    for (int i = 0; i < n; ++i) {
        // Multiplying before dividing spreads the remainder and makes the last step land on the
        // total: from 100 to 110 over 3 coins gives 103, 106 and 110. The product is 64-bit so
        // that large amounts do not overflow. An empty list never reaches the division.
        const long long step = static_cast<long long>(toCoinAmount - fromCoinAmount) * (i + 1) / n;
        // A null source launches no coin, but its place in the delays and its share of the count
        // remain, so the other coins keep their timing.
        if (fromRects[i]) AnimateCoin(*fromRects[i], float(i) * delayBetweenCoins, fromCoinAmount + int(step));
    }
}

void CoinController::AnimateCoin(Node& source, float startDelay, int setCoinAmountTextTo) {
    Scene* sc = scene() ? scene() : source.scene();
    ensurePool();
    if (!sc) return;
    SceneContext& ctx = sc->context();
    // Runs after the flight, when the controller's node may be gone; self is tested before
    // anything of this is used.
    auto arrive = [this, setCoinAmountTextTo, self = NodeRef(node())] {
        if (!self) return;
        SetCoinsText(setCoinAmountTextTo);
        if (getCoinReward) getCoinReward();
    };
    if (!coinPool.initialised() || !animateTo || !ctx.tweens) {
        // Without the flight the count still arrives on time.
        if (ctx.sequences) ctx.sequences->run(Sequence().wait(startDelay + animationDuration).call(arrive));
        else arrive();
        return;
    }
    Node* coin = coinPool.getObject(*animationContainer);
    TweenRunner& tw = *ctx.tweens;
    // The coin comes from a pool, so tweens left on it must not pull against the new ones.
    tw.cancelAll(*coin);
    // Exactly over the source: its size and scale as seen on screen, its pivot's place.
    coin->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    coin->setPivot({0.5f, 0.5f});
    const float containerScale = worldScale(*animationContainer);
    const float sourceScale = worldScale(source);
    coin->setSize(source.size());
    // The coin inherits the container's scale, so that is divided out: a source at 2 in a
    // container at 0.5 needs 4. A container scaled to zero falls back to 1.
    coin->setScale(containerScale > 0 ? sourceScale / containerScale : 1.0f);
    // Comes after anchors, pivot, size and scale, because anchoredAt measures from where the coin
    // stands with those applied.
    coin->setAnchoredPosition(anchoredAt(*coin, *animationContainer, source.localToScreen({0, 0})));
    const Vec2 from = coin->anchoredPosition();
    // Worked out while the coin still stands at its start; the tweens below change the position
    // this is measured from.
    const Vec2 to = anchoredAt(*coin, *animationContainer, animateTo->localToScreen({0, 0}));
    const Vec2 fromSize = coin->size();
    const Vec2 toSize = animateTo->size();
    auto styled = [&](TweenHandle t) {
        // All five tweens share this delay and the same duration, so they end together. The first
        // frame is shown at once, so a delayed coin already waits over its source.
        t->setDelay(startDelay).setEase(Easing::easeOut()).setShowFirstFrameAtOnce(true);
        return t;
    };
    NodeRef ref(coin);
    // Only this tween returns the coin, so it goes back to the pool once per flight.
    styled(tw.moveX(*coin, from.x, to.x, animationDuration))->setOnComplete([this, ref] {
        if (Node* c = ref.get()) coinPool.returnObject(*c);
    });
    styled(tw.moveY(*coin, from.y, to.y, animationDuration));
    // Ends at scale 1 while width and height end at the target's own size.
    styled(tw.scale(*coin, coin->scale().x, 1.0f, animationDuration));
    styled(tw.width(*coin, fromSize.x, toSize.x, animationDuration));
    styled(tw.height(*coin, fromSize.y, toSize.y, animationDuration));
    // The count follows its own timer of delay plus duration instead of the tween's completion, so
    // it does not depend on the coin finishing its flight.
    if (ctx.sequences) ctx.sequences->run(Sequence().wait(startDelay + animationDuration).call(arrive));
    else arrive();
}

}  // namespace lollan

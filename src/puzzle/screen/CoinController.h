#pragma once
// The puzzle coin counter: shows the balance and flies coins from revealed board cells
// to its icon, the number climbing one step per arriving coin.
#include <functional>
#include <vector>

#include "platform/core/scene/Component.h"
#include "platform/core/scene/NotCopied.h"
#include "platform/core/scene/ObjectPool.h"

namespace lollan {

class Text;

class CoinController : public ComponentBase<CoinController> {
public:
    Text* coinsText = nullptr;
    Node* animateTo = nullptr;
    Node* animationContainer = nullptr;
    Node* coinPrototype = nullptr;
    float animationDuration = 0.5f;
    float delayBetweenCoins = 0.1f;
    // Neither the owner's callback nor the pool's coins go to a copy.
    NotCopied<std::function<void()>> getCoinReward;
    NotCopied<ObjectPool> coinPool;

    void SetCoinsText(int coins);
    void AnimateCoins(int fromCoinAmount, int toCoinAmount, const std::vector<Node*>& fromRects);
    void AnimateCoin(Node& coinRectTransform, float startDelay, int setCoinAmountTextTo);

    void start() override { ensurePool(); }
    static const ComponentFields<CoinController>& fields();

private:
    void ensurePool();
};

}  // namespace lollan

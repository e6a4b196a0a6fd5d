/*
 * Owns the scene and the services that run on game time, and drives them one frame at a time.
 * Within a frame the services call back inside one scene traversal; then the scene updates, the
 * input's per-frame state is cleared and the frame listeners run. Going to the background stops
 * game time but not the frames.
 */
#include "platform/core/Engine.h"

namespace lollan {

Engine::Engine(Vec2 screenSize) : scene_(screenSize), input_(scene_) {
    // The context keeps pointers to this engine's own members, so the engine must stay at one
    // address.
    SceneContext& ctx = scene_.context();
    ctx.timers = &timers_;
    ctx.sequences = &sequences_;
    ctx.tweens = &tweens_;
    ctx.dispatcher = &dispatcher_;
    ctx.input = &input_;
}

// Every field is copied, so one left null clears what an earlier call set.
void Engine::setServices(const Services& s) {
    SceneContext& ctx = scene_.context();
    ctx.clock = s.clock;
    ctx.random = s.random;
    ctx.prefs = s.prefs;
    ctx.saves = s.saves;
    ctx.loader = s.loader;
    ctx.textMeasurer = s.textMeasurer;
    ctx.sprites = s.sprites;
}

void Engine::step(double dt) {
    if (dt < 0.0) dt = 0.0;
    // Time in the background is not the player's: game time stands still, while the
    // frame's real length still reaches the listeners (the local clock, the network).
    const double gameDt = background_ ? 0.0 : dt;
    clock_.advance(gameDt);
    scene_.traverse([&] {
        dispatcher_.update();
        timers_.update(gameDt);
        sequences_.update(gameDt);
        tweens_.update(static_cast<float>(gameDt));
    });
    scene_.update(static_cast<float>(gameDt));
    input_.endFrame();
    for (auto& listener : frameListeners_) listener(dt);
}

void Engine::addFrameListener(std::function<void(double)> listener) { frameListeners_.push_back(std::move(listener)); }

void Engine::replaceRoots(std::vector<std::unique_ptr<Node>> roots) {
    scene_.traverse([&] {
        for (Node* old : scene_.roots()) old->setActive(false);
        for (Node* old : scene_.roots()) old->destroy();
        for (auto& r : roots) scene_.addRoot(std::move(r));
    });
}

void Engine::setBackground(bool background) {
    if (background == background_) return;
    // Set before the notices, so a handler that asks inBackground() gets the new state.
    background_ = background;
    scene_.traverse([&] {
        // Handlers are collected before the first is called, since a handler may change the tree.
        std::vector<IApplicationPauseHandler*> handlers;
        for (Node* root : scene_.roots()) {
            if (!root->activeInHierarchy()) continue;
            for (auto* h : root->getComponentsInChildren<IApplicationPauseHandler>()) handlers.push_back(h);
        }
        for (auto* h : handlers) {
            auto* c = dynamic_cast<Component*>(h);
            // Asked again here because an earlier handler may have switched this one off.
            if (c && !c->isActiveAndEnabled()) continue;
            h->onApplicationPause(background);
        }
    });
    for (auto& listener : backgroundListeners_) listener(background);
}

void Engine::addBackgroundListener(std::function<void(bool)> listener) {
    backgroundListeners_.push_back(std::move(listener));
}

}  // namespace lollan

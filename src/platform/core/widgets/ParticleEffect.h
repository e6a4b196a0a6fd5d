#pragma once
// A simple particle emitter: particles start at the node's pivot, fly out at random
// angles within `spread` degrees around `direction`, and fade over their lifetime.
// Its state is what a renderer draws; the simulation runs in update().
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/scene/Color.h"
#include "platform/core/scene/Component.h"
#include "platform/core/scene/Vec2.h"

namespace lollan {

struct Particle {
    Vec2 position;  // node-local
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 10;
    Color color;
};

class ParticleEffect : public ComponentBase<ParticleEffect> {
public:
    float duration = 1.0f;  // seconds of emission per play
    bool loop = false;
    bool playOnShow = true;
    float emissionRate = 20;  // particles per second
    int burst = 0;            // particles emitted at once when play starts
    int maxParticles = 100;
    float startLifetime = 1.0f;
    float startSpeed = 100.0f;
    float startSize = 10.0f;
    Color startColor = Color::white();
    float direction = 90.0f;  // degrees, 90 = up
    float spread = 360.0f;
    float gravity = 0.0f;  // units per second squared, downwards
    std::string sprite;
    std::uint32_t seed = 1;

    void play();
    // Stops emitting; live particles finish unless `clear`.
    void stop(bool clear = false);
    bool isPlaying() const { return playing_; }
    // Emitting or particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    void onShow() override;
    void onHide() override { stop(true); }
    void update(float dt) override;
    static const ComponentFields<ParticleEffect>& fields();
    void configure(ComponentSettings& s) override;

private:
    float nextRandom();
    void emit();
    bool playing_ = false;
    float time_ = 0;
    float emitCarry_ = 0;
    std::uint32_t state_ = 1;
    std::vector<Particle> particles_;
};

}  // namespace lollan

/*
 * Runs a small particle simulation on one list of live particles. play() resets the clock, the
 * emission remainder and the random stream, then fires the burst; update() moves and removes old
 * particles before it adds new ones. Every new particle passes through emit(), which enforces the
 * limit.
 */
#include "platform/core/widgets/ParticleEffect.h"

#include <cmath>

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"

namespace lollan {

float ParticleEffect::nextRandom() {
    // xorshift32: the emitter's own stream, reproducible from `seed`.
    state_ ^= state_ << 13;
    // The low 24 bits fit a float exactly, so the result is at least 0 and always below 1.
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void ParticleEffect::play() {
    // Particles from an earlier play stay alive and count against maxParticles during the burst.
    playing_ = true;
    time_ = 0;
    emitCarry_ = 0;
    // Xorshift can never leave zero, so a seed of 0 is replaced by 1.
    state_ = seed ? seed : 1;
    for (int i = 0; i < burst; ++i) emit();
}

void ParticleEffect::stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleEffect::onShow() {
    if (playOnShow) play();
}

void ParticleEffect::emit() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // With direction 90 and spread 360, a random 0.25 gives 90 - 90 = 0 degrees. A full list
    // returns before this, so it uses up no random number.
    const float angle = (direction + (nextRandom() - 0.5f) * spread) * 3.14159265f / 180.0f;
    Particle p;
    p.velocity = {std::cos(angle) * startSpeed, std::sin(angle) * startSpeed};
    p.lifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleEffect::update(float dt) {
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        // Computed afresh from startColor, so the fade does not compound: at a quarter of its life
        // a particle has 75% of the starting alpha.
        p.color.a = startColor.a * std::max(0.0f, 1.0f - p.age / p.lifetime);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Comes after the movement above, so live particles finish once emission has stopped.
    if (!playing_) return;
    time_ += dt;
    emitCarry_ += emissionRate * dt;
    // The fraction carries over: a rate of 20 and a dt of 0.125 give 2.5, so two particles now and
    // 0.5 kept. The carry also drops when the list is full, so no backlog builds up.
    while (emitCarry_ >= 1.0f) {
        emit();
        emitCarry_ -= 1.0f;
    }
    if (time_ >= duration) {
        if (loop) {
            // Subtracting keeps the overshoot, so 1.1 of a 1 second duration continues at 0.1.
            time_ -= duration;
        } else {
            playing_ = false;
        }
    }
}

const ComponentFields<ParticleEffect>& ParticleEffect::fields() {
    static const ComponentFields<ParticleEffect> list([](auto& f) {
        f.value("duration", &ParticleEffect::duration);
        f.value("loop", &ParticleEffect::loop);
        f.value("playOnShow", &ParticleEffect::playOnShow);
        f.value("emissionRate", &ParticleEffect::emissionRate);
        f.value("burst", &ParticleEffect::burst);
        f.value("maxParticles", &ParticleEffect::maxParticles);
        f.value("startLifetime", &ParticleEffect::startLifetime);
        f.value("startSpeed", &ParticleEffect::startSpeed);
        f.value("startSize", &ParticleEffect::startSize);
        f.value("startColor", &ParticleEffect::startColor);
        f.value("direction", &ParticleEffect::direction);
        f.value("spread", &ParticleEffect::spread);
        f.value("gravity", &ParticleEffect::gravity);
        f.value("sprite", &ParticleEffect::sprite);
    });
    return list;
}

void ParticleEffect::configure(ComponentSettings& s) {
    ComponentBase::configure(s);
    int sd = static_cast<int>(seed);
    if (s.read("seed", sd)) seed = static_cast<std::uint32_t>(sd);
    // update() divides by the lifetime, hence the check.
    if (startLifetime <= 0) s.fail("startLifetime", "must be positive");
}

}  // namespace lollan

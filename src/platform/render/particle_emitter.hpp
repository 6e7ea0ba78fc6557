// A simple particle emitter: particles leave the object's origin at `rate`
// per second in a cone around `direction`, move at `speed` under `gravity`,
// grow from size to endSize and fade from startColor to endColor over their
// lifetime. Simulated on game time after the per-frame calls, drawn in tree
// order with the object. Positions, speeds and sizes are in the object's
// local units (design pixels under a canvas) unless worldSpace is set, when
// particles stay where they were emitted as the object moves.
//
// stop() stops emitting; particles already out live their lives.
#pragma once

#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"
#include "platform/render/painter.hpp"
#include "platform/render/resource_codecs.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class ParticleEmitter : public Component, public Drawable {
public:
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;   // seconds of emission when not looping
    float rate = 10;      // particles per second
    float lifetime = 1;   // seconds
    float speed = 1;      // units per second
    float direction = 90; // degrees, 90 = up
    float spread = 30;    // width of the cone, degrees
    float emitRadius = 0; // particles start anywhere in this disc
    Vec2 gravity{};
    float size = 0.1f;
    float endSize = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    std::shared_ptr<Sprite> sprite; // null: square dots
    int maxParticles = 500;
    bool worldSpace = false;
    int seed = 1; // the same seed draws the same particles

    struct Particle {
        Vec2 position, velocity;
        float age = 0, life = 1;
    };

    void play();
    void stop();
    void clear();
    void emit(int count);
    bool isEmitting() const { return emitting_; }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }

    // One step of the simulation; the engine calls it each frame.
    void simulate(float dt);

    void awake() override;
    void paint(Painter& painter) const override;

    static void describe(ClassBuilder<ParticleEmitter>& c);

private:
    float random01();
    void spawn();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float elapsed_ = 0, owed_ = 0;
    std::uint32_t rng_ = 0;
};

} // namespace platform

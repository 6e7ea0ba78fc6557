/*
 * Runs a small particle system and draws it as one batch of quads. play() and emit() seed the
 * generator if its state is still zero, and spawn() then draws three random numbers per particle.
 * Each simulate() step moves and ages the living particles, removes the expired ones and only then
 * emits, so a new particle first moves in the step after its birth. paint() reads the same
 * particle list without changing it and works out size and colour from each particle's age.
 */
#include "platform/render/particle_emitter.hpp"

#include "platform/core/scene_object.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Color mix(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

} // namespace

void ParticleEmitter::describe(ClassBuilder<ParticleEmitter>& c) {
    c.field("playOnAwake", &ParticleEmitter::playOnAwake)
        .field("looping", &ParticleEmitter::looping)
        .field("duration", &ParticleEmitter::duration, bounds::kSeconds)
        .field("rate", &ParticleEmitter::rate, bounds::kRate)
        .field("lifetime", &ParticleEmitter::lifetime, bounds::kSeconds)
        .field("speed", &ParticleEmitter::speed, bounds::kSpeed)
        .field("direction", &ParticleEmitter::direction, bounds::kAngle)
        .field("spread", &ParticleEmitter::spread, bounds::kAngle)
        .field("emitRadius", &ParticleEmitter::emitRadius, bounds::kDistance)
        .field("gravity", &ParticleEmitter::gravity, bounds::kSpeed)
        .field("size", &ParticleEmitter::size, bounds::kDistance)
        .field("endSize", &ParticleEmitter::endSize, bounds::kDistance)
        .field("startColor", &ParticleEmitter::startColor)
        .field("endColor", &ParticleEmitter::endColor)
        .field("sprite", &ParticleEmitter::sprite)
        .field("maxParticles", &ParticleEmitter::maxParticles, bounds::kCount)
        .field("worldSpace", &ParticleEmitter::worldSpace)
        .field("seed", &ParticleEmitter::seed)
        .op("Play", &ParticleEmitter::play)
        .op("Stop", &ParticleEmitter::stop)
        .op("Clear", &ParticleEmitter::clear)
        .op("Emit", &ParticleEmitter::emit);
    c.shown("emitting", [](const ParticleEmitter& e) { return e.isEmitting(); });
    c.shown("particleCount", [](const ParticleEmitter& e) { return e.particleCount(); });
}

void ParticleEmitter::awake() {
    if (playOnAwake) play();
}

void ParticleEmitter::play() {
    // Seeds only while the state is zero, so a later play() carries on the random sequence instead
    // of repeating it. Adding 1 keeps seed 0 from giving state 0, where xorshift would stay for
    // good.
    if (rng_ == 0) rng_ = static_cast<std::uint32_t>(seed) * 2654435761u + 1u;
    emitting_ = true;
    elapsed_ = 0;
    owed_ = 0;
}

void ParticleEmitter::stop() {
    emitting_ = false;
}

void ParticleEmitter::clear() {
    particles_.clear();
}

// Works while stopped too: these particles do not touch the emission clock or what is owed. A
// count of zero or less does nothing.
void ParticleEmitter::emit(int count) {
    if (rng_ == 0) rng_ = static_cast<std::uint32_t>(seed) * 2654435761u + 1u;
    for (int i = 0; i < count; ++i)
        spawn();
}

float ParticleEmitter::random01() {
    // xorshift32: small, and the same on every platform.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEmitter::spawn() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    // The floor keeps life above zero, as paint() divides by it.
    p.life = std::max(lifetime, 1e-3f);
    // With direction 90 and spread 30 the angle runs from 75 up to just under 105.
    float angle = direction + (random01() - 0.5f) * spread;
    // The square root spreads particles evenly over the disc's area; without it half of them would
    // land within half the radius, a quarter of the area.
    float r = emitRadius * std::sqrt(random01()), ra = random01() * 360;
    Vec2 offset{r * std::cos(ra * kDegToRad), r * std::sin(ra * kDegToRad)};
    // Position and rotation are fixed at birth here, because paint() uses world-space corners as
    // they are.
    if (worldSpace) {
        const SceneObject& o = object();
        angle += o.rotation();
        p.position = o.position().xy() + offset;
    } else {
        p.position = offset;
    }
    p.velocity = Vec2{std::cos(angle * kDegToRad), std::sin(angle * kDegToRad)} * speed;
    particles_.push_back(p);
}

void ParticleEmitter::simulate(float dt) {
    if (dt < 0) dt = 0;
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position: from rest, gravity -10 and dt 0.1 give velocity -1 and
        // a move of -0.1 in the same step.
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    // Removing the dead first lets their places count as room below.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!emitting_) return;
    elapsed_ += dt;
    // Code may still set any rate: never owe more than the pool can take, so
    // the count stays exact (a float past 2^24 no longer drops by one).
    const auto cap = static_cast<std::size_t>(std::max(maxParticles, 0));
    const float room = static_cast<float>(cap - std::min(cap, particles_.size()));
    // Fractions carry over: rate 10 and dt 0.25 owe 2.5, so two spawn and 0.5 waits. With a full
    // pool at most 1 is owed, and spawn() refuses it, so no backlog bursts out later.
    if (dt > 0 && rate > 0) owed_ = std::min(owed_ + rate * dt, room + 1);
    for (; owed_ >= 1; owed_ -= 1)
        spawn();
    // Checked after spawning, so the step that reaches the duration still emits.
    if (!looping && elapsed_ >= duration) emitting_ = false;
}

void ParticleEmitter::paint(Painter& painter) const {
    if (particles_.empty()) return;
    LocalToWorld toWorld(object());
    const Texture* tex = sprite ? sprite->texture().get() : nullptr;
    Rect uv = sprite ? sprite->uvRect() : Rect{0, 0, 1, 1};
    std::vector<PaintVertex> verts;
    std::vector<int> idx;
    verts.reserve(particles_.size() * 4);
    idx.reserve(particles_.size() * 6);
    for (auto& p : particles_) {
        float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        Color c = mix(startColor, endColor, t);
        if (c.a <= 0) continue;
        float h = lerp(size, endSize, t) / 2;
        Vec2 corners[4] = {{p.position.x - h, p.position.y - h},
                           {p.position.x + h, p.position.y - h},
                           {p.position.x + h, p.position.y + h},
                           {p.position.x - h, p.position.y + h}};
        // The first two corners have the lower y and take the bottom edge of the texture, whose
        // rows run down.
        Vec2 uvs[4] = {{uv.x, uv.y + uv.h}, {uv.x + uv.w, uv.y + uv.h}, {uv.x + uv.w, uv.y}, {uv.x, uv.y}};
        // Taken from the vertices so far, not the particle's index, since fully faded particles
        // are skipped. The second quad drawn has base 4 and indices 4, 5, 6 and 4, 6, 7.
        int base = static_cast<int>(verts.size());
        for (int i = 0; i < 4; ++i)
            verts.push_back({worldSpace ? corners[i] : toWorld(corners[i]), uvs[i], c});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!idx.empty()) painter.triangles(tex, verts, idx);
}

} // namespace platform

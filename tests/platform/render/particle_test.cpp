// The particle emitter on game time: emission at its rate, stop() letting
// the particles out live on, a one-shot emitter, and repeatable draws.
#include "platform/render/particle_emitter.hpp"
#include "platform/view/screen.hpp"
#include "render_test_support.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace render_test;

namespace {

// Emitters are run through the engine in fixed frames of a sixtieth of a second, and the living
// particles are then counted against rate times time. The counts allow one particle either way, as
// emission need not fall exactly on a frame. The last test draws a single particle and looks at
// pixels instead.
constexpr float kFrame = 1.0f / 60;

void run(Engine& e, float seconds) {
    // The small margin absorbs rounding in the summed time: half a second is 30 steps, and a sum
    // just short of 0.5 would otherwise add a 31st.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame)
        e.step(kFrame);
}

} // namespace

class Particles : public ::testing::Test {
protected:
    ParticleEmitter& emitter(float rate, float lifetime) {
        SceneObject* o = scene.engine.addRoot(std::make_unique<SceneObject>("Steam"));
        auto& p = o->add<ParticleEmitter>();
        p.rate = rate;
        p.lifetime = lifetime;
        return p;
    }
    // Declared before the scene, which is built from its path; members are destroyed in reverse,
    // so the directory object outlives the scene.
    TempDir art;
    Scene scene{art.path()};
};

TEST_F(Particles, EmitsAtItsRateAndStopLetsTheRestLiveOut) {
    auto& p = emitter(20, 1);
    EXPECT_TRUE(p.isEmitting()) << "plays on awake";
    run(scene.engine, 0.5f);
    EXPECT_NEAR(static_cast<double>(p.particleCount()), 10, 1);
    run(scene.engine, 1.0f);
    // By 1.5 seconds about 30 have been emitted, but those older than the one-second lifetime are
    // gone, leaving 20 x 1.
    EXPECT_NEAR(static_cast<double>(p.particleCount()), 20, 1) << "a second's worth alive at once";

    p.stop();
    EXPECT_FALSE(p.isEmitting());
    std::size_t before = p.particleCount();
    run(scene.engine, 0.5f);
    EXPECT_GT(p.particleCount(), 0u);
    EXPECT_LT(p.particleCount(), before);
    // With the 0.5 seconds already run this makes 1.1 since stop(), longer than the lifetime of
    // the last particle emitted.
    run(scene.engine, 0.6f);
    EXPECT_EQ(p.particleCount(), 0u);
}

TEST_F(Particles, OneShotEmitterStopsAfterItsDuration) {
    auto& p = emitter(10, 5);
    p.looping = false;
    p.duration = 1;
    run(scene.engine, 2);
    EXPECT_FALSE(p.isEmitting());
    // The lifetime of 5 outlasts the 2 seconds run, so all of the 10 x 1 emitted still count.
    EXPECT_NEAR(static_cast<double>(p.particleCount()), 10, 1);
}

TEST_F(Particles, MoveOnGameTimeAndRepeatWithTheSeed) {
    auto& a = emitter(30, 2);
    auto& b = emitter(30, 2);
    a.speed = b.speed = 100;
    scene.engine.time().setTimeScale(0);
    run(scene.engine, 0.5f);
    EXPECT_EQ(a.particleCount(), 0u) << "paused game time emits nothing";
    scene.engine.time().setTimeScale(1);
    run(scene.engine, 0.5f);
    ASSERT_EQ(a.particleCount(), b.particleCount());
    ASSERT_GT(a.particleCount(), 0u);
    for (std::size_t i = 0; i < a.particleCount(); ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        EXPECT_GE(a.particles()[i].position.y, 0) << "a cone around straight up";
    }
    EXPECT_GT(a.particles().front().position.y, 10) << "the oldest has travelled";
}

TEST_F(Particles, AreDrawnWithTheirObject) {
    SceneObject* o = scene.ui("Sparks", {10, 10});
    auto& p = o->add<ParticleEmitter>();
    p.size = 100; // design pixels under the canvas: 25 screen pixels
    p.endSize = 100;
    p.speed = 0;
    p.startColor = p.endColor = {1, 1, 0, 1};
    // Stopped so that the one particle emitted by hand is all there is to draw.
    p.stop();
    p.emit(1);
    PixelImage f = scene.frame();
    EXPECT_TRUE(near(at(f, Scene::kWidth / 2, Scene::kHeight / 2), {255, 255, 0, 255}));
    // A 25 pixel square reaches 12.5 from its centre, so 20 to the side is background.
    EXPECT_TRUE(near(at(f, Scene::kWidth / 2 + 20, Scene::kHeight / 2), {0, 0, 0, 255}));
}

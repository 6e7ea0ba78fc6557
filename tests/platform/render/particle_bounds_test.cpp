// Emitter numbers from data stay within their documented spans, and a rate
// set by code that no data would pass still cannot hang a frame.
#include "platform/core/class_info.hpp"
#include "platform/render/particle_emitter.hpp"
#include "render_test_support.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace platform;
using namespace render_test;

namespace {

// Bad numbers are put through the emitter's registered field info, and the field's value taken
// before and after shows that a refused read changed nothing. The second test goes round that path
// and sets the rate member directly, so the emitter's own step has to keep infinite, huge and
// not-a-number rates within the pool.
struct BadNumber {
    const char* field;
    Value value;
};

} // namespace

TEST(ParticleBounds, NumbersOutsideTheirSpanAreRefusedAndLeaveTheFieldAlone) {
    TempDir art;
    Scene scene{art.path()};
    const ClassInfo* info = ClassRegistry::global().find("ParticleEmitter");
    ASSERT_NE(info, nullptr);
    const BadNumber cases[] = {
        {"rate", 1e30},         {"rate", -1},           {"rate", 1e300},        {"duration", 1e9},
        {"lifetime", -2},       {"speed", 1e12},        {"direction", 1e20},    {"spread", -1e20},
        {"emitRadius", -1},     {"size", 1e7},          {"endSize", -0.5},      {"maxParticles", 100000000},
        {"gravity", Value::array({0, -1e30})},
    };
    for (const auto& c : cases) {
        ParticleEmitter e;
        LoadContext ctx(&scene.engine, "scenes/Steam.json");
        const FieldInfo* f = info->field(c.field);
        ASSERT_NE(f, nullptr) << c.field;
        // Here write() takes the member out as a Value and read() sets the member from one, so
        // this holds the default that the refused read must leave in place.
        Value before = f->write(e);
        EXPECT_THROW(f->read(e, c.value, ctx), FieldError) << c.field << " = " << c.value.dump();
        EXPECT_EQ(f->write(e), before) << c.field;
    }
    ParticleEmitter e;
    LoadContext ctx(&scene.engine, "scenes/Steam.json");
    info->field("rate")->read(e, 10000, ctx);
    EXPECT_EQ(e.rate, 10000) << "the top of the span is allowed";
}

TEST(ParticleBounds, AnEndlessRateFillsThePoolInOneStepInsteadOfHanging) {
    TempDir art;
    Scene scene{art.path()};
    SceneObject* o = scene.engine.addRoot(std::make_unique<SceneObject>("Steam"));
    auto& p = o->add<ParticleEmitter>();
    p.maxParticles = 50;
    for (float rate : {std::numeric_limits<float>::infinity(), 1e30f, std::numeric_limits<float>::quiet_NaN()}) {
        p.clear();
        p.rate = rate;
        p.play();
        p.simulate(1.0f / 60);
        p.simulate(0);
        // Only the upper limit is checked for all three rates, since a NaN rate may emit nothing;
        // the infinite rate alone must fill the pool, below.
        EXPECT_LE(p.particleCount(), 50u) << rate;
    }
    p.clear();
    p.rate = std::numeric_limits<float>::infinity();
    p.simulate(1.0f / 60);
    EXPECT_EQ(p.particleCount(), 50u);
}

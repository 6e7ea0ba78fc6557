// The engine's walks over its live lists call game code, and that code may
// grow the lists (a first activation adds components, a callback adds a
// system): each walk covers what was there when it began, and what comes
// during it waits for the next one.
#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Hears : Component {
    int pauses = 0, backs = 0, updates = 0;
    void onApplicationPause(bool) override { ++pauses; }
    void onBackKey() override { ++backs; }
    void update() override { ++updates; }
};

// Shows a hidden panel the first time it hears one kind of call, as a menu
// shown for the first time on a pause would.
struct Reveals : Component {
    enum class On { Nothing, Pause, BackKey, Update } on = On::Nothing;
    Ref<SceneObject> panel;
    std::function<void()> also;
    void reveal(On what) {
        if (what != on) return;
        if (panel) panel->setActive(true);
        if (also) also();
    }
    void onApplicationPause(bool) override { reveal(On::Pause); }
    void onBackKey() override { reveal(On::BackKey); }
    void update() override { reveal(On::Update); }
};

struct PanelScene {
    Engine engine;
    Reveals* revealer = nullptr;
    SceneObject* panel = nullptr;
    explicit PanelScene(Reveals::On on) {
        revealer = &engine.addRoot(std::make_unique<SceneObject>("Revealer"))->add<Reveals>();
        revealer->on = on;
        // One listed after it, so the walk goes on past the revealer.
        engine.addRoot(std::make_unique<SceneObject>("Bystander"))->add<Hears>();
        auto hidden = std::make_unique<SceneObject>("Panel");
        hidden->setActive(false);
        // Enough components that their first activation outgrows the
        // engine's list wherever its capacity stands.
        for (int i = 0; i < 200; ++i)
            hidden->createChild("Row")->add<Hears>();
        panel = engine.addRoot(std::move(hidden));
        revealer->panel = Ref<SceneObject>(panel);
        engine.step(kFrame);
    }
    Hears& row(std::size_t i) { return *panel->child(i)->get<Hears>(); }
};

TEST(LiveWalks, APauseOrBackKeyThatShowsAPanelReachesItFromTheNextOneOn) {
    struct Case {
        const char* name;
        Reveals::On on;
        void (*send)(Engine&);
        int Hears::*count;
    };
    const Case cases[] = {
        {"pause", Reveals::On::Pause, [](Engine& e) { e.applicationPause(true); }, &Hears::pauses},
        {"back key", Reveals::On::BackKey, [](Engine& e) { e.backKey(); }, &Hears::backs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelScene s(c.on);
        c.send(s.engine);
        s.engine.step(kFrame);
        ASSERT_TRUE(s.panel->activeSelf());
        EXPECT_EQ(s.row(0).*c.count, 0); // shown during the delivery: not in it
        c.send(s.engine);
        s.engine.step(kFrame);
        EXPECT_EQ(s.row(0).*c.count, 1);
        EXPECT_EQ(s.row(199).*c.count, 1);
    }
}

TEST(LiveWalks, AnUpdateThatShowsAPanelUpdatesItFromTheNextFrame) {
    PanelScene s(Reveals::On::Update);
    ASSERT_TRUE(s.panel->activeSelf());
    EXPECT_EQ(s.row(0).updates, 0);
    s.engine.step(kFrame);
    EXPECT_EQ(s.row(0).updates, 1);
    EXPECT_EQ(s.row(199).updates, 1);
}

TEST(LiveWalks, AnUpdateThatReplacesTheSceneEndsThePassThere) {
    // Start-up code may load a scene at once, from inside a frame.
    PanelScene s(Reveals::On::Nothing);
    for (int i = 0; i < 8; ++i)
        s.engine.addRoot(std::make_unique<SceneObject>("After"))->add<Hears>();
    s.engine.setBuildList({{"Empty", ""}});
    s.engine.setSceneBuilder(
        [](Engine&, const BuildEntry&) { return std::vector<std::unique_ptr<SceneObject>>{}; });
    s.revealer->on = Reveals::On::Update;
    s.revealer->panel.reset();
    bool loaded = false;
    s.revealer->also = [&s, &loaded] {
        if (loaded) return;
        loaded = true;
        s.engine.loadSceneNow(0); // frees the revealer too
    };
    s.engine.step(kFrame);
    EXPECT_TRUE(s.engine.roots().empty());
    s.engine.step(kFrame);
}

// A system that adds others while it is called, as an install made from
// game code would.
struct Grows : EngineSystem {
    Engine* engine = nullptr;
    int delivered = 0;
    void deliver(Engine&) override {
        ++delivered;
        for (int i = 0; i < 16; ++i)
            engine->addSystem(std::make_shared<EngineSystem>());
    }
};

TEST(EngineSystems, ASystemAddedDuringAPassJoinsFromTheNextPass) {
    Engine engine;
    auto grows = std::make_shared<Grows>();
    grows->engine = &engine;
    engine.addSystem(grows);
    engine.step(kFrame);
    engine.step(kFrame);
    EXPECT_EQ(grows->delivered, 2);
}

} // namespace

// A walk over one kind: those live when it is first asked for, those that
// wake later (inactive ones once shown), derived kinds too, and never the
// destroyed; one that a walk adds waits for the next.
TEST(KindWalks, OneKindIsWalkedInCreationOrderAsItComesAndGoes) {
    struct Louder : Hears {};
    Engine engine;
    SceneObject* a = engine.addRoot(std::make_unique<SceneObject>("A"));
    a->add<Hears>();
    a->add<Reveals>();
    engine.step(kFrame);
    auto names = [&] {
        std::vector<std::string> out;
        engine.forEachOf<Hears>([&](Hears& h) { out.push_back(h.object().name()); });
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"A"}));

    SceneObject* hidden = engine.addRoot(std::make_unique<SceneObject>("Hidden"));
    hidden->setActive(false);
    hidden->add<Louder>();
    SceneObject* b = engine.addRoot(std::make_unique<SceneObject>("B"));
    b->add<Louder>();
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B"})) << "an inactive one has not woken";
    hidden->setActive(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "Hidden"}));

    engine.destroy(b);
    engine.step(kFrame);
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "Hidden"}));

    int walked = 0;
    engine.forEachOf<Hears>([&](Hears&) {
        if (walked++ == 0) engine.addRoot(std::make_unique<SceneObject>("Late"))->add<Hears>();
    });
    EXPECT_EQ(walked, 2) << "the late one waits";
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "Hidden", "Late"}));
}

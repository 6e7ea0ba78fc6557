/*
 * Builds small object trees in an engine and checks scene loading, copying, lookup and world
 * positions. The scene tests share a builder that makes a manager and a marker root on each load,
 * so a load is seen by which roots exist and by the manager's serial number. The manager's static
 * reference and the build counter outlive a single test and are reset before each one. Loads asked
 * for during play take effect as frames are stepped, so these tests check the state before and
 * after a step.
 */
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/engine.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A manager in the style of the game's: the first copy survives loads,
// a later copy arriving with a reloaded scene destroys its own object.
struct Manager : Behaviour {
    // Shared by every Manager in the program. Being a Ref, it tests false once its manager is
    // gone, and then the next one to awake takes the place.
    static Ref<Manager> instance;
    int serial = 0;
    void awake() override {
        if (instance && instance.get() != this) {
            // The destruction lands later, so a twin is still among the roots for a while after
            // its awake. Returning here keeps it from replacing the instance.
            engine().destroy(&object());
            return;
        }
        instance = Ref<Manager>(this);
        engine().keepAcrossLoads(&object());
    }
    static void describe(ClassBuilder<Manager>& c) { c.field("serial", &Manager::serial); }
};
Ref<Manager> Manager::instance;

struct Holder : Component {
    Ref<SceneObject> target;
    Ref<Manager> manager;
    std::vector<Ref<SceneObject>> list;
    static void describe(ClassBuilder<Holder>& c) {
        c.field("target", &Holder::target).field("manager", &Holder::manager).field("list", &Holder::list);
    }
};

struct Registered {
    Registered() {
        ClassRegistry::global().add<Manager>("Manager");
        ClassRegistry::global().add<Holder>("Holder");
    }
} registered;

int gBuilt = 0;

// The serial tells the copies apart: the first load of a test gives its manager 1, the next load
// gives 2.
std::vector<std::unique_ptr<SceneObject>> buildScene(Engine&, const BuildEntry& e) {
    ++gBuilt;
    std::vector<std::unique_ptr<SceneObject>> roots;
    auto mgr = std::make_unique<SceneObject>("GameManager");
    mgr->add<Manager>().serial = gBuilt;
    roots.push_back(std::move(mgr));
    roots.push_back(std::make_unique<SceneObject>(e.name + "Root"));
    return roots;
}

struct Scenes : ::testing::Test {
    Engine engine;
    void SetUp() override {
        // Must come before the load below; a reference left from an earlier test could make the
        // new manager take itself for a twin.
        Manager::instance.reset();
        gBuilt = 0;
        engine.setBuildList({{"Intro", ""}, {"Splash", ""}, {"MainScene", ""}});
        engine.setSceneBuilder(buildScene);
        engine.loadSceneNow(0);
    }
};

} // namespace

TEST_F(Scenes, LoadByNameAtFrameEndKeepsSurvivorsAndTwinDestroysItself) {
    EXPECT_EQ(engine.activeSceneName(), "Intro");
    ASSERT_TRUE(Manager::instance);
    Manager* first = Manager::instance.get();

    // Only asks for the load. The swap happens inside the next step, so code still running in this
    // frame keeps its scene.
    engine.loadScene("Splash");
    EXPECT_EQ(engine.activeSceneIndex(), 0); // still the old scene this frame
    engine.step(kFrame);
    EXPECT_EQ(engine.activeSceneName(), "Splash");
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(engine.find("IntroRoot"), nullptr);
    EXPECT_NE(engine.find("SplashRoot"), nullptr);
    engine.step(kFrame); // the twin's own destruction lands
    EXPECT_EQ(Manager::instance.get(), first);
    int managers = 0;
    for (auto& r : engine.roots())
        if (r->get<Manager>()) ++managers;
    EXPECT_EQ(managers, 1);
    // Serial 1 shows that the survivor is the manager from Intro, not the one built with serial 2
    // for Splash.
    EXPECT_EQ(first->serial, 1);
}

TEST_F(Scenes, BackgroundLoadFinishesOnALaterFrame) {
    // The first step leaves the old scene in place and the second completes the load, when isDone
    // and the scene name change together.
    auto op = engine.loadSceneAsync(2);
    engine.step(kFrame);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.activeSceneName(), "Intro");
    engine.step(kFrame);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine.activeSceneName(), "MainScene");
}

TEST_F(Scenes, UnknownSceneIsLoggedAndNothingChanges) {
    engine.loadScene("Nowhere");
    // The build list has three entries, so 42 lies past its end.
    engine.loadScene(42);
    engine.step(kFrame);
    EXPECT_EQ(engine.activeSceneName(), "Intro");
}

TEST(Copies, InstantiateRemapsInternalReferencesAndKeepsOutsideOnes) {
    Engine engine;
    auto outside = engine.addRoot(std::make_unique<SceneObject>("Outside"));
    auto proto = std::make_unique<SceneObject>("Proto");
    SceneObject* inner = proto->createChild("Inner");
    auto& h = proto->add<Holder>();
    h.target = Ref<SceneObject>(inner);
    // Mixes a reference into the prototype's own tree with one outside it. A copy has to redirect
    // the first and keep the second.
    h.list = {Ref<SceneObject>(inner), Ref<SceneObject>(outside)};
    SceneObject* a = engine.instantiate(*proto);
    // A second copy shows that each one points to its own Inner, not to the prototype's or the
    // first copy's.
    SceneObject* b = engine.instantiate(*proto);
    auto* ha = a->get<Holder>();
    auto* hb = b->get<Holder>();
    EXPECT_EQ(ha->target.get(), a->findChild("Inner"));
    EXPECT_EQ(hb->target.get(), b->findChild("Inner"));
    EXPECT_EQ(ha->list[0].get(), a->findChild("Inner"));
    EXPECT_EQ(ha->list[1].get(), outside);
}

TEST(Find, ByNameSkipsInactiveAndByPathFindsAny) {
    Engine engine;
    auto root = std::make_unique<SceneObject>("Canvas");
    auto* pop = root->createChild("PopUps");
    auto* msg = pop->createChild("PopUpMessage");
    pop->setActive(false);
    engine.addRoot(std::move(root));
    // The message itself was never switched off; it is its parent PopUps being inactive that hides
    // it from a search by bare name.
    EXPECT_EQ(engine.find("PopUpMessage"), nullptr);
    EXPECT_EQ(engine.find("Canvas/PopUps/PopUpMessage"), msg);
    // A leading slash is accepted, and a number stands for a child's index: 0 is the first child
    // of PopUps.
    EXPECT_EQ(engine.find("/Canvas/PopUps/0"), msg);
    EXPECT_EQ(engine.findIncludingInactive("PopUpMessage"), msg);
}

TEST(Transform, WorldPositionComposesAndSetPositionInverts) {
    Engine engine;
    auto root = std::make_unique<SceneObject>("P");
    root->setLocalPosition({1, 2, 0});
    root->localRotation = 90;
    root->localScale = {2, 2, 1};
    auto* c = root->createChild("C");
    c->setLocalPosition({1, 0, 0});
    engine.addRoot(std::move(root));
    // Scale, then rotation, then offset: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2),
    // and moving by (1, 2) gives (1, 4).
    Vec3 w = c->position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    // The same steps backwards: (3, 2) less (1, 2) is (2, 0), turned back it is (0, -2), and
    // halved it is (0, -1).
    c->setPosition({3, 2, 0});
    EXPECT_NEAR(c->localPosition().x, 0, 1e-5);
    EXPECT_NEAR(c->localPosition().y, -1, 1e-5);
}

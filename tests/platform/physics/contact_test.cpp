/*
 * Runs an engine with physics installed and checks which colliders come into contact, which
 * handlers hear about it and in what order. Tests spawn boxes with a chosen trigger flag and body
 * state, advance by whole physics steps, and compare the text log that the Recorder handlers
 * share. Taking the log also empties it, so each comparison covers what was delivered since the
 * last one. Later tests destroy, move or switch off objects between steps or from inside a
 * handler, and check who still hears the end of the contact.
 */
#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/contact_handler.hpp"
#include "platform/physics/physics_classes.hpp"
#include "platform/physics/physics_system.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Log = std::vector<std::string>;

// Writes "<label> <enter|stay|exit> <other name>", "(gone)" when the other
// side no longer exists, and keeps the last contact it saw.
struct Recorder : Behaviour, ContactHandler {
    std::string label;
    Log* log = nullptr;
    // Optional hook that lets a test destroy or move objects in the middle of delivery. It runs
    // after the line is logged, so the entry stands whatever the hook does.
    std::function<void(Recorder&, const Contact&)> onEnter;
    Contact last;
    std::string lastTag;

    void note(const char* what, const Contact& c) {
        last = c;
        // The tag is copied into a string of its own, so it can be compared after delivery is
        // over.
        lastTag = std::string(c.otherTag);
        log->push_back(label + " " + what + " " + std::string(c.otherName) + (c.otherObject ? "" : "(gone)"));
    }
    void onTriggerEnter(const Contact& c) override {
        note("enter", c);
        if (onEnter) onEnter(*this, c);
    }
    void onTriggerStay(const Contact& c) override { note("stay", c); }
    void onTriggerExit(const Contact& c) override { note("exit", c); }
};

// None means there is no Body at all. NotSimulated and Disabled both have one, switched off by its
// simulated flag or as a component.
enum class BodyState { None, On, NotSimulated, Disabled };

class ContactsBase : public ::testing::Test {
  protected:
    ContactsBase() { installPhysics(engine); }

    // The box keeps its default size, and the tests count on a side of 1: two unturned boxes touch
    // when their centres are at most 1 apart on both axes. Spawn order matters too, because
    // contacts are heard in the order the colliders came.
    SceneObject* spawn(const std::string& name, Vec2 at, bool trigger, BodyState body,
                       SceneObject* parent = nullptr) {
        SceneObject* o =
            parent ? parent->createChild(name) : engine.addRoot(std::make_unique<SceneObject>(name));
        o->setLocalPosition({at.x, at.y, 0});
        o->add<BoxCollider>().isTrigger = trigger;
        if (body != BodyState::None) {
            auto& b = o->add<Body>();
            b.simulated = body != BodyState::NotSimulated;
            b.setEnabled(body != BodyState::Disabled);
        }
        listen(*o, name);
        return o;
    }
    // Can be called again on an object that already has a Recorder, which gives it a second
    // handler with its own label.
    Recorder& listen(SceneObject& o, const std::string& label) {
        auto& r = o.add<Recorder>();
        r.label = label;
        r.log = &log;
        return r;
    }
    // Frames of 1/60 s until `n` more physics steps of 0.02 s have run.
    void steps(int n) {
        // A frame is shorter than a physics step, so some frames run no step. The loop therefore
        // watches the step count instead of counting frames.
        auto target = engine.time().physicsStepCount() + static_cast<std::uint64_t>(n);
        while (engine.time().physicsStepCount() < target)
            engine.step(1.0f / 60);
    }
    Log take() {
        Log out = std::move(log);
        // A moved-from vector has an unspecified content, so it is cleared before it collects new
        // lines.
        log.clear();
        return out;
    }

    Log log; // outlives the engine's teardown
    Engine engine;
};

using Contacts = ContactsBase;

TEST_F(Contacts, EnterStayExitAsAnItemMovesInAndOut) {
    SceneObject* bowl = spawn("Bowl", {0, 0}, true, BodyState::None);
    bowl->tag = "bowl";
    SceneObject* flour = spawn("Flour", {5, 0}, false, BodyState::On);
    steps(2);
    EXPECT_EQ(take(), Log{});

    // From 5 to 0.5 the centres come within 1 of each other, so the next step reports the enter to
    // both sides.
    flour->setPosition({0.5f, 0, 0});
    steps(1);
    EXPECT_EQ(take(), (Log{"Bowl enter Flour", "Flour enter Bowl"}));
    const Contact& seen = flour->get<Recorder>()->last;
    EXPECT_EQ(seen.collider, flour->get<BoxCollider>());
    EXPECT_EQ(seen.otherCollider, bowl->get<BoxCollider>());
    EXPECT_EQ(seen.otherObject, bowl);
    EXPECT_EQ(flour->get<Recorder>()->lastTag, "bowl");
    EXPECT_TRUE(
        engine.service<PhysicsSystem>()->touching(*bowl->get<BoxCollider>(), *flour->get<BoxCollider>()));

    steps(2);
    // A stay is delivered to both sides at each step, and the step that reported the enter adds
    // none.
    EXPECT_EQ(take(), (Log{"Bowl stay Flour", "Flour stay Bowl", "Bowl stay Flour", "Flour stay Bowl"}));

    flour->setPosition({3, 0, 0});
    steps(1);
    EXPECT_EQ(take(), (Log{"Bowl exit Flour", "Flour exit Bowl"}));
    steps(2);
    EXPECT_EQ(take(), Log{});
    EXPECT_EQ(engine.service<PhysicsSystem>()->contactCount(), 0u);
}

TEST_F(Contacts, ExitOfTheOldTargetComesBeforeEnterOfTheNew) {
    spawn("A", {0, 0}, true, BodyState::None);
    spawn("B", {3, 0}, true, BodyState::None);
    SceneObject* item = spawn("Item", {0, 0}, false, BodyState::On);
    steps(1);
    take();
    // One move leaves A, now 3 away, and lands on B, so a single step has to report both an exit
    // and an enter.
    item->setPosition({3, 0, 0});
    steps(1);
    EXPECT_EQ(take(), (Log{"A exit Item", "Item exit A", "B enter Item", "Item enter B"}));
}

TEST_F(Contacts, DisabledHandlersHearNothing) {
    spawn("Bowl", {0, 0}, true, BodyState::None);
    SceneObject* item = spawn("Item", {0, 0}, false, BodyState::On);
    // The contact itself goes on, as the bowl's lines show. Just the item's side goes unheard.
    item->get<Recorder>()->setEnabled(false);
    steps(2);
    EXPECT_EQ(take(), (Log{"Bowl enter Item", "Bowl stay Item"}));
}

struct NeedCase {
    const char* name;
    bool aTrigger;
    BodyState aBody;
    bool bTrigger;
    BodyState bBody;
    bool contact;
};

// ContactsBase already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class ContactNeeds : public ContactsBase, public ::testing::WithParamInterface<NeedCase> {};

TEST_P(ContactNeeds, ATriggerAndASwitchedOnBody) {
    const NeedCase& tc = GetParam();
    spawn("A", {0, 0}, tc.aTrigger, tc.aBody);
    // At 0.5 apart the boxes overlap in each case, so the trigger flags and body states alone
    // decide the outcome.
    spawn("B", {0.5f, 0}, tc.bTrigger, tc.bBody);
    steps(1);
    EXPECT_EQ(take(), (tc.contact ? Log{"A enter B", "B enter A"} : Log{}));
}

// A contact needs at least one trigger and at least one switched-on body, on either side. Two
// triggers with one body qualify, while two bodies without a trigger do not.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ContactNeeds,
    ::testing::Values(
        NeedCase{"TriggerMeetsBody", true, BodyState::None, false, BodyState::On, true},
        NeedCase{"TriggerWithBodyMeetsStaticTrigger", true, BodyState::On, true, BodyState::None, true},
        NeedCase{"TwoBodiesOneTrigger", true, BodyState::On, false, BodyState::On, true},
        NeedCase{"NoBody", true, BodyState::None, true, BodyState::None, false},
        NeedCase{"NoTrigger", false, BodyState::On, false, BodyState::On, false},
        NeedCase{"BodyNotSimulated", true, BodyState::None, false, BodyState::NotSimulated, false},
        NeedCase{"BodyDisabled", true, BodyState::None, false, BodyState::Disabled, false},
        // A switched-off body takes its colliders out even
        // when the other side has a body of its own.
        NeedCase{"OwnBodyOff", true, BodyState::NotSimulated, false, BodyState::On, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
    const char* name;
    // Runs between two steps, so the change is noticed at the following step and the log is
    // compared after that step.
    std::function<void(Engine&, SceneObject& bowl, SceneObject& item)> act;
    Log then;
};

class ContactEnds : public ContactsBase, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ContactEnds, AtTheNextStepToTheSidesStillThere) {
    SceneObject* bowl = spawn("Bowl", {0, 0}, true, BodyState::None);
    SceneObject* item = spawn("Item", {0.5f, 0}, false, BodyState::On);
    steps(2);
    EXPECT_EQ(take(), (Log{"Bowl enter Item", "Item enter Bowl", "Bowl stay Item", "Item stay Bowl"}));
    GetParam().act(engine, *bowl, *item);
    steps(1);
    EXPECT_EQ(take(), GetParam().then);
    // An ended contact is reported once, and further steps add nothing.
    steps(2);
    EXPECT_EQ(take(), Log{});
}

// The bowl comes first because it is spawned first.
const Log kBothExit{"Bowl exit Item", "Item exit Bowl"};

// Switching off a body or collider, or clearing the trigger flag, leaves both handlers able to
// hear the exit. Deactivating or destroying an object silences its own side, so one line remains.
// After destruction the contact still carries the other side's name, but its object is null, which
// the Recorder logs as "(gone)".
INSTANTIATE_TEST_SUITE_P(
    Switches, ContactEnds,
    ::testing::Values(
        EndCase{"BodyNotSimulated",
                [](Engine&, SceneObject&, SceneObject& i) { i.get<Body>()->simulated = false; }, kBothExit},
        EndCase{"BodyDisabled",
                [](Engine&, SceneObject&, SceneObject& i) { i.get<Body>()->setEnabled(false); }, kBothExit},
        EndCase{"ItemColliderDisabled",
                [](Engine&, SceneObject&, SceneObject& i) { i.get<BoxCollider>()->setEnabled(false); },
                kBothExit},
        EndCase{"BowlColliderDisabled",
                [](Engine&, SceneObject& b, SceneObject&) { b.get<BoxCollider>()->setEnabled(false); },
                kBothExit},
        EndCase{"BowlNoLongerATrigger",
                [](Engine&, SceneObject& b, SceneObject&) { b.get<BoxCollider>()->isTrigger = false; },
                kBothExit},
        // An inactive object's behaviours hear nothing.
        EndCase{"ItemDeactivated", [](Engine&, SceneObject&, SceneObject& i) { i.setActive(false); },
                Log{"Bowl exit Item"}},
        EndCase{"ItemDestroyed", [](Engine& e, SceneObject&, SceneObject& i) { e.destroy(&i); },
                Log{"Bowl exit Item(gone)"}},
        EndCase{"BowlDestroyed", [](Engine& e, SceneObject& b, SceneObject&) { e.destroy(&b); },
                Log{"Item exit Bowl(gone)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, SwitchedOffAndOnBeforeTheStepEndsAndBeginsAgain) {
    spawn("Bowl", {0, 0}, true, BodyState::None);
    SceneObject* item = spawn("Item", {0.5f, 0}, false, BodyState::On);
    steps(1);
    take();
    // The object is active again when the step runs, yet the old contact must not carry on as a
    // stay. It ends and a new one begins, and since the item is active by then, both sides hear
    // both events.
    item->setActive(false);
    item->setActive(true);
    steps(1);
    EXPECT_EQ(take(), (Log{"Bowl exit Item", "Item exit Bowl", "Bowl enter Item", "Item enter Bowl"}));
}

TEST_F(Contacts, HandlerDestroyingTheOtherSideMidDeliveryIsSafe) {
    SceneObject* bowl = spawn("Bowl", {0, 0}, true, BodyState::None);
    // The bowl is heard first, so this hook removes the item while two deliveries for the same
    // pair are still to come: Bowl2's and the item's own.
    bowl->get<Recorder>()->onEnter = [this](Recorder&, const Contact& c) { engine.destroy(c.otherObject); };
    listen(*bowl, "Bowl2"); // a second handler on the same object, after the first
    spawn("Item", {0.5f, 0}, false, BodyState::On);
    steps(1);
    // The item was destroyed before its turn, so it hears nothing.
    EXPECT_EQ(take(), (Log{"Bowl enter Item", "Bowl2 enter Item(gone)"}));
    steps(1);
    // The contact was already reported as entered, so it still needs its exit, even though the
    // item no longer exists.
    EXPECT_EQ(take(), (Log{"Bowl exit Item(gone)", "Bowl2 exit Item(gone)"}));
    steps(2);
    EXPECT_EQ(take(), Log{});
}

TEST_F(Contacts, HandlerDestroyingTheOtherSidesParentTakesTheWholeSideAway) {
    SceneObject* bowl = spawn("Bowl", {0, 0}, true, BodyState::None);
    SceneObject* tray = engine.addRoot(std::make_unique<SceneObject>("Tray"));
    // The hook destroys the parent and not the item itself, so delivery has to notice that an
    // object can disappear together with its ancestor.
    bowl->get<Recorder>()->onEnter = [this, tray](Recorder&, const Contact&) { engine.destroy(tray); };
    spawn("Item", {0.5f, 0}, false, BodyState::On, tray);
    steps(1);
    // The item went with its tray before its turn: it hears nothing, and the
    // bowl sees it gone.
    EXPECT_EQ(take(), (Log{"Bowl enter Item"}));
    steps(1);
    EXPECT_EQ(take(), (Log{"Bowl exit Item(gone)"}));
}

TEST_F(Contacts, HandlerDestroyingItsOwnObjectAmongSeveralContactsIsSafe) {
    SceneObject* bowl = spawn("Bowl", {0, 0}, true, BodyState::None);
    bowl->get<Recorder>()->onEnter = [this](Recorder& self, const Contact&) {
        // The bowl goes away during its first contact, with I1. Its contact with I2 is still to be
        // delivered, and there the bowl no longer hears anything, but I2 does.
        engine.destroy(&self.object());
    };
    spawn("I1", {0.5f, 0}, false, BodyState::On);
    // The two items are exactly 1 apart and so touch at x 0, but neither is a trigger, so they
    // make no contact with each other.
    SceneObject* i2 = spawn("I2", {-0.5f, 0}, false, BodyState::On);
    // The second item moves the first away while the contacts are delivered.
    i2->get<Recorder>()->onEnter = [this](Recorder&, const Contact&) {
        engine.find("I1")->setPosition({9, 0, 0});
    };
    steps(1);
    EXPECT_EQ(take(), (Log{"Bowl enter I1", "I1 enter Bowl(gone)", "I2 enter Bowl(gone)"}));
    steps(1);
    EXPECT_EQ(take(), (Log{"I1 exit Bowl(gone)", "I2 exit Bowl(gone)"}));
}

TEST_F(Contacts, ColliderOnAChildReachesTheBodysObjectButNotItsOwnBody) {
    SceneObject* mill = spawn("Mill", {0, 0}, true, BodyState::On);
    SceneObject* arm = mill->createChild("Arm");
    auto& armBox = arm->add<BoxCollider>();
    armBox.isTrigger = true;
    // The arm's box spans x 0.3 to 1.3. That overlaps the mill's box, which ends at 0.5, and the
    // star's, which starts at 1.1. The mill and the star do not touch directly.
    armBox.offset = {0.8f, 0};
    listen(*arm, "Arm");
    spawn("Star", {1.6f, 0}, true, BodyState::None);
    steps(1);
    // The mill's own box touches the arm's but they share a body; the arm
    // touches the star and the mill hears it, with the arm as its collider.
    EXPECT_EQ(take(), (Log{"Arm enter Star", "Mill enter Star", "Star enter Arm"}));
    // The contact names the collider that touched, even when the handler sits on the body's object
    // further up.
    EXPECT_EQ(mill->get<Recorder>()->last.collider, &armBox);
}

TEST_F(Contacts, TurningTheBodyTurnsItsObjectAndColliders) {
    SceneObject* shaker = engine.addRoot(std::make_unique<SceneObject>("Shaker"));
    shaker->localRotation = 30;
    SceneObject* mill = shaker->createChild("Mill");
    auto& arm = mill->add<BoxCollider>();
    arm.isTrigger = true;
    arm.size = {0.5f, 0.5f};
    // The box sits 2 away from the mill's centre, so turning the mill swings it on a circle. At 30
    // degrees it is near (1.73, 1) and misses the star, at 90 it is on the star at (0, 2), and at
    // 0 it is at (2, 0) and misses again.
    arm.offset = {2, 0};
    auto& body = mill->add<Body>();
    listen(*mill, "Mill");
    spawn("Star", {0, 2}, true, BodyState::None);

    // The mill has no turn of its own, so the 30 comes from its parent: a body's rotation is
    // measured in the world.
    EXPECT_FLOAT_EQ(body.rotation(), 30);
    steps(1);
    EXPECT_EQ(take(), Log{});

    body.setRotation(90);
    EXPECT_FLOAT_EQ(mill->rotation(), 90);
    // The parent contributes 30, so a world rotation of 90 leaves 90 - 30 = 60 for the local one.
    EXPECT_FLOAT_EQ(mill->localRotation, 60);
    EXPECT_FLOAT_EQ(body.rotation(), 90);
    steps(1);
    EXPECT_EQ(take(), (Log{"Mill enter Star", "Star enter Mill"}));

    body.setRotation(0);
    steps(1);
    EXPECT_EQ(take(), (Log{"Mill exit Star", "Star exit Mill"}));
}

// Does not use the fixture, whose constructor installs physics before objects can be spawned. Here
// the colliders and the body exist first, and the installation has to pick them up. Both objects
// stay at the origin and so overlap.
TEST(ContactsInstall, CollidersLiveBeforeInstallTakePart) {
    Log log;
    Engine engine;
    registerPhysicsClasses();
    for (const char* name : {"Bowl", "Item"}) {
        SceneObject* o = engine.addRoot(std::make_unique<SceneObject>(name));
        o->add<BoxCollider>().isTrigger = std::string(name) == "Bowl";
        if (std::string(name) == "Item") o->add<Body>();
        auto& r = o->add<Recorder>();
        r.label = name;
        r.log = &log;
    }
    installPhysics(engine);
    // The log below must hold one enter for each side, so a second installation may not deliver
    // the events again.
    installPhysics(engine); // once per engine
    while (engine.time().physicsStepCount() < 1)
        engine.step(1.0f / 60);
    EXPECT_EQ(log, (Log{"Bowl enter Item", "Item enter Bowl"}));
}

} // namespace

// A crowd in a row and out of order, with boxes that share left edges and
// boxes that only touch: exactly the overlapping pairs are in contact, and
// they are heard in the order the colliders came, as when every pair was
// tested.
TEST_F(Contacts, ACrowdMeetsExactlyItsOverlappingNeighboursInTheOrderTheyCame) {
    struct Placed {
        std::string name;
        Vec2 at;
    };
    std::vector<Placed> crowd;
    for (int i = 0; i < 30; ++i) {
        // Right to left, every third on the x of the one before, rows 0.75 apart.
        const float x = static_cast<float>(29 - (i % 3 == 2 ? i - 1 : i)) * 0.5f;
        crowd.push_back({"C" + std::to_string(i), {x, i % 2 ? 0.75f : 0.0f}});
    }
    crowd.push_back({"Far", {100, 100}});
    // Every other one moves with a body; static triggers still meet those.
    for (std::size_t i = 0; i < crowd.size(); ++i)
        spawn(crowd[i].name, crowd[i].at, true, i % 2 == 0 ? BodyState::On : BodyState::None);
    steps(1);

    // Two unturned boxes of side 1 meet when their centres differ by at most 1 on both axes,
    // shared edges included.
    auto overlaps = [](Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) <= 1 && std::fabs(a.y - b.y) <= 1; };
    Log expected;
    std::size_t pairs = 0;
    for (std::size_t i = 0; i < crowd.size(); ++i)
        for (std::size_t j = i + 1; j < crowd.size(); ++j) {
            // Everything here is a trigger, so a pair is ruled out just when both indices are odd
            // and neither side has a body.
            const bool moving = i % 2 == 0 || j % 2 == 0;
            const bool touch = moving && overlaps(crowd[i].at, crowd[j].at);
            EXPECT_EQ(engine.service<PhysicsSystem>()->touching(*engine.find(crowd[i].name)->get<BoxCollider>(),
                                                                *engine.find(crowd[j].name)->get<BoxCollider>()),
                      touch)
                << crowd[i].name << " and " << crowd[j].name;
            if (!touch) continue;
            ++pairs;
            // Walking i before j repeats the spawn order, which makes this list the expected
            // delivery order as well as the expected set.
            expected.push_back(crowd[i].name + " enter " + crowd[j].name);
            expected.push_back(crowd[j].name + " enter " + crowd[i].name);
        }
    // Guards against a layout with so few overlaps that the comparison would prove little.
    EXPECT_GT(pairs, 30u);
    EXPECT_EQ(take(), expected);
    EXPECT_EQ(engine.service<PhysicsSystem>()->contactCount(), pairs);

    // One leaves its neighbours: only its contacts end.
    engine.find("C4")->setPosition({60, 0, 0});
    steps(1);
    Log ends;
    // Pairs that remain together log stay lines in the same step, so those are filtered out.
    for (auto& line : take())
        if (line.find("exit") != std::string::npos) ends.push_back(line);
    EXPECT_FALSE(ends.empty());
    for (auto& line : ends)
        EXPECT_NE(line.find("C4"), std::string::npos) << line;
}

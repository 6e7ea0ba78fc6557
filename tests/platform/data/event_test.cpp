// Event bindings: a button in data calls its operations and routines, then
// the code listeners; failures are logged and the rest still run; copies
// move the targets into the copy; a listener lives as long as its owner.
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/event.hpp"
#include "platform/data/scene_loader.hpp"
#include "test_classes.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace datatest;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Collects warnings for as long as it lives. The listener captures this, so an instance must stay
// where it was made and not be copied or moved.
struct Warnings {
    std::vector<std::string> lines;
    int id;
    Warnings() {
        id = Log::addListener([this](LogKind k, std::string_view t) {
            if (k == LogKind::Warning) lines.emplace_back(t);
        });
    }
    ~Warnings() { Log::removeListener(id); }
    bool any(std::string_view part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

// Fills in both the written path and the live reference. The reference decides which object is
// called; the path can go on naming another.
EventBinding bindMarker(SceneObject& target, std::string op, std::optional<Value> arg = {}) {
    EventBinding b;
    b.target = target.path();
    b.component = "Marker";
    b.operation = std::move(op);
    b.argument = std::move(arg);
    b.targetRef = Ref<SceneObject>(&target);
    return b;
}

struct Button : ::testing::Test {
    Engine engine;
    PressButton* button = nullptr;
    Marker* counter = nullptr;
    // The classes must be registered and the loader and catalogues installed before the scene is
    // loaded, since the button and counter are then looked up in the result.
    void SetUp() override {
        registerDataTestClasses();
        SceneLoader{DataFolder(fixtureData())}.install(engine);
        registerTestCatalogues(engine);
        engine.loadSceneNow(engine.buildIndexOf("Kitchen"));
        button = engine.find("Canvas/PlayButton")->get<PressButton>();
        counter = engine.find("Canvas/Counter")->get<Marker>();
    }
};

} // namespace

TEST_F(Button, DataBindingsRunInOrderWithTheirArgumentsThenListeners) {
    std::vector<int> seen;
    // Packs both values into one number so that the order shows: 3 x 10 + 1 = 31 appears only if
    // the adding and the hit both came before this listener.
    button->onClick.addListener(*button, [&] { seen.push_back(counter->total * 10 + counter->hits); });
    button->press();
    EXPECT_EQ(counter->total, 3);
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(seen, std::vector<int>{31}); // after both operations
    // The press starts the routine, but its first tick waits for a frame. It ticks in each of the
    // two steps below and then ends.
    EXPECT_TRUE(counter->isRunning("tick"));
    EXPECT_EQ(counter->ticks, 0);
    engine.step(kFrame);
    engine.step(kFrame);
    EXPECT_EQ(counter->ticks, 2);
    EXPECT_FALSE(counter->isRunning("tick"));
}

TEST_F(Button, ATargetGoneAtRunTimeIsLoggedAndSkipped) {
    Warnings w;
    bool listened = false;
    button->onClick.addListener(*button, [&] { listened = true; });
    engine.destroy(engine.find("Canvas/Counter"));
    // The step completes the destruction, so the binding's reference is empty by the time of the
    // press.
    engine.step(kFrame);
    EXPECT_NO_THROW(button->press());
    EXPECT_TRUE(listened);
    EXPECT_TRUE(w.any("'Canvas/Counter'"));
    // The warning names the component and operation as well as the path, so the failed binding can
    // be found in the data.
    EXPECT_TRUE(w.any("Marker.Add"));
}

TEST(Event, FailuresAreLoggedAndTheRestStillRun) {
    registerDataTestClasses();
    Warnings w;
    Engine engine;
    SceneObject* o = engine.addRoot(std::make_unique<SceneObject>("Target"));
    Marker& m = o->add<Marker>();
    SceneObject* bare = engine.addRoot(std::make_unique<SceneObject>("Bare"));

    Event e;
    e.bindings.push_back(bindMarker(*o, "Explode"));             // throws
    e.bindings.push_back(bindMarker(*o, "Add", Value("three"))); // an argument of the wrong type
    e.bindings.push_back(bindMarker(*bare, "Hit"));              // no Marker there any more
    // Comes after three bindings that fail in different ways, so a single hit shows that each
    // failure was contained and the loop went on.
    e.bindings.push_back(bindMarker(*o, "Hit"));
    int after = 0;
    e.addListener(m, [] { throw std::runtime_error("listener broke"); });
    e.addListener(m, [&] { ++after; });

    EXPECT_NO_THROW(e.invoke());
    EXPECT_EQ(m.hits, 1);
    // The wrong argument was refused before Add changed anything.
    EXPECT_EQ(m.total, 0);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(w.any("boom"));
    EXPECT_TRUE(w.any("bad argument"));
    EXPECT_TRUE(w.any("Bare has no Marker"));
    EXPECT_TRUE(w.any("listener broke"));
}

TEST(Event, ListenersAreAddedAndRemovedByIdAndAdditionsWaitForTheNextInvoke) {
    registerDataTestClasses();
    Engine engine;
    SceneObject* o = engine.addRoot(std::make_unique<SceneObject>("Target"));
    Marker& m = o->add<Marker>();
    Event e;
    e.bindings.push_back(bindMarker(*o, "Hit"));
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference; its real value is
    // assigned only once the second has been added.
    Event::ListenerId second = 0;
    Event::ListenerId first = e.addListener(m, [&] {
        calls.push_back("first");
        e.removeListener(second);
        // Adds to the list that is being walked. The new listener must not run in this invoke, and
        // the walk must survive the list growing.
        e.addListener(m, [&] { calls.push_back("added"); });
    });
    second = e.addListener(m, [&] { calls.push_back("second"); });
    EXPECT_NE(first, second);

    e.invoke(); // second was removed before its turn: its owner may be gone
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    // Without this the first listener would run again and add yet another one, and the count of 1
    // below would not hold.
    e.removeListener(first);
    e.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
    EXPECT_EQ(e.listenerCount(), 1u);

    e.removeAllListeners(); // the data bindings stay
    e.invoke();
    EXPECT_EQ(calls.size(), 2u);
    // The one binding ran in each of the three invokes, including the one after the listeners were
    // cleared.
    EXPECT_EQ(m.hits, 3);
}

TEST(Event, ACopyCallsIntoTheCopyAndLeavesCodeListenersBehind) {
    registerDataTestClasses();
    Engine engine;
    auto root = std::make_unique<SceneObject>("Panel");
    SceneObject* counter = root->createChild("Counter");
    counter->add<Marker>();
    auto& button = root->add<PressButton>();
    // The target is a child of the button's own object, so a copy of the panel has a matching
    // Counter to redirect it to.
    button.onClick.bindings.push_back(bindMarker(*counter, "Add", Value(4)));
    int listened = 0;
    button.onClick.addListener(button, [&] { ++listened; });
    SceneObject* original = engine.addRoot(std::move(root));

    SceneObject* copy = engine.instantiate(*original);
    PressButton& copied = *copy->get<PressButton>();
    EXPECT_EQ(copied.onClick.listenerCount(), 0u);
    copied.press();
    EXPECT_EQ(copy->find("Counter")->get<Marker>()->total, 4);
    // Stays 0 because the copied binding no longer points at the original counter.
    EXPECT_EQ(counter->get<Marker>()->total, 0);
    EXPECT_EQ(listened, 0);
}

namespace {

// Listens to an event of another object, as a station listens to a button.
struct Hearer : Behaviour {
    int heard = 0;
};

// The button and the hearer sit in separate trees, so either can be destroyed while the other
// lives on.
struct Owners : ::testing::Test {
    Engine engine;
    PressButton* button = nullptr;
    SceneObject* hearerObject = nullptr;
    Hearer* hearer = nullptr;
    void SetUp() override {
        registerDataTestClasses();
        button = &engine.addRoot(std::make_unique<SceneObject>("Button"))->add<PressButton>();
        auto panel = std::make_unique<SceneObject>("Panel");
        hearerObject = panel->createChild("Hearer");
        hearer = &hearerObject->add<Hearer>();
        engine.addRoot(std::move(panel));
        // The lambda holds a bare pointer to the hearer and cannot tell when it is freed. Passing
        // the hearer as the owner is what lets the event skip the call.
        button->onClick.addListener(*hearer, [h = hearer] { ++h->heard; });
    }
};

} // namespace

TEST_F(Owners, AListenerWhoseOwnerIsDestroyedIsNeverCalledAndIsDropped) {
    button->press();
    EXPECT_EQ(hearer->heard, 1);
    engine.destroy(engine.find("Panel")); // the owner goes with its parent
    button->press();                      // marked: not called
    EXPECT_EQ(hearer->heard, 1);
    // The dead listener was dropped during the press itself, before the step that frees its owner.
    EXPECT_EQ(button->onClick.listenerCount(), 0u);
    engine.step(1.0f / 60); // freed
    EXPECT_NO_THROW(button->press());
}

TEST_F(Owners, AListenerWhoseOwnerComponentAloneIsDestroyedIsNotCalled) {
    // The object stays alive here, so the event has to follow the owning component and not just
    // the object it sits on.
    engine.destroy(hearer);
    button->press();
    EXPECT_EQ(hearer->heard, 0);
    engine.step(1.0f / 60);
    button->press();
    EXPECT_EQ(button->onClick.listenerCount(), 0u);
}

TEST_F(Owners, AnInvokeThatFreesTheEventsOwnerStopsThere) {
    // A second button whose listener frees the first button's object.
    SceneObject* first = &button->object();
    int later = 0;
    button->onClick.addListener(*hearer, [&] {
        engine.setBuildList({{"Empty", ""}});
        engine.setSceneBuilder(
            [](Engine&, const BuildEntry&) { return std::vector<std::unique_ptr<SceneObject>>{}; });
        // This load does not wait for the end of the frame: the event is destroyed while its own
        // invoke is still on the stack, so invoke must not touch it after the listener returns.
        engine.loadSceneNow(0); // frees the button, its event and the hearer
    });
    button->onClick.addListener(*hearer, [&] { ++later; });
    // button and hearer dangle after the press, so what is checked below is this reference and a
    // local counter.
    Ref<SceneObject> gone(first);
    EXPECT_NO_THROW(button->press());
    EXPECT_FALSE(gone);
    EXPECT_EQ(later, 0);
}

TEST(EventBindings, ABindingMadeInCodeIsResolvedAtFirstUseAndAgainWhenRetargeted) {
    registerDataTestClasses();
    Engine engine;
    SceneObject* a = engine.addRoot(std::make_unique<SceneObject>("A"));
    SceneObject* b = engine.addRoot(std::make_unique<SceneObject>("B"));
    Marker& ma = a->add<Marker>();
    Marker& mb = b->add<Marker>();
    Event e;
    e.bindings.push_back(bindMarker(*a, "Add", Value(2)));
    // Nothing is looked up when a binding is added. The first invoke finds the component and
    // stores it here.
    EXPECT_FALSE(e.bindings[0].resolved.component);
    e.invoke();
    EXPECT_EQ(ma.total, 2);
    EXPECT_EQ(e.bindings[0].resolved.component.get(), &ma);
    // Only the reference changes, while the stored component is still the one on A. The next
    // invoke has to notice the mismatch and look the component up again.
    e.bindings[0].targetRef = Ref<SceneObject>(b);
    e.invoke();
    EXPECT_EQ(mb.total, 2);
    EXPECT_EQ(ma.total, 2);
}

TEST(EventBindings, ACalleeThatAddsBindingsOrClearsThemIsSafe) {
    registerDataTestClasses();
    Engine engine;
    SceneObject* o = engine.addRoot(std::make_unique<SceneObject>("Target"));
    Marker& m = o->add<Marker>();
    Event e;
    e.bindings.push_back(bindMarker(*o, "Hit"));
    e.bindings.push_back(bindMarker(*o, "Hit"));
    e.addListener(m, [&] {
        // Grows the list from 2 to 18 while the invoke is still running, which may move the
        // bindings in memory.
        for (int i = 0; i < 16; ++i)
            e.bindings.push_back(bindMarker(*o, "Hit"));
    });
    e.invoke();
    EXPECT_EQ(m.hits, 2); // the ones there when the invoke began
    // The adding listener has to go first, or the next invoke would add 16 more.
    e.removeAllListeners();
    e.bindings.insert(e.bindings.begin(), bindMarker(*o, "Hit"));
    e.addListener(m, [&] { e.bindings.clear(); });
    e.invoke();
    // The 18 bindings and the one put in front make 19, and each runs before the listener clears
    // the list.
    EXPECT_EQ(m.hits, 2 + 19);
}

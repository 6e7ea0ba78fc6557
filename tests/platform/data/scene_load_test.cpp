// Loading the fixture scenes: the tree, every kind of field, template
// instances, shared catalogues and the build list.
#include "platform/core/engine.hpp"
#include "platform/data/catalogue_library.hpp"
#include "platform/data/scene_loader.hpp"
#include "test_classes.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace datatest;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Members are destroyed in reverse order, so roots and loader go before the engine they were used
// with. Keep engine declared first.
struct Loaded : ::testing::Test {
    Engine engine;
    SceneLoader loader{DataFolder(fixtureData())};
    std::vector<std::unique_ptr<SceneObject>> roots;

    // The order counts. Classes must be registered before a scene names them, and
    // registerTestCatalogues uses the engine's CatalogueLibrary without a null check, so install
    // runs first. The catalogue decoders must then be in place before loadScene reads fields such
    // as dough.
    void SetUp() override {
        registerDataTestClasses();
        loader.install(engine);
        registerTestCatalogues(engine);
        // The fixture keeps the roots itself, so a test can examine loaded state before anything
        // wakes. Tests that need live objects move them into the engine.
        roots = loader.loadScene(engine, "scenes/Kitchen.json");
    }
    // Finds an object among the detached roots; a miss throws, so callers never get a null. For
    // "Room/Shelf/Jar" the root must be named Room and its find receives "Shelf/Jar". Call it only
    // while the fixture still owns the roots: the loop dereferences each pointer, and a moved-from
    // one is null.
    SceneObject& at(const char* path) {
        for (auto& r : roots) {
            std::string_view p(path);
            auto slash = p.find('/');
            // Without a slash, substr(0, npos) yields the whole path, so the root's name is
            // compared with all of it and the root itself is the answer.
            if (r->name() != p.substr(0, slash)) continue;
            SceneObject* o = slash == std::string_view::npos ? r.get() : r->find(p.substr(slash + 1));
            if (o) return *o;
        }
        throw std::runtime_error(std::string("no object ") + path);
    }
    // Both lookups are dereferenced unchecked, so type and name must be ones registered through a
    // describe method.
    const FieldInfo& field(const char* type, const char* name) {
        return *ClassRegistry::global().find(type)->field(name);
    }
};

// Takes direct children only and keeps their order, so comparing the result checks sequence as
// well as membership.
std::vector<std::string> childNames(const SceneObject& o) {
    std::vector<std::string> names;
    for (auto& c : o.children())
        names.push_back(c->name());
    return names;
}

} // namespace

TEST_F(Loaded, BuildsTheNestedTreeWithPlacementAndRects) {
    // An ASSERT, because the next lines index into roots and must not run on a shorter list.
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0]->name(), "Main Camera");
    EXPECT_EQ(roots[0]->tag, "MainCamera");
    EXPECT_EQ(roots[0]->localPosition(), Vec3(0, 0, -10));

    SceneObject& room = at("Room");
    // The list mixes ordinary objects with the template instances LeftPan and Pan, which must keep
    // their places among the siblings.
    EXPECT_EQ(childNames(room), (std::vector<std::string>{"Shelf", "LeftPan", "Pan", "Spoon"}));
    EXPECT_EQ(room.localPosition(), Vec3(1, 2, 0));
    EXPECT_FLOAT_EQ(room.localRotation, 90);
    EXPECT_EQ(room.localScale, Vec3(2, 3, 1));
    EXPECT_FALSE(room.isInterface());
    EXPECT_EQ(at("Room/Shelf").localPosition(), Vec3(0, 1, 0.5f));
    EXPECT_FALSE(at("Room/Shelf/Jar").activeSelf());
    EXPECT_FALSE(at("Room/Shelf/Jar").get<Everything>()->enabled());
    EXPECT_TRUE(at("Room").get<Everything>()->enabled());

    SceneObject& counter = at("Canvas/Counter");
    ASSERT_TRUE(counter.rect);
    EXPECT_EQ(counter.rect->anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(counter.rect->anchorMax, (Vec2{1, 0}));
    EXPECT_EQ(counter.rect->pivot, (Vec2{0.5f, 0}));
    EXPECT_EQ(counter.rect->anchoredPosition, (Vec2{0, 40}));
    EXPECT_EQ(counter.rect->sizeDelta, (Vec2{0, 120}));
    // The x anchors run from 0 to 1, so the width is the parent's 1080 plus a sizeDelta of 0. Both
    // y anchors are 0, so the height is sizeDelta alone, 120.
    EXPECT_EQ(counter.rectSize(), (Vec2{1080, 120})); // stretched along the canvas width
    ASSERT_TRUE(at("Canvas/PlayButton").rect);
    // Compared with a default RectLayout instead of a literal, so the check follows the default if
    // that changes.
    EXPECT_EQ(at("Canvas/PlayButton").rect->sizeDelta, RectLayout{}.sizeDelta);

    // Detached: nothing has woken until the roots go into the engine.
    Marker* shelf = at("Room/Shelf").get<Marker>();
    EXPECT_FALSE(shelf->awoken());
    for (auto& r : roots)
        engine.addRoot(std::move(r));
    EXPECT_TRUE(shelf->awoken());
}

TEST_F(Loaded, ReadsEveryKindOfField) {
    Everything& e = *at("Room").get<Everything>();
    EXPECT_EQ(e.count, 7);
    EXPECT_FLOAT_EQ(e.speed, 2.5f);
    EXPECT_TRUE(e.on);
    EXPECT_EQ(e.label, "hello");
    EXPECT_EQ(e.flavour, Flavour::Spicy);
    EXPECT_EQ(e.offset, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(e.tint.r, 1);
    EXPECT_FLOAT_EQ(e.tint.g, 0);
    // 128 / 255 is about 0.502, so the tight tolerance tells a byte-based alpha from a plain half.
    EXPECT_NEAR(e.tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(e.steps, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(e.stops.size(), 2u);
    // References are compared by address: they must lead to the very objects of this loaded tree,
    // even to Jar, which is inactive.
    EXPECT_EQ(e.stops[0].get(), &at("Room/Shelf"));
    EXPECT_EQ(e.stops[1].get(), &at("Room/Shelf/Jar"));
    EXPECT_EQ(e.anchor.get(), &at("Room/Shelf/Jar"));
    // The field refers to a component, yet it is written back below as the path of the object that
    // holds it.
    EXPECT_EQ(e.marker.get(), at("Room/Shelf").get<Marker>());
    EXPECT_EQ(e.spawn.name, "Pan");
    EXPECT_EQ(e.spawn, engine.service<TemplateLibrary>()->get("Pan"));
    ASSERT_EQ(e.onDone.bindings.size(), 1u);
    EXPECT_EQ(e.onDone.bindings[0].targetRef.get(), &at("Room/Shelf"));
    EXPECT_EQ(e.onDone.bindings[0].argument, Value(5));
    ASSERT_TRUE(e.dough);
    EXPECT_EQ(e.dough->price, 3);
    EXPECT_EQ(e.picture.name, "crust");

    // Written back the way they are read, for `print`.
    EXPECT_EQ(field("Everything", "marker").write(e), Value("Room/Shelf"));
    EXPECT_EQ(field("Everything", "stops").write(e), Value::parse(R"(["Room/Shelf", "Room/Shelf/Jar"])"));
    EXPECT_EQ(field("Everything", "onDone").write(e),
              Value::parse(
                  R"([{"target": "Room/Shelf", "component": "Marker", "operation": "Add", "argument": 5}])"));
    // Only the catalogue's name is written, not its price or other contents, because the field
    // refers to a shared record.
    EXPECT_EQ(field("Everything", "dough").write(e), Value::parse(R"({"name": "Thin"})"));
    EXPECT_EQ(field("Everything", "spawn").write(e), Value("Pan"));
    EXPECT_EQ(field("Everything", "flavour").write(e), Value("Spicy"));

    // Moving a root hands over ownership but leaves the object where it is, so e stays valid. From
    // here on, lookups go through engine.find instead of at().
    for (auto& r : roots)
        engine.addRoot(std::move(r));
    // The one binding calls Add with 5 on the Marker of Room/Shelf, taking its total from 0 to 5.
    e.onDone.invoke();
    EXPECT_EQ(engine.find("Room/Shelf")->get<Marker>()->total, 5);
}

TEST_F(Loaded, TemplateInstancesTakeOverridesAndKeepTheirOwnReferences) {
    SceneObject& left = at("Room/LeftPan");
    EXPECT_FALSE(left.activeSelf());
    EXPECT_EQ(left.localPosition(), Vec3(-1, 0, 0));
    EXPECT_EQ(left.localScale, Vec3(2, 2, 1));
    SceneObject* handle = left.find("Handle");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->localPosition(), Vec3(0.5f, 0, 0));

    // References made inside the template point into this instance.
    Everything& pan = *left.get<Everything>();
    // The anchor must be the Handle found under LeftPan itself, not the one in the prototype or in
    // the sibling instance Pan.
    EXPECT_EQ(pan.anchor.get(), handle);
    EXPECT_EQ(pan.marker.get(), handle->get<Marker>());
    // at(0) throws if the event was copied without its binding, where an index would be undefined
    // behaviour.
    EXPECT_EQ(pan.onDone.bindings.at(0).targetRef.get(), handle);

    // An instance without overrides keeps the template root's own.
    SceneObject& plain = at("Room/Pan");
    EXPECT_TRUE(plain.activeSelf());
    EXPECT_EQ(plain.localScale, Vec3(1, 1, 1));
    EXPECT_EQ(plain.get<Everything>()->anchor.get(), plain.find("Handle"));

    // A rect override changes only the keys it gives.
    SceneObject& star = at("Canvas/Star");
    ASSERT_TRUE(star.rect);
    EXPECT_EQ(star.rect->anchoredPosition, (Vec2{10, 20}));
    EXPECT_EQ(star.rect->sizeDelta, (Vec2{50, 50}));
    EXPECT_EQ(star.rect->pivot, (Vec2{0, 0}));
    EXPECT_NE(star.get<Marker>(), nullptr);

    // The scene reaches into an instance by path.
    EXPECT_EQ(at("Room/Spoon").get<Everything>()->marker.get(), handle->get<Marker>());

    // The prototype itself is untouched and stays detached.
    TemplateRef proto = engine.service<TemplateLibrary>()->get("Pan");
    EXPECT_EQ(proto.root->name(), "Pan");
    // LeftPan was made inactive by its overrides, so an active prototype shows that they were
    // applied to the copy.
    EXPECT_TRUE(proto.root->activeSelf());
    EXPECT_EQ(proto.root->engine(), nullptr);

    // A template may itself be an instance of another, with overrides.
    TemplateRef big = engine.service<TemplateLibrary>()->get("BigPan");
    EXPECT_EQ(big.root->name(), "BigPan");
    EXPECT_EQ(big.root->localScale, Vec3(3, 3, 1));
    ASSERT_NE(big.root->find("Handle"), nullptr);
    // The reference must follow into BigPan's own Handle, so it has to survive being copied from
    // one template into another.
    EXPECT_EQ(big.root->get<Everything>()->anchor.get(), big.root->find("Handle"));
}

TEST_F(Loaded, FieldsNamingOneCatalogueShareOneObject) {
    Everything& room = *at("Room").get<Everything>();
    Everything& jar = *at("Room/Shelf/Jar").get<Everything>();
    ASSERT_TRUE(room.dough);
    // Pointer equality is the point here: two records with equal contents would not be enough.
    EXPECT_EQ(room.dough.get(), jar.dough.get());
    EXPECT_EQ(room.dough, engine.service<CatalogueLibrary>()->get<Dough>("Thin"));
    EXPECT_EQ(catalogueName(room.dough), "Thin");

    jar.dough->fresh = false; // seen through every holder
    EXPECT_FALSE(room.dough->fresh);
    // A second load of the same scene must reuse the library's object. The changed fresh flag is
    // therefore still false, not read anew from the file.
    auto again = loader.loadScene(engine, "scenes/Kitchen.json");
    EXPECT_EQ(again[1]->get<Everything>()->dough.get(), room.dough.get());
    EXPECT_FALSE(again[1]->get<Everything>()->dough->fresh);

    auto tomato = engine.service<CatalogueLibrary>()->get<Sauce>("Tomato");
    ASSERT_EQ(tomato->spices.size(), 2u);
    EXPECT_EQ(tomato->spices[1].name, "salt");
    EXPECT_EQ(tomato->spices[1].amount, 1);
    // record gives the catalogue entry as JSON, which is why heat is compared with a Value and not
    // an int.
    EXPECT_EQ(engine.service<CatalogueLibrary>()->record("Tomato")["heat"], Value(1));
}

// Does without the Loaded fixture, because here the engine itself loads the scenes and owns their
// roots.
TEST(BuildList, IndexIsPositionAndScenesLoadThroughTheEngine) {
    registerDataTestClasses();
    Engine engine;
    SceneLoader loader{DataFolder(fixtureData())};
    loader.install(engine);
    registerTestCatalogues(engine);

    ASSERT_EQ(engine.buildList().size(), 2u);
    EXPECT_EQ(engine.buildList()[0].name, "Splash");
    EXPECT_EQ(engine.buildList()[0].file, "scenes/Splash.json");
    // Splash is entry 0, so Kitchen has index 1, the same number activeSceneIndex reports after
    // the load below.
    EXPECT_EQ(engine.buildIndexOf("Kitchen"), 1);

    // Takes effect within the call: the checks that follow run without a step.
    engine.loadSceneNow(0);
    EXPECT_EQ(engine.activeSceneName(), "Splash");
    SceneObject* keeper = engine.find("Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_TRUE(keeper->survivesLoads);
    EXPECT_TRUE(keeper->get<Marker>()->awoken());

    // Here a step follows the request before the new scene is checked, unlike loadSceneNow above.
    engine.loadScene("Kitchen");
    engine.step(kFrame);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(engine.find("Logo"), nullptr);
    // The same address as before the load, so Keeper was carried over and not built again.
    EXPECT_EQ(engine.find("Keeper"), keeper);
    ASSERT_NE(engine.find("Room/Shelf"), nullptr);
    EXPECT_TRUE(engine.find("Room/Shelf")->get<Marker>()->awoken());
}

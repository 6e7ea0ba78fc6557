/*
 * Tests the game manager in an engine whose three scenes are empty: unlocking and its record in
 * the store, piece limits, the twin rule, the countdown, judging, defaults and the painted sprite.
 * A test makes a ManagerRig with a store file name of its own and then sets fields on gm and calls
 * it directly. What unlock() does depends on the active scene, so a test that wants an unlock
 * calls inScene first. GameMenager::instance and isgameing are static: the rig resets the first
 * but not the second, so a test that turns isgameing on has to turn it off again.
 */
#include "core/game_menager.hpp"

#include "ads/ad_manager.hpp"
#include "core/global_variables.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/texture.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/store/store_saver.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace game;
using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A file-level object, so both classes are registered before main starts the tests; one test below
// asks the registry for the manager's fields by name.
struct Registered {
    Registered() {
        ClassRegistry::global().add<GameMenager>("GameMenager");
        ClassRegistry::global().add<GlobalVariables>("GlobalVariables");
    }
} registered;

Topping topping(std::string name, bool locked) {
    Topping t;
    t.name = std::move(name);
    // The flag reads the other way round from its name: true means the topping is still locked,
    // and unlock() sets it to false. Cheeses work the same way, while seasonings call theirs
    // video_locked.
    t.video_unlocked = locked;
    return t;
}

// A manager with small catalogues and a store on a file of its own.
struct ManagerRig {
    std::filesystem::path file;
    std::shared_ptr<KeyValueStore> store = std::make_shared<KeyValueStore>();
    Engine engine;
    // Owned by the engine through its root object; the rig merely points to it.
    GameMenager* gm = nullptr;

    explicit ManagerRig(const std::string& storeName) {
        // The name holds no process id and the file is not deleted here, so a second rig with the
        // same name finds what the first one stored.
        file = std::filesystem::temp_directory_path() / ("pizza-gm-" + storeName + ".json");
        store->open(file.string());
        installStore(engine, store);
        engine.setBuildList({{"Splash", ""}, {"CheesesAndToppings", ""}, {"BakeAndSeasonings", ""}});
        engine.setSceneBuilder(
            [](Engine&, const BuildEntry&) { return std::vector<std::unique_ptr<SceneObject>>{}; });
        // The rig starts in Splash, which is neither of the two scenes where unlock() works.
        engine.loadSceneNow(0);
        // A manager still held here would make the new one a twin, and a twin destroys its own
        // object.
        GameMenager::instance.reset();
        auto o = std::make_unique<SceneObject>("GameManager");
        gm = &o->add<GameMenager>();
        gm->toppings = std::make_shared<Toppings>();
        // "eg" is there because it is a part of "egg": the stored text is searched for names, so
        // unlocking one also unlocks the other at the next start.
        gm->toppings->toppingsCatgegories = {
            {"meat", {topping("egg", true), topping("eg", true), topping("ham", true)}}};
        gm->cheeses = std::make_shared<Cheeses>();
        gm->cheeses->cheeses = {{.name = "blue", .video_unlocked = true},
                                {.name = "swiss", .video_unlocked = true}};
        gm->seasonings = std::make_shared<Seasonings>();
        gm->seasonings->seasonings = {{.name = "basil", .video_locked = true}};
        // The catalogues are filled before this call, because adding a root wakes its components
        // at once.
        engine.addRoot(std::move(o));
    }
    void inScene(const std::string& name) {
        // loadScene merely asks for the scene; the load happens at the end of a frame, so one step
        // is needed before the scene is active.
        engine.loadScene(name);
        engine.step(kFrame);
    }
};

} // namespace

TEST(GameMenager, UnlockIsStoredAtFrameEndAndRestoredOnTheNextStart) {
    std::string path;
    {
        ManagerRig rig("unlock");
        path = rig.file.string();
        // The rig's constructor has already opened this file, perhaps with the contents of an
        // earlier run. It is deleted and opened again so that the store starts empty.
        std::filesystem::remove(path);
        rig.store->open(path);
        rig.inScene("CheesesAndToppings");
        rig.gm->type = UnlockType::topping;
        // Points into the catalogue's own vector, so the lists must not grow or shrink while an
        // offer is pending.
        rig.gm->currentToppingToUnlock = &rig.gm->toppings->toppingsCatgegories[0].toppings[0];
        auto button = std::make_unique<SceneObject>("EggButton");
        SceneObject* lockMark = button->createChild("Lock");
        rig.gm->toUnlockIfCheeseOrSeasoning = Ref<SceneObject>(rig.engine.addRoot(std::move(button)));
        rig.gm->unlock();
        // unlock() switches off the "Lock" child of the button it was given, and it does so for a
        // topping too, whatever the field's name says.
        EXPECT_FALSE(lockMark->activeSelf());
        EXPECT_FALSE(rig.gm->toppings->toppingsCatgegories[0].toppings[0].video_unlocked);

        rig.gm->type = UnlockType::cheese;
        rig.gm->currentCheeseToUnlock = &rig.gm->cheeses->cheeses[1];
        rig.gm->unlock();
        rig.inScene("BakeAndSeasonings");
        // type still says cheese at this point. In the baking scene unlock() takes the offered
        // seasoning all the same, and the stored cheeses stay at a single "#swiss".
        rig.gm->currentSeasoningToUnlock = &rig.gm->seasonings->seasonings[0];
        rig.gm->unlock();
        rig.engine.step(kFrame); // the store writes itself at the frame's end
        rig.store->flush();       // on its writer's thread: wait for it
        // Read back while the game still runs: nothing waits for a clean exit.
        KeyValueStore onDisk;
        onDisk.open(path);
        EXPECT_EQ(onDisk.getString("seasoningsUnlocked"), "#basil");
    }
    // Opened after the first rig is gone, so what is read can come from nowhere but the file.
    KeyValueStore reread;
    reread.open(path);
    EXPECT_EQ(reread.getString("toppingsUnlocked"), "#egg");
    EXPECT_EQ(reread.getString("cheesesUnlocked"), "#swiss");
    EXPECT_EQ(reread.getString("seasoningsUnlocked"), "#basil");

    // A new run: flags start as authored and are cleared from the store.
    ManagerRig next("unlock");
    next.store->open(path);
    std::vector<std::string> lines;
    int id = Log::addListener([&](LogKind, std::string_view t) { lines.emplace_back(t); });
    // Goes through the catalogues and clears the flag of each item whose name occurs in the stored
    // text. With "#egg" stored, "egg" and "eg" open and "ham" stays locked.
    next.gm->InitKeyStoreAndUnlockItems();
    Log::removeListener(id);
    auto& t = next.gm->toppings->toppingsCatgegories[0].toppings;
    EXPECT_FALSE(t[0].video_unlocked);
    EXPECT_FALSE(t[1].video_unlocked) << "\"eg\" is inside #egg: the stored text is searched as a whole";
    EXPECT_TRUE(t[2].video_unlocked);
    EXPECT_TRUE(next.gm->cheeses->cheeses[0].video_unlocked);
    EXPECT_FALSE(next.gm->cheeses->cheeses[1].video_unlocked);
    EXPECT_FALSE(next.gm->seasonings->seasonings[0].video_locked);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "AAAA: #egg"), lines.end());
    std::filesystem::remove(path);
}

TEST(GameMenager, UnlockOutsideTheMenuScenesChangesNothing) {
    ManagerRig rig("outside");
    // The offer is complete and type is topping by default, so the scene is the one thing that
    // holds the unlock back.
    rig.gm->currentToppingToUnlock = &rig.gm->toppings->toppingsCatgegories[0].toppings[2];
    rig.gm->unlock();
    EXPECT_TRUE(rig.gm->toppings->toppingsCatgegories[0].toppings[2].video_unlocked);
    EXPECT_FALSE(rig.store->hasKey("toppingsUnlocked"));
    std::filesystem::remove(rig.file);
}

TEST(UnlockList, AnyPartOfTheStoredTextCounts) {
    struct Case {
        const char* stored;
        const char* name;
        bool has;
    };
    // The name must lie inside the stored text, not the other way round: "#eg" does not unlock
    // "egg". The # is no boundary either, since "egg" is found without one and "#tuna fish"
    // answers for "tuna".
    for (const Case& c : std::vector<Case>{{"#egg", "egg", true},
                                           {"#egg", "eg", true},
                                           {"#eg", "egg", false},
                                           {"#ham#egg", "egg", true},
                                           {"#ham#egg#egg", "ham", true},
                                           {"", "egg", false},
                                           {"egg", "egg", true},
                                           {"#tuna fish", "tuna", true},
                                           {"#ham", "egg", false}})
        EXPECT_EQ(unlockListHas(c.stored, c.name), c.has) << c.stored << " / " << c.name;
}

TEST(GameMenager, TwentyPiecesOfOneNameAtMost) {
    ManagerRig rig("max");
    // The check is asked before a piece is added and counts those already there: 19 gives false,
    // 20 gives true.
    for (int i = 0; i < 19; ++i)
        rig.gm->pizza.cheeses.push_back({.name = "A"});
    EXPECT_FALSE(rig.gm->checkIfMaxNumberOfCheese("A")); // the 20th is accepted
    rig.gm->pizza.cheeses.push_back({.name = "A"});
    EXPECT_TRUE(rig.gm->checkIfMaxNumberOfCheese("A")); // the 21st is refused
    EXPECT_FALSE(rig.gm->checkIfMaxNumberOfCheese("B"));
    for (int i = 0; i < 20; ++i)
        rig.gm->pizza.toppings.push_back({.name = "egg"});
    EXPECT_TRUE(rig.gm->checkIfMaxNumberOfTopping("egg"));
    // Kinds are counted apart: twenty toppings named "egg" do not use up the seasoning of that
    // name.
    EXPECT_FALSE(rig.gm->checkIfMaxNumberOfSeasoning("egg"));
    std::filesystem::remove(rig.file);
}

TEST(GameMenager, TwinDestroysItsOwnObjectAndTimeScaleResets) {
    ManagerRig rig("twin");
    // A slowed clock shows that a manager sets the scale back to 1 as it wakes, even one that
    // turns out to be a twin.
    rig.engine.time().setTimeScale(0.25f);
    auto twin = std::make_unique<SceneObject>("GameManager");
    twin->add<GameMenager>();
    Ref<SceneObject> twinRef(rig.engine.addRoot(std::move(twin)));
    EXPECT_EQ(rig.engine.time().timeScale(), 1.0f);
    // The reference to the twin is checked after a full frame and must be empty by then, while
    // instance still names the first manager.
    rig.engine.step(kFrame);
    EXPECT_FALSE(twinRef);
    EXPECT_EQ(GameMenager::instance.get(), rig.gm);
    std::filesystem::remove(rig.file);
}

TEST(GameMenager, CountdownRunsOnlyWhileAStationIsOnScreen) {
    ManagerRig rig("countdown");
    // time2 is the full length and time1 what is left of it. While no station is on screen, a
    // frame leaves time1 at the full 0.05.
    rig.gm->time2 = 0.05f;
    rig.engine.step(kFrame);
    EXPECT_FLOAT_EQ(rig.gm->time1, 0.05f);
    GameMenager::isgameing = true;
    rig.engine.step(kFrame);
    EXPECT_NEAR(rig.gm->time1, 0.05f - kFrame, 1e-6);
    // The first counted frame left about 0.033. These two take it to about 0.017 and then to the
    // end, where time1 is filled from time2 again.
    rig.engine.step(kFrame);
    rig.engine.step(kFrame);
    EXPECT_FLOAT_EQ(rig.gm->time1, 0.05f); // ran out and restarted
    // Static, so left at true it would set the countdown going in later tests and break the check
    // of the defaults.
    GameMenager::isgameing = false;
    std::filesystem::remove(rig.file);
}

TEST(GameMenager, JudgingAnEmptyOrderAndCheckLog) {
    ManagerRig rig("judge");
    std::vector<std::string> lines;
    int id = Log::addListener([&](LogKind, std::string_view t) { lines.emplace_back(t); });
    // Neither the pizza nor the order has dough, yet that does not count as a match: the dough
    // line is logged, then "False". Comparing the whole list also shows that no other line was
    // logged.
    rig.gm->check();
    Log::removeListener(id);
    EXPECT_EQ(lines, (std::vector<std::string>{"Ne valja testo", "False"}));
    std::filesystem::remove(rig.file);
}

TEST(GameMenager, StartsWithTheDocumentedDefaults) {
    ManagerRig rig("defaults");
    const GameMenager& g = *rig.gm;
    EXPECT_TRUE(g.pizza.cheeses.empty() && g.pizza.toppings.empty() && g.pizza.seasoning.empty());
    EXPECT_FALSE(g.pizza.dough);
    EXPECT_EQ(static_cast<int>(g.pizza.shape), 0);
    EXPECT_EQ(static_cast<int>(g.pizza.bakedOption), 0);
    ASSERT_NE(g.orderedPizza, nullptr);
    EXPECT_FALSE(g.orderedPizza->dough);
    EXPECT_EQ(g.lastOneIndexOfChars, -1);
    EXPECT_EQ(g.charPrefabIndex, 0);
    EXPECT_EQ(g.indexOfScene, 0);
    EXPECT_EQ(g.type, UnlockType::topping);
    EXPECT_FALSE(g.MainSceneAlreadyLoadedOnce);
    EXPECT_FALSE(g.PaintSceneBack);
    for (bool flag :
         {g.TutorialEnabledOnDoughScene, g.TutorialEnabledOnMakeSauceScene, g.TutorialEnabledOnPaintScene,
          g.TutorialEnabledOnCheeseAndToppingsScene, g.TutorialEnabledOnBakingScene})
        EXPECT_TRUE(flag);
    EXPECT_FALSE(GameMenager::isgameing);
    EXPECT_EQ(g.time1, 0.0f);
    EXPECT_EQ(g.time2, 0.0f);

    // Static, so it may hold a value from before. Cleared here, the text checked below must come
    // from the component waking in addRoot.
    GlobalVariables::applicationID.clear();
    auto globals = std::make_unique<SceneObject>("GlobalVariables");
    globals->add<GlobalVariables>();
    rig.engine.addRoot(std::move(globals));
    EXPECT_EQ(GlobalVariables::applicationID, "package.name");
    std::filesystem::remove(rig.file);
}

TEST(GameMenager, ATypeLeftAtCheeseUnlocksTheOfferedCheese) {
    ManagerRig rig("stale-type");
    rig.inScene("CheesesAndToppings");
    rig.gm->currentCheeseToUnlock = &rig.gm->cheeses->cheeses[0];
    // Both a cheese and a topping are on offer, and type alone decides. The topping was offered
    // last and still stays locked.
    rig.gm->type = UnlockType::cheese; // left by an earlier cheese offer
    rig.gm->currentToppingToUnlock = &rig.gm->toppings->toppingsCatgegories[0].toppings[2];
    const ClassInfo* info = ClassRegistry::global().of(*rig.gm);
    // Reading the field through the registry gives the name of the item pointed to, not an
    // address.
    EXPECT_EQ(info->field("currentCheeseToUnlock")->write(*rig.gm), Value("blue")); // `print` shows the offer
    rig.gm->unlock();
    EXPECT_TRUE(rig.gm->toppings->toppingsCatgegories[0].toppings[2].video_unlocked);
    EXPECT_FALSE(rig.gm->cheeses->cheeses[0].video_unlocked);
    EXPECT_EQ(rig.store->getString("cheesesUnlocked"), "#blue");
    // The name is appended without a look at what is stored already. The longer text reads the
    // same, since a name needs to be found just once.
    rig.gm->unlock(); // the same item twice is stored twice
    EXPECT_EQ(rig.store->getString("cheesesUnlocked"), "#blue#blue");
    EXPECT_FALSE(rig.store->hasKey("toppingsUnlocked"));
    std::filesystem::remove(rig.file);
}

TEST(GameMenager, PaintedLayerBecomesAWholeTextureSprite) {
    ManagerRig rig("sprite");
    // textura is still null here, and the call has to leave sprite empty instead of building one
    // on nothing.
    rig.gm->CreateSpriteFromPaintTexture(3, 4); // nothing painted: nothing made
    EXPECT_FALSE(rig.gm->sprite);
    rig.gm->textura = Texture::create(64, 32);
    rig.gm->CreateSpriteFromPaintTexture(1, 2); // the sizes are not used
    ASSERT_TRUE(rig.gm->sprite);
    EXPECT_EQ(rig.gm->sprite->texture(), rig.gm->textura);
    // The rectangle is the whole 64 by 32 texture, although the call passed 1 and 2.
    Rect r = rig.gm->sprite->textureRect();
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.w, 64);
    EXPECT_EQ(r.h, 32);
    EXPECT_EQ(rig.gm->sprite->pivot().x, 0.5f);
    EXPECT_EQ(rig.gm->sprite->pivot().y, 0.5f);
    EXPECT_FLOAT_EQ(rig.gm->sprite->size().x, 0.64f); // 100 pixels per unit
    EXPECT_FLOAT_EQ(rig.gm->sprite->size().y, 0.32f);
    std::filesystem::remove(rig.file);
}

TEST(GameMenager, ShowtishiShowsThePanelAndAsksForAnAdInASecond) {
    ManagerRig rig("tishi");
    // Both references are empty, so this call must come through without touching either.
    rig.gm->showtishi(); // no panel, no ad manager: nothing to do
    auto panel = std::make_unique<SceneObject>("tishipanl");
    panel->setActive(false);
    rig.gm->tishipanl = Ref<SceneObject>(rig.engine.addRoot(std::move(panel)));
    // This object is never given to the engine, so the ad manager is neither woken nor updated.
    // That is why instance is set by hand, and why insertdelay still holds exactly what
    // showtishi() wrote.
    SceneObject adObject("ADManager");
    auto& ads = adObject.add<ADManager>();
    ADManager::instance = &ads;
    rig.gm->showtishi();
    // The static must not go on naming an object that ends with this test.
    ADManager::instance.reset();
    EXPECT_TRUE(rig.gm->tishipanl->activeSelf());
    EXPECT_FLOAT_EQ(ads.insertdelay, 1.0f);
    std::filesystem::remove(rig.file);
}

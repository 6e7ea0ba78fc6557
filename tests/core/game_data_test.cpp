// The scene chain as the game ships it: every scene of the build list
// loads, in the order the code relies on, and carries what the scene flow
// and the menus find by path (the curtain, "Canvas" with its menu manager,
// the pop-ups, the managers of the start-up scene).
#include "ads/ad_classes.hpp"
#include "ads/ad_manager.hpp"
#include "core/catalogue_codecs.hpp"
#include "core/core_classes.hpp"
#include "core/game_menager.hpp"
#include "core/global_variables.hpp"
#include "core/menus/menu.hpp"
#include "core/menus/menu_manager.hpp"
#include "core/scene_flow/animator_controller.hpp"
#include "front/front_classes.hpp"
#include "platform/anim/animation_classes.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_classes.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/data/scene_loader.hpp"
#include "platform/input/button.hpp"
#include "platform/input/input_classes.hpp"
#include "platform/physics/physics_classes.hpp"
#include "platform/render/render_classes.hpp"
#include "platform/render/text.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/view_classes.hpp"
#include "sound/sound_classes.hpp"
#include "sound/sound_manager.hpp"
#include "kit/kit_classes.hpp"
#include "language/language_classes.hpp"
#include "stations/bake/bake_classes.hpp"
#include "stations/dough/dough_classes.hpp"
#include "stations/mixing/mixing_classes.hpp"
#include "stations/paint/paint_classes.hpp"
#include "stations/toppings/toppings_classes.hpp"
#include "stations/sauce/sauce_classes.hpp"

#include <gtest/gtest.h>

using namespace game;
using namespace platform;

namespace {

const std::string kData = std::string(PIZZA_SOURCE_DIR) + "/data";

// An engine with the services and component classes that the shipped scene files are loaded with.
// The tests read the object trees the loader returns and never add them to the engine, so they see
// the scenes as authored, before any component has run.
class GameData : public ::testing::Test {
protected:
    GameData() {
        installView(engine, 1080, 1920);
        installInput(engine);
        installPhysics(engine);
        installAnimation(engine, kData + "/animations");
        installAudio(engine, kData + "/sound", false);
        RenderSetup render;
        // Art is given two places: the build's own output first, then the source tree.
        render.artFolders = {std::string(PIZZA_BINARY_DIR) + "/data/art", kData + "/art"};
        render.draw = false;
        installRender(engine, std::move(render));
        loader.install(engine);
        registerCatalogueTypes(engine);
        registerCoreClasses();
        registerAdClasses();
        registerSoundClasses();
        registerLanguageClasses(engine);
        registerKitClasses();
        registerMixingClasses();
        registerDoughClasses();
        registerSauceClasses();
        registerPaintClasses();
        registerToppingsClasses();
        registerBakeClasses();
        registerFrontClasses();
    }

    // The roots of a scene, built but not woken.
    std::vector<std::unique_ptr<SceneObject>> roots(const std::string& scene) {
        // The scene is found by name in the build list and its file comes from there. The caller
        // owns the returned roots, and pointers taken from them end with that vector.
        const int i = engine.buildIndexOf(scene);
        EXPECT_GE(i, 0) << scene;
        return loader.loadScene(engine, engine.buildList()[static_cast<std::size_t>(i)].file);
    }
    static SceneObject* at(const std::vector<std::unique_ptr<SceneObject>>& rs, const std::string& path) {
        // The part before the first slash names a root and the rest is searched below it:
        // "Canvas/PopUps" is the root "Canvas" and then find("PopUps"). Without a slash the whole
        // path is the root's name, because substr up to npos takes everything. The result is null
        // when no root has that name.
        auto slash = path.find('/');
        for (auto& r : rs)
            if (r->name() == path.substr(0, slash))
                return slash == std::string::npos ? r.get() : r->find(path.substr(slash + 1));
        return nullptr;
    }

    // Declared before the engine and so destroyed after it: what the engine was given by install()
    // stays valid until the engine is gone.
    SceneLoader loader{DataFolder(kData)};
    Engine engine;
};

// What a button's press calls first.
// The binding that leaves the scene: the last one (the painting station
// hands its layer on first).
const EventBinding* lastBinding(SceneObject* button) {
    // A missing object, an object without a Button and a button without bindings all give null, so
    // a caller needs one check for the three. The pointer reaches into the button and is good
    // while the scene's roots live.
    auto* b = button ? button->get<Button>() : nullptr;
    return b && !b->onClick.bindings.empty() ? &b->onClick.bindings.back() : nullptr;
}

} // namespace

// The position in this list is the scene's build index, so a scene added or moved here shifts the
// numbers that other code uses, such as the range 2 to 8 in the next test.
TEST_F(GameData, BuildListIsInTheOrderTheCodeCountsOn) {
    std::vector<std::string> names;
    for (auto& e : engine.buildList())
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Intro", "Splash", "MainScene", "MakeDough", "MakeSauce",
                                               "PaintWithSauce", "CheesesAndToppings", "BakeAndSeasonings",
                                               "checkOrderAndDeliverPizza", "TransitionScene"}));
}

TEST_F(GameData, EverySceneHasItsCameraAndEveryPlayedSceneItsCurtainMenusAndWayOn) {
    for (auto& entry : engine.buildList()) {
        // Adds the scene's name to any failure inside the loop. A failed ASSERT leaves the whole
        // test, so the scenes after it are then not looked at.
        SCOPED_TRACE(entry.name);
        auto rs = roots(entry.name);
        SceneObject* cam = at(rs, "Main Camera");
        ASSERT_NE(cam, nullptr);
        EXPECT_EQ(cam->tag, "MainCamera");
        EXPECT_NE(cam->get<Camera>(), nullptr);

        const int index = engine.buildIndexOf(entry.name);
        // Leaves out Intro (0), Splash (1) and TransitionScene (9). The played scenes run from
        // MainScene (2) to checkOrderAndDeliverPizza (8).
        if (index < 2 || index > 8) continue;
        SceneObject* curtain = at(rs, "TransitionScreenHolder/AnimationHolder");
        ASSERT_NE(curtain, nullptr);
        EXPECT_NE(curtain->get<animatorController>(), nullptr);
        auto* animator = curtain->get<Animator>();
        ASSERT_NE(animator, nullptr);
        const AnimationController& c = *animator->controller();
        // stateIndex is negative for an unknown state, so both must be checked before the result
        // is cast to an index below.
        ASSERT_GE(c.stateIndex("TransitionHide"), 0);
        ASSERT_GE(c.stateIndex("TransitionShow"), 0);
        const AnimationState& show = c.states[static_cast<std::size_t>(c.stateIndex("TransitionShow"))];
        ASSERT_FALSE(show.events.empty());
        // The next scene is loaded by this event at the very end of the closing state. Placed
        // earlier, it would change the scene while the curtain was still moving; without it, the
        // curtain would close and the game would stay where it is.
        EXPECT_EQ(show.events.back().operation, "GoNextScene");
        EXPECT_FLOAT_EQ(show.events.back().time, show.length);
        // The default pose is open: a scene that does not open the curtain
        // is not hidden behind it.
        EXPECT_NE(c.defaultState, c.stateIndex("TransitionShow"));

        EXPECT_NE(at(rs, "Canvas")->get<MenuManager>(), nullptr);
        // The main scene goes on by taking an order and the delivery scene by
        // its next-order button, not by a forward button.
        if (entry.name == "MainScene" || entry.name == "checkOrderAndDeliverPizza") continue;
        if (entry.name == "BakeAndSeasonings") {
            // The seasoning shelf goes straight on to the delivery scene.
            const EventBinding* fwd = lastBinding(at(rs, "Canvas/PanelSeasoning/ForwardBtn"));
            ASSERT_NE(fwd, nullptr);
            EXPECT_EQ(fwd->component, "Baking_Seasoning_SceneController");
            EXPECT_EQ(fwd->operation, "NextScene");
            continue;
        }
        // MakeDough, MakeSauce, PaintWithSauce and CheesesAndToppings get this far, and all four
        // keep their forward button directly under "Canvas".
        const EventBinding* fwd = lastBinding(at(rs, "Canvas/ForwardBtn"));
        ASSERT_NE(fwd, nullptr);
        if (entry.name == "CheesesAndToppings") {
            // Forward opens the cheeses panel first, then loads the bake scene.
            EXPECT_EQ(fwd->component, "CheeseToppingSceneController");
            EXPECT_EQ(fwd->operation, "forward");
            continue;
        }
        // MakeDough, MakeSauce and PaintWithSauce are left, and their buttons hand over to the
        // menu manager.
        EXPECT_EQ(fwd->component, "MenuManager");
        EXPECT_EQ(fwd->operation, "GoToNext");
    }
}

// The names and paths here are a contract between the scene file and the code: renaming an object
// in the scene breaks the search for it without any compile error.
TEST_F(GameData, MainScenePopUpsAreWhereTheMenuManagerLooks) {
    auto rs = roots("MainScene");
    SceneObject* popUps = at(rs, "Canvas/PopUps");
    ASSERT_NE(popUps, nullptr);
    for (const char* name :
         {"PopUpMessage", "PopUpBackToHome", "PopUpRate", "PopUpInterstitial", "exitpopup"}) {
        SceneObject* p = popUps->findChild(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_NE(p->get<Menu>(), nullptr) << name;
        auto* a = p->get<Animator>();
        ASSERT_NE(a, nullptr) << name;
        EXPECT_TRUE(a->hasFlag("IsOpen")) << name;
    }
    for (const char* label : {"PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader",
                              "PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage"})
        EXPECT_NE(popUps->find(label)->get<Text>(), nullptr) << label;
    // A reference into the menu manager, which belongs to rs, so it is valid while rs is in scope.
    auto& hidden = at(rs, "Canvas")->get<MenuManager>()->disabledObjects;
    ASSERT_EQ(hidden.size(), 1u);
    // Compares the objects themselves: the entry must lead to this very pop-up, not to another one
    // with the same name.
    EXPECT_EQ(hidden[0].get(), popUps->findChild("exitpopup"));
}

TEST_F(GameData, StartUpSceneBringsTheManagersOfTheWholeRun) {
    auto rs = roots("Intro");
    SceneObject* gm = at(rs, "GameManager");
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(gm->get<GameMenager>(), nullptr);
    EXPECT_NE(gm->get<GlobalVariables>(), nullptr);
    const GameMenager& m = *gm->get<GameMenager>();
    // These four are references to catalogue data, and a null one means that the scene's reference
    // did not lead to a catalogue.
    EXPECT_TRUE(m.orders && m.toppings && m.cheeses && m.seasonings);

    SceneObject* sound = at(rs, "SoundManager");
    ASSERT_NE(sound, nullptr);
    auto* sm = sound->get<SoundManager>();
    ASSERT_NE(sm, nullptr);
    // Exactly the four sources, each on its own child.
    ASSERT_EQ(sound->childCount(), 4u);
    // The rows follow the order of the children, so i below picks both the row and the child. Each
    // row ties a field of the sound manager to the clip it must play.
    const std::pair<Ref<AudioSource>*, const char*> sources[] = {{&sm->buttonClick, "button_click_1"},
                                                                 {&sm->buttonClick2, "button_click_2"},
                                                                 {&sm->menuMusic, "menu_music"},
                                                                 {&sm->gameplayMusic, "gameplay_music"}};
    for (std::size_t i = 0; i < 4; ++i) {
        AudioSource* s = sources[i].first->get();
        ASSERT_NE(s, nullptr) << sources[i].second;
        // Together with the clip's name this catches two fields that were swapped, which a check
        // for null would let pass.
        EXPECT_EQ(&s->object(), sound->child(i));
        ASSERT_NE(s->clip, nullptr);
        EXPECT_EQ(s->clip->name(), sources[i].second);
        // A source with this set would sound by itself instead of waiting for the sound manager.
        EXPECT_FALSE(s->playOnAwake) << sources[i].second;
    }

    SceneObject* ads = at(rs, "ADManager");
    ASSERT_NE(ads, nullptr);
    EXPECT_NE(ads->get<ADManager>(), nullptr);
    EXPECT_NE(ads->find("Canvas_AD/Image"), nullptr);
    // These are looked up by path under the ad manager's own object, so the nesting counts as well
    // as the names.
    for (const char* p :
         {"native", "nativeImg", "InsertTest", "bannerTest", "videoTest", "InsertVideo", "gameCenterDialog"})
        EXPECT_NE(ads->find(std::string("Canvas_AD/ADTest/") + p), nullptr) << p;
}

// The scene chain: start-up and splash timing, the transition scene's rule
// for what comes next, the curtain that leads into it, and the small
// helpers that go home or hide an overlay.
#include "flow_rig.hpp"

#include "core/global_variables.hpp"
#include "core/menus/menu_manager.hpp"
#include "core/scene_flow/animator_controller.hpp"
#include "core/scene_flow/home_btn.hpp"
#include "core/scene_flow/intro_loading.hpp"
#include "core/scene_flow/loading_enable.hpp"
#include "core/scene_flow/placeholder_scene.hpp"
#include "core/scene_flow/splash_scene.hpp"
#include "core/scene_flow/transition_scene_controller.hpp"
#include "platform/anim/animator.hpp"

using namespace flow_test;
using namespace game;
using platform::SceneObject;

namespace {

// Builds small scenes in process, enters them, steps time and checks which scene becomes active,
// what was logged and what the manager and the static flags hold. A builder is registered with
// onScene before enter is called for that scene, and one stepped frame lets the scene's components
// do their start work. The curtain tests then follow control from a station through
// TransitionScene to the scene it chooses. The manager and the static flags carry over from one
// scene to the next, so tests set them on purpose before the step they check.
template <class Controller>
FlowTest::Builder controlledBy() {
    return [](FlowTest::Roots& roots) {
        roots.push_back(FlowTest::camera());
        roots.back()->add<Controller>();
    };
}

class SceneFlow : public FlowTest {};

} // namespace

TEST_F(SceneFlow, StartUpSceneMovesOnToTheSplashAfterTwoAndAHalfSeconds) {
    onScene("Intro", controlledBy<IntroLoading>());
    enter("Intro");
    // A change can only be seen at a frame's end, so the time may be off by one frame; 1e-4 takes
    // up rounding.
    EXPECT_NEAR(secondsUntilSceneChanges(5), 2.5, kFrame + 1e-4);
    EXPECT_EQ(engine().activeSceneName(), "Splash");
}

TEST_F(SceneFlow, SplashRestoresUnlocksAtOnceAndLeavesForTheMainSceneAfterNineSeconds) {
    store().setString("toppingsUnlocked", "#ham");
    manager().toppings = std::make_shared<Toppings>();
    // The flag starts as true although ham is in the stored list, so finding it false one frame
    // later proves that the restore ran.
    manager().toppings->toppingsCatgegories = {{"meat", {{.name = "ham", .video_unlocked = true}}}};
    onScene("Splash", [](Roots& roots) {
        roots.push_back(camera());
        roots.back()->add<SplashScene>().sceneToLoad =
            "MakeDough"; // the splash always goes to the main scene
    });
    enter("Splash");
    stepFrames(1);
    EXPECT_EQ(count("AAAA: #ham"), 1);
    EXPECT_FALSE(manager().toppings->toppingsCatgegories[0].toppings[0].video_unlocked);

    // Three waits of 3 s, each resuming on the first frame past its end:
    // never before 9 s, and at most a frame late for each wait.
    enter("Splash");
    const double took = secondsUntilSceneChanges(12);
    // No frame of slack below 9 s: a wait may end late but not early, and 1e-4 is there for
    // rounding alone.
    EXPECT_GE(took, 9.0 - 1e-4);
    EXPECT_LE(took, 9.0 + 3 * kFrame + 1e-4);
    EXPECT_EQ(engine().activeSceneName(), "MainScene");
}

TEST_F(SceneFlow, TransitionSceneChoosesWhatComesNextOneSecondLater) {
    // The first two fields are set before the scene is entered; the others are what must be found
    // once it has chosen.
    struct Case {
        int indexOfScene;
        bool mainSceneToBeLoaded;
        const char* loads;
        const char* logs; // nullptr: no "----------" line
        int indexAfter;
        bool mainSceneAlreadyLoadedOnceAfter;
    };
    // Without a request to go home, indexOfScene is the scene just left and the next one is
    // loaded: 4 is MakeSauce, 5 leads to CheesesAndToppings. With index 4 and the request set,
    // MainScene is loaded instead, the index stays 4 and MainSceneAlreadyLoadedOnce drops to
    // false.
    const Case cases[] = {
        {8, false, "MainScene", nullptr, 8, true},       // the end of an order
        {4, true, "MainScene", "----------4", 4, false}, // a station asked to go home: the title plays again
        {7, false, "Splash", "----------0", 0, true},    // a detour from the bake station starts over
        {2, false, "MakeDough", "----------2", 2, true},
        {5, false, "CheesesAndToppings", "----------5", 5, true},
    };
    onScene("TransitionScene", controlledBy<TransitionSceneController>());
    for (const Case& c : cases) {
        SCOPED_TRACE("indexOfScene " + std::to_string(c.indexOfScene));
        manager().indexOfScene = c.indexOfScene;
        // This flag and isgameing start as true in each case, so a false afterwards must come from
        // the transition scene and not from the case before.
        manager().MainSceneAlreadyLoadedOnce = true;
        GlobalVariables::mainSceneToBeLoaded = c.mainSceneToBeLoaded;
        GameMenager::isgameing = true;
        // Log lines pile up over the loop; the mark limits the search below to those of this case.
        const std::size_t before = lines().size();
        enter("TransitionScene");

        const double took = secondsUntilSceneChanges(3);
        EXPECT_FALSE(GameMenager::isgameing);
        EXPECT_NEAR(took, 1.0, kFrame + 1e-4);
        EXPECT_EQ(engine().activeSceneName(), c.loads);
        std::vector<std::string> dashes;
        for (std::size_t i = before; i < lines().size(); ++i)
            if (lines()[i].starts_with("----------")) dashes.push_back(lines()[i]);
        // Comparing whole lists catches a second line as well as a missing one, and for nullptr it
        // demands that there is none.
        EXPECT_EQ(dashes, c.logs ? std::vector<std::string>{c.logs} : std::vector<std::string>{});
        EXPECT_EQ(manager().indexOfScene, c.indexAfter);
        EXPECT_EQ(manager().MainSceneAlreadyLoadedOnce, c.mainSceneAlreadyLoadedOnceAfter);
        // The request is used up by one transition; left set, it would send the next one to
        // MainScene too.
        EXPECT_FALSE(GlobalVariables::mainSceneToBeLoaded);
    }
}

namespace {

// A station with the curtain and a menu manager, as the scene data has them.
FlowTest::Builder stationWithCurtain(FlowTest& rig) {
    // The builder holds the rig by reference and can run after this function has returned, so the
    // rig must outlive it. The tests pass their own fixture, which does.
    return [&rig](FlowTest::Roots& roots) {
        roots.push_back(FlowTest::camera());
        roots.back()->add<PlaceholderScene>();
        auto canvas = std::make_unique<SceneObject>("Canvas");
        canvas->add<MenuManager>();
        roots.push_back(std::move(canvas));
        // The forward test looks the animator up as TransitionScreenHolder/AnimationHolder, so
        // these two names must stay in step with that path.
        auto holder = std::make_unique<SceneObject>("TransitionScreenHolder");
        SceneObject* curtain = holder->createChild("AnimationHolder");
        for (const char* part : {"Left", "Right", "Top"})
            curtain->createChild(part)->rect = platform::RectLayout{};
        rig.addAnimator(*curtain, "curtain");
        curtain->add<animatorController>();
        roots.push_back(std::move(holder));
    };
}

} // namespace

TEST_F(SceneFlow, ForwardClosesTheCurtainWhoseEndLeadsThroughTheTransitionScene) {
    onScene("MakeSauce", stationWithCurtain(*this));
    onScene("TransitionScene", controlledBy<TransitionSceneController>());
    enter("MakeSauce");
    // The index and isgameing checked next are set by the scene's own components, which need this
    // frame to run.
    stepFrames(1);
    EXPECT_EQ(manager().indexOfScene, 4);
    EXPECT_TRUE(GameMenager::isgameing);
    auto* curtain = engine().find("TransitionScreenHolder/AnimationHolder")->get<platform::Animator>();
    EXPECT_EQ(curtain->currentState(), "TransitionHide");

    GlobalVariables::mainSceneToBeLoaded = true; // left over: forward clears it
    MenuManager::ofScene(engine())->GoToNext();
    EXPECT_FALSE(GlobalVariables::mainSceneToBeLoaded);
    // Two changes are waited for in turn: the curtain's end brings TransitionScene, and that scene
    // then loads PaintWithSauce because the index is still 4.
    EXPECT_GT(secondsUntilSceneChanges(3), 0);
    EXPECT_EQ(engine().activeSceneName(), "TransitionScene");
    EXPECT_EQ(count("-----------------"), 1);
    EXPECT_GT(secondsUntilSceneChanges(3), 0);
    EXPECT_EQ(engine().activeSceneName(), "PaintWithSauce");
    EXPECT_EQ(count("----------4"), 1);
}

TEST_F(SceneFlow, ForwardWithoutInterstitialEndsInTheMainScene) {
    onScene("MakeDough", stationWithCurtain(*this));
    onScene("TransitionScene", controlledBy<TransitionSceneController>());
    enter("MakeDough");
    stepFrames(1);
    // Set after the station's first frame, so that the false at the end shows the transition scene
    // took its go-home branch.
    manager().MainSceneAlreadyLoadedOnce = true;
    MenuManager::ofScene(engine())->GoToNextWithoutInterstitial();
    // The opposite of GoToNext, which clears this flag. With it set, the transition scene picks
    // MainScene where it would otherwise go on from MakeDough.
    EXPECT_TRUE(GlobalVariables::mainSceneToBeLoaded);
    // The first wait ends in TransitionScene and the second in the scene it loads; the check on
    // the scene name covers both.
    secondsUntilSceneChanges(3);
    secondsUntilSceneChanges(3);
    EXPECT_EQ(engine().activeSceneName(), "MainScene");
    EXPECT_FALSE(manager().MainSceneAlreadyLoadedOnce);
    EXPECT_FALSE(GlobalVariables::mainSceneToBeLoaded);
}

TEST_F(SceneFlow, PlaceholdersRecordTheirIndexAndWhetherAStationIsOnScreen) {
    // The bool is the value isgameing must have once the scene has started: true for the two
    // stations, false for the other two.
    const std::pair<const char*, bool> scenes[] = {{"MainScene", false},
                                                   {"MakeDough", true},
                                                   {"BakeAndSeasonings", true},
                                                   {"checkOrderAndDeliverPizza", false}};
    for (auto [name, station] : scenes) {
        onScene(name, stationWithCurtain(*this));
        // Starts as the opposite of what is expected, so a placeholder that left the flag alone
        // would fail.
        GameMenager::isgameing = !station;
        enter(name);
        stepFrames(1);
        EXPECT_EQ(manager().indexOfScene, engine().buildIndexOf(name)) << name;
        EXPECT_EQ(GameMenager::isgameing, station) << name;
    }
}

TEST_F(SceneFlow, HomeButtonGoesStraightToTheMainSceneWhichPlaysItsTitleAgain) {
    onScene("MakeSauce", stationWithCurtain(*this));
    enter("MakeSauce");
    stepFrames(1);
    manager().MainSceneAlreadyLoadedOnce = true;
    engine().find("Canvas")->createChild("HomeBtn")->add<HomeBtn>().GoToMainScene();
    // Cleared by the call itself, before the load at the frame's end, so the main scene already
    // finds it false when it starts.
    EXPECT_FALSE(manager().MainSceneAlreadyLoadedOnce);
    stepFrames(1); // loaded at the end of this frame, no curtain and no transition scene
    EXPECT_EQ(engine().activeSceneName(), "MainScene");
    EXPECT_EQ(count("-----------------"), 0);
}

TEST_F(SceneFlow, LoadingOverlayHidesItselfTwoSecondsAfterItShows) {
    onScene("MakeDough", [](Roots& roots) {
        roots.push_back(std::make_unique<SceneObject>("Loading"));
        roots.back()->add<loadingEnable>();
    });
    enter("MakeDough");
    // The pointer is read again after the overlay has gone, so the overlay must be switched off
    // and not destroyed.
    SceneObject* overlay = engine().find("Loading");
    stepFrames(1);
    // The first frame and this step add up to 2.0 s since the scene was entered, and the overlay
    // must still show; the two frames after it carry the time past the end of the wait.
    step(2.0f - kFrame);
    EXPECT_TRUE(overlay->activeSelf());
    stepFrames(2);
    EXPECT_FALSE(overlay->activeSelf());
}

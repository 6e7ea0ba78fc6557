/*
 * Builds a small running game for one test and takes it down again. The constructor listens to the
 * log, clears the static state, opens a scratch store, installs view, input and animations, and
 * adds a game manager as a root. Scenes are made from the builders that a test registers by name,
 * and these are looked up when a scene loads, so onScene has to come before enter. The stepping
 * methods then move the game on in frames of kFrame seconds, while the lines heard collect for
 * count.
 */
#include "flow_rig.hpp"

#include "ads/ad_manager.hpp"
#include "core/core_classes.hpp"
#include "core/global_variables.hpp"
#include "core/menus/rate.hpp"
#include "platform/anim/animation_classes.hpp"
#include "platform/anim/animation_library.hpp"
#include "platform/anim/animator.hpp"
#include "platform/base/log.hpp"
#include "platform/input/input_classes.hpp"
#include "platform/render/render_classes.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/view_classes.hpp"
#include "sound/sound_manager.hpp"

#include <algorithm>

#include <unistd.h>

namespace flow_test {

using namespace platform;

namespace {

const std::vector<std::string> kBuildList = {"Intro",
                                             "Splash",
                                             "MainScene",
                                             "MakeDough",
                                             "MakeSauce",
                                             "PaintWithSauce",
                                             "CheesesAndToppings",
                                             "BakeAndSeasonings",
                                             "checkOrderAndDeliverPizza",
                                             "TransitionScene"};

// These statics outlive an engine, so they are cleared before a test, which must not inherit them,
// and after it, so that it leaves none behind.
void resetClassWideState() {
    game::GameMenager::instance.reset();
    game::GameMenager::isgameing = false;
    game::GlobalVariables::mainsceneloaded = false;
    game::GlobalVariables::takeAnotherOrder = false;
    game::GlobalVariables::mainSceneToBeLoaded = false;
    game::SoundManager::instance.reset();
    game::ADManager::instance.reset();
    game::ADManager::noInterstitials = false;
    game::Rate::alreadyRated = 0;
    game::Rate::appStartedNumber = 0;
}

} // namespace

FlowTest::FlowTest() {
    Log::setEnabled(false);
    // Lines of other kinds are dropped, so count() and lines() see LogKind::Line alone.
    listener_ = Log::addListener([this](LogKind kind, std::string_view text) {
        if (kind == LogKind::Line) lines_.emplace_back(text);
    });
    registerRenderClasses(); // the pop-ups' animations tint an Image
    registerInputClasses();
    registerAnimationClasses();
    game::registerCoreClasses(); // the curtain's animation calls GoNextScene
    resetClassWideState();

    storeFile_ = std::filesystem::temp_directory_path() /
                 ("pizza-flow-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    // A file left under the same name would otherwise bring old values into the store.
    std::filesystem::remove(storeFile_);
    store_ = std::make_shared<KeyValueStore>();
    store_->open(storeFile_.string());

    engine_ = std::make_unique<Engine>();
    installView(*engine_, 1080, 1920);
    input_ = &installInput(*engine_);
    installAnimation(*engine_, std::string(PIZZA_SOURCE_DIR) + "/data/animations");
    engine_->setService<KeyValueStore>(store_);

    std::vector<BuildEntry> list;
    // The file part stays empty because the scene builder below goes by the name.
    for (auto& name : kBuildList)
        list.push_back({name, ""});
    engine_->setBuildList(std::move(list));
    engine_->setSceneBuilder([this](Engine&, const BuildEntry& entry) {
        Roots roots;
        if (auto it = builders_.find(entry.name); it != builders_.end()) it->second(roots);
        return roots;
    });

    // The engine takes over the object, but moving the unique_ptr does not move the object itself,
    // so manager_ stays valid for as long as the engine keeps it.
    auto gm = std::make_unique<SceneObject>("GameManager");
    manager_ = &gm->add<game::GameMenager>();
    engine_->addRoot(std::move(gm));
}

FlowTest::~FlowTest() {
    // The engine goes first, by hand: builders_ and lines_ are declared after it and would
    // otherwise be destroyed before it, while the scene builder and the log listener may still use
    // them. The statics are cleared after that, so whatever the teardown changed is cleared too.
    engine_.reset();
    resetClassWideState();
    Log::removeListener(listener_);
    Log::setEnabled(true);
    std::filesystem::remove(storeFile_);
}

void FlowTest::enter(const std::string& name) {
    engine_->loadSceneNow(engine_->buildIndexOf(name));
}

void FlowTest::step(float seconds) {
    // Rounds to the nearest frame: 0.02 s is 1.2 frames and gives 1, 0.25 s gives 15. Plain
    // truncation could lose a frame when the division lands just below a whole number.
    stepFrames(static_cast<int>(seconds / kFrame + 0.5f));
}

void FlowTest::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        engine_->step(kFrame);
}

double FlowTest::secondsUntilSceneChanges(float limit) {
    // The change is recognised by name, so loading the same scene again does not count as one.
    const std::string from = engine_->activeSceneName();
    engine_->step(kFrame); // the scene's first frame
    const double first = engine_->time().time();
    while (engine_->time().time() - first < limit) {
        engine_->step(kFrame);
        // The load happens at the end of the frame that asked for it.
        if (engine_->activeSceneName() != from) return engine_->time().time() - first;
    }
    return -1;
}

int FlowTest::count(const std::string& line) const {
    // Whole lines are compared; a line that merely contains the text is not counted.
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

Animator& FlowTest::addAnimator(SceneObject& o, const std::string& controller) {
    auto& a = o.add<Animator>();
    a.setController(engine_->service<AnimationLibrary>()->get(controller));
    return a;
}

std::unique_ptr<SceneObject> FlowTest::camera() {
    auto cam = std::make_unique<SceneObject>("Main Camera");
    cam->tag = "MainCamera";
    cam->add<Camera>();
    return cam;
}

} // namespace flow_test

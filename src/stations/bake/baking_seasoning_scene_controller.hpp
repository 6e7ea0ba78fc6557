// The bake station's controller, on the main camera of "BakeAndSeasonings".
// Two panels in turn: the oven (heater, temperature and clock knobs, the
// start button, the lamp and the running clock hand) bakes the pizza, and
// only the clock decides how: 6 to 8 steps bake it light, 9 to 11 hard.
// Then the seasoning shelf: a seasoning chosen, each tap on the pizza
// sprinkles one piece and records it in the pizza being made.
#pragma once

#include "core/catalogues.hpp"
#include "core/pizza.hpp"
#include "kit/station/pizza_touch_target.hpp"
#include "kit/station/station.hpp"
#include "platform/base/math.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

#include <memory>
#include <vector>

namespace platform {
class Engine;
class Image;
class Slider;
} // namespace platform

namespace game {

class BakingTutorial;
class CheeseTutorial;

class Baking_Seasoning_SceneController : public platform::Behaviour, public Station, public PizzaTouchTarget {
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    static constexpr int kLightFrom = 6; // clock steps that bake light
    static constexpr int kHardFrom = 9;  // and hard
    static constexpr int kClockSteps = 12;

    platform::Color MoreBaked{0.8f, 0.6f, 0.45f, 1};
    platform::Color afterBake{0.95f, 0.8f, 0.65f, 1};
    std::shared_ptr<Seasonings> seassonings;
    ObjectRef temperatureBtn;
    ObjectRef heatersBtn;
    ObjectRef clockText; // its parent carries the clock's ticking
    platform::Ref<platform::Slider> slider;
    bool timeStarted = false;
    bool stopBaking = false;
    Seasoning* currentSeasoning = nullptr; // an entry of `seassonings`
    ObjectRef pizzaParent;
    ObjectRef pizza;
    bool SeasoningCanBePuttedOnPizza = false;
    ObjectRef timerArrowForChange;
    int timerSet = 0;
    float angle = 0;
    int temperature = 50;
    TemplateRef toppingPrefab;
    TemplateRef cheesePrefab;
    ObjectRef checkedImage;
    ObjectRef panelSeasoning;
    ObjectRef panelBaking;
    ObjectRef forwardBtnBakePanel;
    ObjectRef startTimeBtn;
    ObjectRef lamp;
    ObjectRef timeArrow;
    std::vector<ObjectRef> posOfHeaters;
    std::vector<platform::Ref<platform::Image>> heatersImages;
    int indexOfPoss = 0;
    std::vector<ObjectRef> shapes;
    std::vector<SpriteRef> pizza_shapesBaked;
    std::vector<SpriteRef> pizza_shapesMoreBaked;
    SpriteRef bakedEggSprite;
    std::vector<ObjectRef> eggsForBaking;
    ObjectRef seassoningTutorial;
    ObjectRef bakingTutorial;
    ObjectRef popUpVideo;
    std::vector<ObjectRef> labelsNames;
    bool tutorialsEnabled = true;
    ObjectRef tishi1;
    bool timerstartEnabled = true;

    // The controller of the loaded bake scene, if the main camera has one.
    static Baking_Seasoning_SceneController* of(platform::Engine& engine);

    void start() override;
    void update() override;

    void ChangeTemperature();
    void Heaters();
    void changeTime();
    void startTime();
    void ChangeToSeasonsPanel();
    void NextScene();
    void Back();
    // A seasoning button's choice (the button calls it through its own behaviour).
    void chooseSeasoning(Seasoning& s, platform::SceneObject& button);

    platform::Routine timeStart();
    platform::Routine blinkHeaters(platform::Ref<platform::Image> image);

    bool hintsEnabled() const override { return tutorialsEnabled; }
    void pointerEnteredPizza() override;
    void pointerLeftPizza() override;

    BakingTutorial* bakeHint() const;
    CheeseTutorial* seasoningHint() const;

    static void describe(platform::ClassBuilder<Baking_Seasoning_SceneController>& c);

private:
    void showBakingPanel();
    void setUpShape();
    void restorePieces();
    void bakeLook(const std::vector<SpriteRef>& shapePictures, platform::Color tint);
    void putSeasoning(platform::Vec2 world);
    void showHeater(std::size_t i, bool on);
};

} // namespace game

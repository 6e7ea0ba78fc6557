// The dough station's controller, on the main camera of "MakeDough": the
// dough choice, the ingredients on the table, mixing and the move to the
// stretch panel. The station's other behaviours find it on the main camera.
#pragma once

#include "core/catalogues.hpp"
#include "core/pizza.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

#include <memory>
#include <vector>

namespace platform {
class Image;
class Slider;
class Engine;
} // namespace platform

namespace game {

class IngridientTutorial;
class LadleTutorial;
class DoughStretchTutorial;
class StretchDought;

class DoughSceneController : public platform::Behaviour {
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    std::shared_ptr<Doughs> doughs;
    std::shared_ptr<Dough> choosenDough;
    int indexOfIngridient = 0;
    ObjectRef Scroll;
    std::vector<ObjectRef> ingridientsOnTable;
    std::vector<ObjectRef> labelsNamesOnTable;
    platform::Ref<platform::Slider> slider;
    ObjectRef ladle;
    platform::Ref<platform::Image> imageAfterIngridientsInBowl;
    ObjectRef fillPointAnimations;
    ObjectRef fillPoint;
    ObjectRef pointForSliderIfAscpect3_4;
    ObjectRef DoughTypes;
    TemplateRef DoughPrefBtn;
    ObjectRef tishitangchuagn;
    ObjectRef forwardBtn;
    ObjectRef forwardBtnStretch;
    int activePanelIndex = 0;
    ObjectRef doughType;
    ObjectRef doughMaking;
    ObjectRef doughStretching;
    ObjectRef Tutorial;
    ObjectRef LadleTutorialPanel;
    ObjectRef LadleTutorial;
    ObjectRef TutorialStretch;
    ObjectRef DoughShapeInBowl;
    bool tutorialsEnabled = true;

    // The controller of the loaded dough scene, if the main camera has one.
    static DoughSceneController* of(platform::Engine& engine);

    void start() override;
    void ChooseDoughsInit();
    void chooseDough(std::shared_ptr<Dough> d);
    void moveTutorialToNextIngridient();
    void CheckIfAllIngridientsAreInBowl();
    void Mix();
    void Foward();
    void Back();
    void GoToStretchScreen();
    void GoBackToDoughMaking();
    void DoughStretched();
    void GoToFirstPanel();

    IngridientTutorial* ingridientHint() const;
    game::LadleTutorial* ladleHint() const;
    DoughStretchTutorial* stretchHint() const;
    StretchDought* stretch() const;

    static void describe(platform::ClassBuilder<DoughSceneController>& c);
};

} // namespace game

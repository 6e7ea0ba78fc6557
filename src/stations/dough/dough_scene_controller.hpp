// The dough station's controller, on the main camera of "MakeDough": the
// dough choice, the ingredients on the table, mixing and the move to the
// stretch panel. The shared bowl tools and the hints reach it as a
// MixingStation; the station's own behaviours find it on the main camera.
#pragma once

#include "core/catalogues.hpp"
#include "core/pizza.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "stations/mixing/mixing_station.hpp"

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

class DoughSceneController : public platform::Behaviour, public MixingStation {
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
    // The making panel's title: one while the bowl is filled, the other
    // once every ingredient is in and the ladle is due.
    ObjectRef fillTitle;
    ObjectRef stirTitle;

    // The controller of the loaded dough scene, if the main camera has one.
    static DoughSceneController* of(platform::Engine& engine);

    void start() override;
    void ChooseDoughsInit();
    void chooseDough(std::shared_ptr<Dough> d);
    void moveTutorialToNextIngridient();
    void CheckIfAllIngridientsAreInBowl();
    void Foward();
    void Back();
    void GoToStretchScreen();
    void GoBackToDoughMaking();
    void DoughStretched();
    void GoToFirstPanel();

    DoughStretchTutorial* stretchHint() const;
    StretchDought* stretch() const;

    // The station, as the hints and the bowl tools see it.
    bool hintsEnabled() const override { return tutorialsEnabled; }
    IngridientTutorial* ingridientHint() const override;
    game::LadleTutorial* ladleHint() const override;
    int dueIngredient() const override { return indexOfIngridient; }
    int tableSlotCount() const override { return static_cast<int>(ingridientsOnTable.size()); }
    platform::SceneObject* tableSlot(int i) const override;
    platform::SceneObject* pouringPoint() const override { return fillPointAnimations.get(); }
    platform::Image* bowlPicture() const override { return imageAfterIngridientsInBowl.get(); }
    bool ingredientPanelOpen() const override;
    bool mixingPanelOpen() const override { return ingredientPanelOpen(); }
    void ingredientDragBegan(IngridientDragController& slot) override;
    void ingredientPoured(IngridientDragController& slot) override;
    void ingredientInBowl(IngridientDragController& slot) override;
    void Mix() override;
    void mixingPictureChanged(platform::Image& bowl) override;

    static void describe(platform::ClassBuilder<DoughSceneController>& c);
};

} // namespace game

// The sauce station's controller, on the main camera of "MakeSauce": the
// recipe on the table in order, the cutting board for what must be cut
// first, the shakers and the mixing. The shared bowl tools and the hints
// reach it as a MixingStation; the knife, the shakers and the mill find it
// on the main camera.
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
class CuttingTutorial;

class SauceSceneCotroller : public platform::Behaviour, public MixingStation {
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    ObjectRef bowl;
    ObjectRef CuttingObjHolder;
    std::shared_ptr<Sauces> sauces;
    Sauce choosenSauce;
    int indexOfIngridient = 0;
    std::vector<ObjectRef> ingridientsOnTable;
    std::vector<ObjectRef> labelNames;
    platform::Ref<platform::Slider> slider;
    ObjectRef ladle;
    ObjectRef knife;
    int indexForCut = 0;
    platform::Vec3 startPosOfNextFruit;
    Ingridient currentIngridient;
    ObjectRef ladleTutorial;
    ObjectRef cuttingPanel;
    ObjectRef MakeSauce;
    ObjectRef forwardBtnFinishedSauce;
    ObjectRef Tutorial;
    ObjectRef fillPoint;
    ObjectRef fillPointAnimations;
    ObjectRef CutTutorial;
    platform::Ref<platform::Image> imageAfterIngridientsInBowl;
    ObjectRef tishichaugn;
    bool tutorialsEnabled = true;

    // The controller of the loaded sauce scene, if the main camera has one.
    static SauceSceneCotroller* of(platform::Engine& engine);

    void start() override;
    void CheckIfAllIngridientsAreInBowl();
    void moveTutorialToNextIngridient();
    void GoToCutting();
    platform::Routine putFruitOnStandForCutting(platform::Ref<platform::SceneObject> g);
    void putNextCutObjOnStand();
    void AllCutted();
    void GoToMakeSauce();
    void Forward();
    void back();
    void GoBackOnDoughStretchScene();

    CuttingTutorial* cuttingHint() const;

    // The station, as the hints and the bowl tools see it.
    bool hintsEnabled() const override { return tutorialsEnabled; }
    IngridientTutorial* ingridientHint() const override;
    LadleTutorial* ladleHint() const override;
    int dueIngredient() const override { return indexOfIngridient; }
    int tableSlotCount() const override { return static_cast<int>(ingridientsOnTable.size()); }
    platform::SceneObject* tableSlot(int i) const override;
    bool cutsAndShakes() const override { return true; }
    int cutsLeft(int i) const override;
    bool shakerAt(int i) const override;
    std::vector<platform::SceneObject*> shakerRing(int i) const override;
    void shakerHinted(int i) override;
    void showTable() override { GoToMakeSauce(); }
    platform::SceneObject* pouringPoint() const override { return fillPointAnimations.get(); }
    platform::Image* bowlPicture() const override { return imageAfterIngridientsInBowl.get(); }
    bool ingredientPanelOpen() const override;
    // The ladle is only ever reached on the table.
    bool mixingPanelOpen() const override { return true; }
    float waterPourShift() const override { return 1.5f; }
    platform::SceneObject* shakerBowl() const override { return bowl.get(); }
    void ingredientDragBegan(IngridientDragController& slot) override;
    void ingredientPoured(IngridientDragController&) override {}
    void ingredientInBowl(IngridientDragController& slot) override;
    void openCutting(IngridientDragController& slot) override;
    void nextSlotDue(IngridientDragController& slot) override;
    void Mix() override;
    void mixingPictureChanged(platform::Image& bowl) override;

    static void describe(platform::ClassBuilder<SauceSceneCotroller>& c);

private:
    IngridientDragController* dueSlot() const;
    // A new piece from `prefab` at the holder, gliding onto the board.
    void placePiece(const TemplateRef& prefab);
    void prepareNextSlot(int index);
    bool cutting() const;
};

} // namespace game

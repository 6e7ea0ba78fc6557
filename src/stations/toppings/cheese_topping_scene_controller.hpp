// The cheese-and-toppings station's controller, on the main camera of
// "CheesesAndToppings". Two panels in turn: toppings chosen by category
// from scrolling menus, then cheeses from a row of buttons. A chosen item
// and a tap on the pizza put one piece where the finger is; each piece is
// recorded in the pizza being made (name, picture, place on the pizza) so
// the bake scene and the delivery can show it again. Locked items open the
// scene's video pop-up instead.
#pragma once

#include "core/catalogues.hpp"
#include "core/pizza.hpp"
#include "kit/station/pizza_touch_target.hpp"
#include "kit/station/station.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

#include <memory>
#include <vector>

namespace platform {
class Engine;
}

namespace game {

class CheeseTutorial;
class ToppingTutorial;

class CheeseToppingSceneController : public platform::Behaviour, public Station, public PizzaTouchTarget {
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    // The chosen items point into the shared catalogues (or at this
    // controller's own empty item); none after a category change.
    Cheese* currentCheese = nullptr;
    Topping* currentTopping = nullptr;
    ObjectRef pizzaParent; // the shape object shown
    ObjectRef pizza;       // its sauce layer; placed pieces are its children
    bool cheeseCanBePuttedOnPizza = false;
    bool toppingsCanBePuttedOnPizza = false;
    std::shared_ptr<Cheeses> cheeses;
    std::shared_ptr<Toppings> toppings;
    ObjectRef meatBtnCat;
    ObjectRef checkedImage;
    TemplateRef toppingPrefab;
    ObjectRef toppingsPanel;
    ObjectRef cheesesPanel;
    ObjectRef categoryBtnsToppings;
    TemplateRef toppingMenuBtnPrefab;
    ObjectRef cheesesHolder;
    ObjectRef scrollMeat, scrollVege, scrollSea;
    bool meatLoaded = false, vegeLoaded = false, seaLoaded = false;
    ObjectRef activeScroll;
    ObjectRef maska;
    ObjectRef CanvasMachine;
    std::vector<ObjectRef> shapes;
    std::vector<ObjectRef> cheesesOnTable;
    ObjectRef TutorialTopping;
    ObjectRef TutorialCheeses;
    ObjectRef PopUpVideo;
    bool tutorialsEnabled = true;
    std::vector<ObjectRef> cheesesLabelsNames;
    std::vector<ObjectRef> tishi;

    // The controller of the loaded toppings scene, if the main camera has one.
    static CheeseToppingSceneController* of(platform::Engine& engine);

    void start() override;
    void update() override;

    void forward();
    void back();
    void ChangeToCheesePanel();
    void ChangeToToppingsPanel();
    void ChangeCategory(Topping_Category& tc);
    void ChangeCategoryMeat(Topping_Category& tc);
    void ChangeCategoryVege(Topping_Category& tc);
    void ChangeCategorySea(Topping_Category& tc);
    void makeCategoriesBtns();
    void InitTexturesForPizzaShapes();
    void initCheeses();
    void ShowLockADForCheesesThetAreLocked();
    void initToppingsIfBackFromBakeScene();
    void putToppingOnPizza(platform::Vec3 pos);
    void putCheeseOnPizza(platform::Vec3 pos);

    // A menu button chose an item: the check mark goes onto it.
    void markChosen(platform::SceneObject& button);
    // A locked item's button was tapped: the video pop-up opens.
    void offerVideo();

    ToppingTutorial* toppingHint() const;
    CheeseTutorial* cheeseHint() const;

    bool hintsEnabled() const override { return tutorialsEnabled; }
    void pointerEnteredPizza() override;
    void pointerLeftPizza() override;

    static void describe(platform::ClassBuilder<CheeseToppingSceneController>& c);

private:
    // Builds one category's menu into `content` unless `loaded` says it is built.
    void buildMenu(Topping_Category& tc, const ObjectRef& content, bool& loaded);
    bool panelOpen(const ObjectRef& panel) const;

    Cheese noCheese_;
    Topping noTopping_;
};

} // namespace game

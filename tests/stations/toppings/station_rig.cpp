/*
 * Builds in code the catalogue, scene tree and finger input that the station's tests run on. The
 * constructor fills the catalogues, shares them with the game manager and registers three scenes,
 * of which two hold just a camera so that the station can be entered from them or left for them.
 * The station's tree is built when that scene is entered, after the opening helper has recorded
 * which scene the player came from. The other helpers need the station open, since they look up
 * its objects and its camera by then.
 */
#include "stations/toppings/station_rig.hpp"

#include "core/menus/menu.hpp"
#include "core/menus/menu_manager.hpp"
#include "core/menus/video_offer.hpp"
#include "kit/kit_classes.hpp"
#include "kit/station/pizza_touch_area.hpp"
#include "kit/tutorial/cheese_tutorial.hpp"
#include "kit/tutorial/topping_tutorial.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/image.hpp"
#include "platform/render/raw_image.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text.hpp"
#include "platform/view/camera.hpp"
#include "stations/toppings/cheese_controller.hpp"
#include "stations/toppings/cheese_topping_scene_controller.hpp"
#include "stations/toppings/topping_category_btn.hpp"
#include "stations/toppings/topping_choose_from_menu_btn.hpp"
#include "stations/toppings/toppings_classes.hpp"

namespace toppings_test {

using namespace game;
using platform::SceneObject;
using platform::Vec2;

namespace {

game::SpriteRef picture(int w, int h) {
    return platform::Sprite::whole(platform::Texture::create(w, h));
}

// The RectLayout makes the child an interface object with a size of its own. The returned pointer
// is for wiring; the tree under the parent holds the object.
SceneObject* uiChild(SceneObject& parent, const std::string& name, Vec2 size = {1, 1}) {
    SceneObject* o = parent.createChild(name);
    o->rect = platform::RectLayout{};
    o->rect->sizeDelta = size;
    return o;
}

// 48 x 44 is the length a side falls back to when the size rule gives it none, so the sizes the
// tests expect depend on it.
platform::TemplateRef pieceTemplate() {
    auto root = std::make_shared<SceneObject>("Piece");
    root->rect = platform::RectLayout{};
    root->rect->sizeDelta = {48, 44};
    root->add<platform::Image>();
    return {"piece", root};
}

// The order of the children counts: the tests read the badge as child 0 and the label as the first
// child of child 1.
platform::TemplateRef menuButtonTemplate() {
    auto root = std::make_shared<SceneObject>("MenuButton");
    root->rect = platform::RectLayout{};
    root->rect->sizeDelta = {2, 2};
    root->add<platform::Image>();
    root->add<ToppingChooseFromMenuBtn>();
    uiChild(*root, "Badge")->setActive(false);
    uiChild(*uiChild(*root, "NamePlate"), "Text")->add<platform::Text>();
    return {"menu_button", root};
}

// A true video_unlocked means the item still waits for its video, so locked is passed on as it is.
// The on-pizza picture is a parameter because its pixel size decides the size of the placed piece.
Topping topping(const std::string& name, const std::string& category, game::SpriteRef onPizza,
                bool locked = false) {
    Topping t;
    t.name = name;
    t.categoryName = category;
    t.MenuSprite = picture(100, 100);
    t.OnPizzaSprite = std::move(onPizza);
    t.prefab = pieceTemplate();
    t.video_unlocked = locked;
    return t;
}

Cheese cheese(const std::string& name, bool locked = false) {
    Cheese c;
    c.name = name;
    c.MenuSprite = picture(100, 100);
    c.OnPizzaSprite = picture(32, 24);
    c.prefab = pieceTemplate();
    c.video_unlocked = locked;
    return c;
}

} // namespace

ToppingsRig::ToppingsRig() {
    registerKitClasses();
    registerToppingsClasses();
    toppings = std::make_shared<Toppings>();
    // The categories stand in the order of the buttons Meat, Vege and Sea. The pictures cover
    // different branches of the size rule: egg 20 x 20 doubles to 40 x 40, ham 64 x 60 keeps the
    // template's 48 x 44, and squid 10 x 10 triples to 30 x 30.
    toppings->toppingsCatgegories = {
        {"肉和蛋", {topping("egg", "肉和蛋", picture(20, 20)), topping("ham", "肉和蛋", picture(64, 60))}},
        {"蔬菜", {topping("olive", "蔬菜", picture(20, 64), true)}},
        {"海鲜", {topping("squid", "海鲜", picture(10, 10))}}};
    cheeses = std::make_shared<Cheeses>();
    cheeses->cheeses = {cheese("mozzarella"), cheese("blue cheese", true)};
    // The manager gets the same catalogue objects, so a test sees an unlock through its own
    // pointers.
    manager().toppings = toppings;
    manager().cheeses = cheeses;
    // The shape has to be the circle, the one pizza that build makes.
    manager().pizza.shape = Shapes::circle;
    onScene("CheesesAndToppings", [this](Roots& roots) { build(roots); });
    onScene("PaintWithSauce", [](Roots& roots) { roots.push_back(camera()); });
    onScene("BakeAndSeasonings", [](Roots& roots) { roots.push_back(camera()); });
}

// The Canvas root comes before the camera, as in the game's scene: the
// cheese buttons start before the controller hides their panel.
void ToppingsRig::build(Roots& roots) {
    auto canvas = std::make_unique<SceneObject>("Canvas");
    canvas->rect = platform::RectLayout{};
    canvas->rect->sizeDelta = {6, 10};
    canvas->add<MenuManager>();
    SceneObject* check = uiChild(*canvas, "CheckMark");
    SceneObject* tp = uiChild(*canvas, "ToppingsPanel");
    SceneObject* cp = uiChild(*canvas, "CheesesPanel");

    // The pizza starts hidden under the toppings panel. Once the player goes forward, the tests
    // find it under the cheeses panel.
    SceneObject* circle = uiChild(*tp, "circle", {4, 4});
    circle->add<platform::Image>();
    circle->setActive(false);
    SceneObject* clip = uiChild(*circle, "Clip", {4, 4});
    clip->add<platform::Image>();
    // Placed pieces become children of Sauce, so its child count is the number of pieces drawn.
    uiChild(*clip, "Sauce", {4, 4})->add<platform::RawImage>();
    // The area reaches two units each way from the origin: (0.5, 0.25) lies on the pizza, (2.8,
    // -4.5) beside it.
    SceneObject* area = uiChild(*circle, "TouchArea", {4, 4});
    area->add<platform::BoxCollider>().size = {4, 4};
    area->add<puttingToppingsOrCheesesOnPizza>();

    SceneObject* cats = uiChild(*tp, "Categories");
    for (const char* n : {"Meat", "Vege", "Sea"}) {
        SceneObject* b = uiChild(*cats, n);
        b->add<ToppingCategoryBtn>();
        b->setLocalPosition({-2, 4, 0});
    }
    // The menus start hidden and their Content empty; changing the category fills and shows one.
    for (const char* n : {"ScrollMeat", "ScrollVege", "ScrollSea"}) {
        SceneObject* view = uiChild(*tp, n, {6, 2});
        view->setActive(false);
        uiChild(*view, "Content", {6, 2});
    }
    SceneObject* hint = uiChild(*tp, "ToppingHint");
    hint->add<ToppingTutorial>();
    uiChild(*hint, "Hand");
    uiChild(*hint, "Tap");

    SceneObject* holder = uiChild(*cp, "CheesesHolder");
    SceneObject* labels = uiChild(*cp, "Labels");
    // Button i, label i and cheese i of the catalogue belong together, so a third cheese needs a
    // third pair here. The badge is child 0, where the tests look for it.
    for (int i = 0; i < 2; ++i) {
        SceneObject* b = uiChild(*holder, "Cheese" + std::to_string(i));
        b->add<platform::Image>();
        b->add<CheeseController>();
        uiChild(*b, "Badge")->setActive(false);
        SceneObject* label = uiChild(*labels, "Label" + std::to_string(i));
        uiChild(*label, "Text")->add<platform::Text>();
        label->setActive(false);
    }
    SceneObject* cheeseHint = uiChild(*cp, "CheeseHint");
    // The hint's picture must not catch the taps meant for what lies under it.
    cheeseHint->add<platform::Image>().raycastTarget = false;
    cheeseHint->add<CheeseTutorial>();

    SceneObject* popups = uiChild(*canvas, "PopUps");
    SceneObject* video = uiChild(*popups, "PopUpVideo");
    addAnimator(*video, "popup");
    video->add<Menu>();
    video->add<VideoUnlockOffer>();
    uiChild(*video, "Dim");
    uiChild(*video, "AnimationHolder");
    video->setActive(false);

    auto cam = camera();
    auto& c = cam->add<CheeseToppingSceneController>();
    c.toppings = toppings;
    c.cheeses = cheeses;
    c.checkedImage = check;
    c.toppingPrefab = pieceTemplate();
    c.toppingMenuBtnPrefab = menuButtonTemplate();
    c.toppingsPanel = tp;
    c.cheesesPanel = cp;
    c.categoryBtnsToppings = cats;
    c.cheesesHolder = holder;
    // These paths are relative to the toppings panel and must match the names given to the scroll
    // views above.
    c.scrollMeat = tp->find("ScrollMeat/Content");
    c.scrollVege = tp->find("ScrollVege/Content");
    c.scrollSea = tp->find("ScrollSea/Content");
    c.shapes = {circle};
    c.cheesesOnTable = {holder->child(0), holder->child(1)};
    c.cheesesLabelsNames = {labels->child(0), labels->child(1)};
    c.TutorialTopping = hint;
    c.TutorialCheeses = cheeseHint;
    c.PopUpVideo = video;
    c.meatBtnCat = cats->child(0);
    // Moving the owning pointers leaves the objects where they are, so the raw pointers handed to
    // the controller stay valid.
    roots.push_back(std::move(canvas));
    roots.push_back(std::move(cam));
}

CheeseToppingSceneController& ToppingsRig::scene() {
    return *CheeseToppingSceneController::of(engine());
}

// A missing path is reported with its text. ASSERT_TRUE cannot be used here, because it needs a
// function that returns void.
SceneObject& ToppingsRig::find(const std::string& path) {
    SceneObject* o = engine().find(path);
    EXPECT_TRUE(o) << path;
    return *o;
}

void ToppingsRig::open() {
    manager().indexOfScene = engine().buildIndexOf("PaintWithSauce");
    enter("CheesesAndToppings");
    stepFrames(1);
}

// The index is written before entering, because the controller goes by it when it starts and then
// replaces it with the station's own.
void ToppingsRig::openFromBake() {
    manager().indexOfScene = engine().buildIndexOf("BakeAndSeasonings");
    enter("CheesesAndToppings");
    stepFrames(1);
}

// The point goes through the main camera, so tests can speak in world units whatever the screen
// size. The frame lets the scene handle the event; the release must use the same finger, 1.
void ToppingsRig::pressAt(Vec2 world) {
    input().pointerDown(1, platform::Camera::main(engine())->worldToScreen(world));
    stepFrames(1);
}

void ToppingsRig::releaseAt(Vec2 world) {
    input().pointerUp(1, platform::Camera::main(engine())->worldToScreen(world));
    stepFrames(1);
}

void ToppingsRig::tapAt(Vec2 world) {
    pressAt(world);
    releaseAt(world);
}

SceneObject& ToppingsRig::menuContent(const std::string& category) {
    return find("Canvas/ToppingsPanel/Scroll" + category + "/Content");
}

// Calls the handlers directly, without a pointer event. A failed ASSERT_TRUE leaves just this
// helper, and the calling test goes on.
void ToppingsRig::chooseTopping(const std::string& category, std::size_t i) {
    find("Canvas/ToppingsPanel/Categories/" + category).get<ToppingCategoryBtn>()->ChangeCategory();
    stepFrames(1); // the new buttons start
    SceneObject* b = menuContent(category).child(i);
    ASSERT_TRUE(b) << category << " " << i;
    b->get<ToppingChooseFromMenuBtn>()->TakeThisTopping();
}

} // namespace toppings_test

/*
 * Runs the toppings step and then the cheeses step of one scene, with a single pizza object that
 * moves between the two panels. Choosing an item only sets a current pointer; update() turns a
 * press over the pizza into a piece, drawn as a child of the sauce layer and recorded in
 * GameMenager's pizza. That record outlives the scene, so the pieces can be rebuilt from it when
 * the player returns. start() must find the pizza layer before either panel is opened, because
 * opening a panel moves the pizza and restoring pieces needs the layer.
 */
#include "stations/toppings/cheese_topping_scene_controller.hpp"

#include "core/catalogue_codecs.hpp"
#include "core/game_menager.hpp"
#include "core/pizza_pieces.hpp"
#include "core/menus/menu_manager.hpp"
#include "core/pizza_display.hpp"
#include "core/scene_flow/curtain.hpp"
#include "core/scene_flow/scene_names.hpp"
#include "kit/effects/young_feedback.hpp"
#include "kit/tutorial/cheese_tutorial.hpp"
#include "kit/tutorial/topping_tutorial.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/render/image.hpp"
#include "platform/render/raw_image.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/view/camera.hpp"
#include "sound/sound_manager.hpp"
#include "stations/toppings/cheese_controller.hpp"
#include "stations/toppings/topping_category_btn.hpp"
#include "stations/toppings/topping_choose_from_menu_btn.hpp"
#include "stations/toppings/topping_menu_layout.hpp"

#include <charconv>

namespace game {

using platform::SceneObject;
using platform::Vec3;

namespace {

constexpr std::string_view kPaintScene = "PaintWithSauce";
constexpr std::string_view kBakeScene = "BakeAndSeasonings";
// These two must equal the category names in the toppings catalogue exactly; ChangeCategory treats
// every other name as the sea category.
constexpr std::string_view kMeat = "肉和蛋";
constexpr std::string_view kVegetables = "蔬菜";

void click() {
    if (SoundManager::instance) SoundManager::instance->Play_ButtonClick();
}
void click2() {
    if (SoundManager::instance) SoundManager::instance->Play_ButtonClick2();
}

void show(const platform::Ref<SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}

// Gives the shortest text that reads back as the same float, so 1.5 becomes "1.5", where the
// to_string fallback would give "1.500000".
std::string number(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

// A piece shows its picture whole, scaled evenly.
} // namespace

// Null when there is no main camera or it carries another scene's controller, so callers have to
// check the result.
CheeseToppingSceneController* CheeseToppingSceneController::of(platform::Engine& engine) {
    auto* cam = platform::Camera::main(engine);
    return cam ? cam->object().get<CheeseToppingSceneController>() : nullptr;
}

ToppingTutorial* CheeseToppingSceneController::toppingHint() const {
    return TutorialTopping ? TutorialTopping->get<ToppingTutorial>() : nullptr;
}
CheeseTutorial* CheeseToppingSceneController::cheeseHint() const {
    return TutorialCheeses ? TutorialCheeses->get<CheeseTutorial>() : nullptr;
}

// Tests the whole parent chain, so a panel that is itself active but sits under a hidden parent
// counts as closed. An unset reference counts as closed too.
bool CheeseToppingSceneController::panelOpen(const ObjectRef& panel) const {
    return panel && panel->activeInHierarchy();
}

// The order matters: the shape is picked before a panel opens, and indexOfScene is overwritten
// last because the branch above it still needs the previous scene's value.
void CheeseToppingSceneController::start() {
    GameMenager::isgameing = true;
    auto& gm = GameMenager::instance;
    // The flag is read here and turned off further down, so a later start finds the hints disabled
    // unless something sets it again.
    if (gm && !gm->TutorialEnabledOnCheeseAndToppingsScene) {
        tutorialsEnabled = false;
        if (auto* h = toppingHint()) h->tuorialInThisSceneEnabled = false;
        if (auto* h = cheeseHint()) h->tuorialInThisSceneEnabled = false;
    }
    if (gm) gm->pizza.seasoning.clear();
    playCurtain(engine(), scenes::curtainHide);
    if (gm && gm->textura && pizza)
        if (auto* raw = pizza->get<platform::RawImage>()) raw->texture = gm->textura;
    makeCategoriesBtns();
    InitTexturesForPizzaShapes();
    if (gm) gm->TutorialEnabledOnCheeseAndToppingsScene = false;
    const int here = engine().activeSceneIndex();
    // A lower index than the last recorded one means the player came back from a later scene. With
    // this scene at 5 and 6 recorded, the cheeses panel opens, the toppings are redrawn and the
    // cheeses are chosen afresh; with 4 or 5 recorded, both lists are emptied and the toppings
    // panel opens. The cheeses are cleared before the restore so that only toppings are drawn
    // again.
    if (gm && here < gm->indexOfScene) {
        ChangeToCheesePanel();
        gm->pizza.cheeses.clear();
        initToppingsIfBackFromBakeScene();
    } else {
        if (gm) {
            gm->pizza.toppings.clear();
            gm->pizza.cheeses.clear();
        }
        // The cheese buttons have started by now, with the cheeses panel
        // shown for their first frame (the scene lists the camera last), so
        // their start cleared no catalogue cheese's lock. Hide it again.
        ChangeToToppingsPanel();
    }
    if (gm) gm->indexOfScene = here;
}

// Pairs buttons with categories by position. The index also advances past a child without a
// ToppingCategoryBtn: if the second of three children has none, the others get categories 0 and 2.
// The buttons keep pointers into the catalogue's vector, so it must not be resized while they
// live.
void CheeseToppingSceneController::makeCategoriesBtns() {
    if (!categoryBtnsToppings || !toppings) return;
    std::size_t index = 0;
    auto& categories = toppings->toppingsCatgegories;
    for (auto& child : categoryBtnsToppings->children()) {
        if (index >= categories.size()) break;
        if (auto* btn = child->get<ToppingCategoryBtn>()) btn->topping_category = &categories[index];
        ++index;
    }
}

// Finds the shape object whose name equals the shape's own name, so renaming either side leaves
// pizzaParent and pizza as they were. The sauce layer is the first child of the object's first
// child, and that nesting has to be kept in the scene.
void CheeseToppingSceneController::InitTexturesForPizzaShapes() {
    auto& gm = GameMenager::instance;
    // A pizza with no shape yet (the scene entered on its own) shows the first.
    const Shapes shape = gm && gm->pizza.shape != Shapes{} ? gm->pizza.shape : Shapes::circle;
    const std::string name = nameOf(shape);
    for (auto& o : shapes) {
        if (!o || o->name() != name) continue;
        pizzaParent = o;
        SceneObject* clip = o->child(0);
        if (SceneObject* layer = clip ? clip->child(0) : nullptr) pizza = ObjectRef(layer);
        if (gm) dressPizzaDisplay(*o, *gm);
        o->setActive(true);
    }
}

// Opens the cheeses step from any state. The pizza has to be moved under this panel, since it
// would otherwise stay hidden with the toppings panel.
void CheeseToppingSceneController::ChangeToCheesePanel() {
    engine().expectScene(engine().buildIndexOf(kBakeScene)); // the oven comes next
    ShowLockADForCheesesThetAreLocked();
    show(toppingsPanel, false);
    show(cheesesPanel, true);
    // Points at an empty item rather than null; its empty name makes putToppingOnPizza refuse it.
    // Assigning a fresh Topping also wipes anything left in the member.
    currentTopping = &(noTopping_ = Topping{});
    if (pizzaParent && cheesesPanel) pizzaParent->setParent(cheesesPanel.get(), true);
    initCheeses();
    if (TutorialCheeses) TutorialCheeses->setAsLastSibling();
    if (auto* h = cheeseHint()) h->startRoutine(&CheeseTutorial::waitFor7sec);
}

// The mirror of ChangeToCheesePanel: the current cheese becomes the empty one, and the pizza moves
// back under the panel now shown.
void CheeseToppingSceneController::ChangeToToppingsPanel() {
    show(toppingsPanel, true);
    show(cheesesPanel, false);
    currentCheese = &(noCheese_ = Cheese{});
    if (pizzaParent && toppingsPanel) pizzaParent->setParent(toppingsPanel.get(), true);
    // The hint's finger taps the pizza too, so it is drawn over it.
    if (TutorialTopping && TutorialTopping->parent() == toppingsPanel.get())
        TutorialTopping->setAsLastSibling();
}

// Entry i of the catalogue goes to button i and label i. The shorter list sets the limit: six
// cheeses on four buttons fill four, and a missing label does not stop its button from being
// filled.
void CheeseToppingSceneController::initCheeses() {
    if (!cheeses) return;
    for (std::size_t i = 0; i < cheeses->cheeses.size() && i < cheesesOnTable.size(); ++i) {
        Cheese& c = cheeses->cheeses[i];
        if (SceneObject* button = cheesesOnTable[i].get()) {
            if (auto* cc = button->get<CheeseController>()) cc->cheese = &c;
            if (auto* img = button->get<platform::Image>()) img->sprite = c.MenuSprite;
        }
        if (i < cheesesLabelsNames.size() && cheesesLabelsNames[i]) {
            cheesesLabelsNames[i]->setActive(true);
            if (auto* first = cheesesLabelsNames[i]->child(0))
                if (auto* t = first->get<platform::Text>()) t->text = c.name;
        }
    }
}

// Here a true video_unlocked marks a locked cheese, whose button shows its first child as a badge.
// Buttons are taken by child order in cheesesHolder, while initCheeses uses cheesesOnTable, so
// both must follow the catalogue's order.
void CheeseToppingSceneController::ShowLockADForCheesesThetAreLocked() {
    if (!cheesesHolder || !cheeses) return;
    for (std::size_t i = 0; i < cheeses->cheeses.size(); ++i) {
        if (!cheeses->cheeses[i].video_unlocked) continue;
        SceneObject* button = cheesesHolder->child(i);
        if (!button) continue;
        if (auto* badge = button->child(0)) badge->setActive(true);
        if (auto* cc = button->get<CheeseController>(); cc && cc->cheese) cc->cheese->video_unlocked = true;
    }
}

// Drops the current topping, so presses on the pizza place nothing until one is chosen from the
// new menu. The chosen menu returns to its starting x but keeps its y and z.
void CheeseToppingSceneController::ChangeCategory(Topping_Category& tc) {
    click2();
    currentTopping = nullptr;
    const bool meat = tc.name == kMeat, vegetables = tc.name == kVegetables;
    const ObjectRef& chosen = meat ? scrollMeat : vegetables ? scrollVege : scrollSea;
    activeScroll = chosen;
    if (chosen) {
        const Vec3 p = chosen->localPosition();
        chosen->setLocalPosition({kMenuStartX, p.y, p.z});
    }
    // The scroll contents stay active; it is the parent of each that is switched, which leaves
    // just the chosen category's view showing.
    for (const ObjectRef* content : {&scrollMeat, &scrollVege, &scrollSea})
        if (*content)
            if (SceneObject* view = (*content)->parent()) view->setActive(content->get() == chosen.get());
    if (meat)
        ChangeCategoryMeat(tc);
    else if (vegetables)
        ChangeCategoryVege(tc);
    else
        ChangeCategorySea(tc);
}

void CheeseToppingSceneController::ChangeCategoryMeat(Topping_Category& tc) {
    buildMenu(tc, scrollMeat, meatLoaded);
}
void CheeseToppingSceneController::ChangeCategoryVege(Topping_Category& tc) {
    buildMenu(tc, scrollVege, vegeLoaded);
}
void CheeseToppingSceneController::ChangeCategorySea(Topping_Category& tc) {
    buildMenu(tc, scrollSea, seaLoaded);
}

// Builds a category the first time it is opened and reuses the buttons afterwards. The caller's
// loaded flag is taken by reference, so each category remembers this separately.
void CheeseToppingSceneController::buildMenu(Topping_Category& tc, const ObjectRef& content, bool& loaded) {
    if (loaded) return;
    if (content && toppingMenuBtnPrefab) {
        auto* kv = engine().service<platform::KeyValueStore>();
        const std::string unlocked = kv ? kv->getString("toppingsUnlocked") : std::string();
        for (std::size_t i = 0; i < tc.toppings.size(); ++i) {
            Topping& t = tc.toppings[i];
            SceneObject* button = engine().instantiate(toppingMenuBtnPrefab, content.get());
            if (!button) continue;
            // The slot comes from the catalogue index, so a button that failed to instantiate
            // leaves a gap instead of shifting those after it.
            placeMenuButton(*button, i);
            if (auto* choose = button->get<ToppingChooseFromMenuBtn>()) choose->topping = &t;
            SceneObject* badge = button->child(0);
            if (t.video_unlocked && badge) badge->setActive(true);
            if (auto* img = button->get<platform::Image>()) {
                img->sprite = t.MenuSprite;
                img->type = platform::ImageType::simple;
                img->preserveAspect = true;
            }
            // The stored unlock list overrides the catalogue. The lock is cleared on the catalogue
            // entry as well as on the badge, because the button's topping pointer refers to that
            // same entry.
            if (unlockListHas(unlocked, t.name)) {
                t.video_unlocked = false;
                if (badge) badge->setActive(false);
            }
        }
        fitMenuContent(*content, tc.toppings.size());
    }
    loaded = true;
}

// Acts only on the frame a press begins, so holding the finger down does not add more pieces. The
// panel must be open and its flag set by pointerEnteredPizza.
void CheeseToppingSceneController::update() {
    auto* in = engine().service<platform::Input>();
    if (!in || !in->wentDown()) return;
    const platform::Vec2 w = in->worldPosition();
    const Vec3 at{w.x, w.y, 0};
    if (panelOpen(toppingsPanel) && toppingsCanBePuttedOnPizza) {
        putToppingOnPizza(at);
    } else if (panelOpen(cheesesPanel) && cheeseCanBePuttedOnPizza && currentCheese &&
               !currentCheese->name.empty()) {
        platform::Log::line("STAVILI SIR");
        putCheeseOnPizza(at);
    }
}

// Refuses silently, without a click sound, when nothing is chosen, the limit for this topping is
// reached, or the prefab or the pizza is missing.
void CheeseToppingSceneController::putToppingOnPizza(Vec3 pos) {
    platform::Log::line("POS: " + number(pos.x) + "  " + number(pos.y));
    auto& gm = GameMenager::instance;
    Topping* t = currentTopping;
    if (!t || t->name.empty() || !panelOpen(toppingsPanel) || !gm || gm->checkIfMaxNumberOfTopping(t->name) ||
        !t->prefab || !pizza)
        return;
    click2();
    if (auto* h = toppingHint()) h->stopTutorial = true;
    SceneObject* piece = engine().instantiate(t->prefab, pizza.get());
    if (!piece) return;
    if (auto* img = piece->get<platform::Image>()) img->sprite = t->OnPizzaSprite;
    piece->setPosition({pos.x, pos.y, 0});
    // The record takes just the name, picture and place. The piece is positioned in world space
    // first and then read back as a local position, so the stored place is relative to the sauce
    // layer and still fits when the pizza is moved.
    Topping record;
    record.name = t->name;
    record.OnPizzaSprite = t->OnPizzaSprite;
    record.posOnPizza = piece->localPosition();
    sizeToppingPiece(*piece, t->OnPizzaSprite);
    gm->pizza.toppings.push_back(std::move(record));
    dressPiece(*piece, t->OnPizzaSprite, toppingPieceScale(t->name));
    if (auto* h = toppingHint(); h && h->object().activeInHierarchy()) h->counter = 0;
}

// Follows the same steps as putToppingOnPizza, except that all cheeses share one scale and
// sizeToppingPiece is not used.
void CheeseToppingSceneController::putCheeseOnPizza(Vec3 pos) {
    auto& gm = GameMenager::instance;
    Cheese* c = currentCheese;
    if (!c || c->name.empty() || !panelOpen(cheesesPanel) || !gm || gm->checkIfMaxNumberOfCheese(c->name) ||
        !c->prefab || !pizza)
        return;
    click2();
    auto* h = cheeseHint();
    if (h) h->stopTutorial = true;
    SceneObject* piece = engine().instantiate(c->prefab, pizza.get());
    if (!piece) return;
    if (auto* img = piece->get<platform::Image>()) img->sprite = c->OnPizzaSprite;
    piece->setPosition({pos.x, pos.y, 0});
    Cheese record;
    record.name = c->name;
    record.OnPizzaSprite = c->OnPizzaSprite;
    record.posOnPizza = piece->localPosition();
    gm->pizza.cheeses.push_back(std::move(record));
    dressPiece(*piece, c->OnPizzaSprite, kCheesePieceScale);
    // The first cheese placed hides the hint object altogether, whereas a topping only resets its
    // hint's counter.
    if (h && h->object().activeInHierarchy()) {
        h->stopTutorial = true;
        h->object().setActive(false);
    }
}

void CheeseToppingSceneController::initToppingsIfBackFromBakeScene() {
    auto& gm = GameMenager::instance;
    if (gm && pizza) restoreToppingsAndCheeses(engine(), *pizza, gm->pizza, toppingPrefab);
}

// The mark is a single object moved from button to button, so one item at most appears chosen. It
// is placed over the button's first child, and becomes the last sibling so that it is drawn on
// top.
void CheeseToppingSceneController::markChosen(SceneObject& button) {
    if (!checkedImage) return;
    checkedImage->setParent(&button, false);
    if (SceneObject* first = button.child(0)) checkedImage->setPosition(first->position());
    checkedImage->setAsLastSibling();
}

void CheeseToppingSceneController::offerVideo() {
    if (auto* menus = MenuManager::ofScene(engine()); menus && PopUpVideo)
        menus->ShowPopUpMenu(PopUpVideo.get());
}

// The else keeps one tap to one step: the first branch opens the cheeses panel, which would
// otherwise pass the second test at once and load the bake scene.
void CheeseToppingSceneController::forward() {
    click();
    if (panelOpen(toppingsPanel)) {
        show(toppingsPanel, false);
        show(cheesesPanel, true);
        ChangeToCheesePanel();
        stationStepDone(engine(), "toppings done", nullptr);
    } else if (panelOpen(cheesesPanel)) {
        engine().loadScene(kBakeScene);
    }
    for (auto& o : tishi)
        show(o, true);
}

// From the toppings panel this leaves for the sauce painting scene; from the cheeses panel it
// stays in this scene and returns to the toppings.
void CheeseToppingSceneController::back() {
    if (!panelOpen(cheesesPanel)) {
        click();
        engine().loadScene(kPaintScene);
        return;
    }
    click();
    // Takes the mark off the cheese button, where it would be hidden along with the cheeses panel,
    // and puts it behind its new siblings.
    if (checkedImage && toppingsPanel && toppingsPanel->parent()) {
        checkedImage->setParent(toppingsPanel->parent(), false);
        checkedImage->setAsFirstSibling();
    }
    show(toppingsPanel, true);
    show(cheesesPanel, false);
    if (pizza)
        for (auto& piece : pizza->children())
            engine().destroy(piece.get());
    // Must come before the restore below, which would otherwise draw the removed toppings again.
    if (auto& gm = GameMenager::instance) gm->pizza.toppings.clear();
    initToppingsIfBackFromBakeScene();
    ChangeToToppingsPanel();
}

// Sets the flag of the open panel only. If the panel changes while the pointer rests on the pizza,
// the new panel's flag stays false until the pointer enters again.
void CheeseToppingSceneController::pointerEnteredPizza() {
    if (panelOpen(toppingsPanel))
        toppingsCanBePuttedOnPizza = true;
    else if (panelOpen(cheesesPanel))
        cheeseCanBePuttedOnPizza = true;
}

// Clears both flags, since the panel open now may not be the one that was open when the pointer
// entered.
void CheeseToppingSceneController::pointerLeftPizza() {
    toppingsCanBePuttedOnPizza = false;
    cheeseCanBePuttedOnPizza = false;
}

namespace {

// Keeps two cases apart: null after a category change, and an empty name when the controller's own
// empty item is current.
template <class Item>
platform::Value chosenName(const Item* item) {
    return item ? platform::Value(item->name) : platform::Value(nullptr);
}

} // namespace

void CheeseToppingSceneController::describe(platform::ClassBuilder<CheeseToppingSceneController>& c) {
    using C = CheeseToppingSceneController;
    // The current items are exposed as names through chosenName, because they are plain pointers
    // into the catalogues or to this controller's empty items.
    c.shown("currentCheese", [](const C& s) { return chosenName(s.currentCheese); })
        .shown("currentTopping", [](const C& s) { return chosenName(s.currentTopping); })
        .field("pizzaParent", &C::pizzaParent)
        .field("pizza", &C::pizza)
        .field("cheeseCanBePuttedOnPizza", &C::cheeseCanBePuttedOnPizza)
        .field("toppingsCanBePuttedOnPizza", &C::toppingsCanBePuttedOnPizza)
        .field("cheeses", &C::cheeses)
        .field("toppings", &C::toppings)
        .field("meatBtnCat", &C::meatBtnCat)
        .field("checkedImage", &C::checkedImage)
        .field("toppingPrefab", &C::toppingPrefab)
        .field("toppingsPanel", &C::toppingsPanel)
        .field("cheesesPanel", &C::cheesesPanel)
        .field("categoryBtnsToppings", &C::categoryBtnsToppings)
        .field("toppingMenuBtnPrefab", &C::toppingMenuBtnPrefab)
        .field("cheesesHolder", &C::cheesesHolder)
        .field("scrollMeat", &C::scrollMeat)
        .field("scrollVege", &C::scrollVege)
        .field("scrollSea", &C::scrollSea)
        .field("meatLoaded", &C::meatLoaded)
        .field("vegeLoaded", &C::vegeLoaded)
        .field("seaLoaded", &C::seaLoaded)
        .field("activeScroll", &C::activeScroll)
        .field("maska", &C::maska)
        .field("CanvasMachine", &C::CanvasMachine)
        .field("shapes", &C::shapes)
        .field("cheesesOnTable", &C::cheesesOnTable)
        .field("TutorialTopping", &C::TutorialTopping)
        .field("TutorialCheeses", &C::TutorialCheeses)
        .field("PopUpVideo", &C::PopUpVideo)
        .field("tutorialsEnabled", &C::tutorialsEnabled)
        .field("cheesesLabelsNames", &C::cheesesLabelsNames)
        .field("tishi", &C::tishi)
        .op("forward", &C::forward)
        .op("back", &C::back)
        .op("ChangeToCheesePanel", &C::ChangeToCheesePanel)
        .op("ChangeToToppingsPanel", &C::ChangeToToppingsPanel)
        .op("makeCategoriesBtns", &C::makeCategoriesBtns)
        .op("InitTexturesForPizzaShapes", &C::InitTexturesForPizzaShapes)
        .op("initCheeses", &C::initCheeses)
        .op("ShowLockADForCheesesThetAreLocked", &C::ShowLockADForCheesesThetAreLocked)
        .op("initToppingsIfBackFromBakeScene", &C::initToppingsIfBackFromBakeScene);
}

} // namespace game

/*
 * Runs the sauce station from the first ingredient to the finished sauce. start() fills the table
 * slots from the recipe, and indexOfIngridient then names the slot that is due. An ingredient with
 * cuts left goes to the cutting panel, where pieces are placed one after another until AllCutted()
 * makes it draggable and returns to the table. Each ingredient landing in the bowl advances the
 * index and prepares the next slot. When the index reaches the recipe's length, the slider and
 * ladle are made ready, and repeated Mix() calls complete the step.
 */
#include "stations/sauce/sauce_scene_cotroller.hpp"

#include "ads/ad_manager.hpp"
#include "ads/tishilist.hpp"
#include "core/catalogue_codecs.hpp"
#include "core/game_menager.hpp"
#include "core/scene_flow/curtain.hpp"
#include "core/scene_flow/scene_names.hpp"
#include "kit/effects/young_feedback.hpp"
#include "kit/tutorial/cutting_tutorial.hpp"
#include "kit/tutorial/ingridient_tutorial.hpp"
#include "kit/tutorial/ladle_tutorial.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/glide.hpp"
#include "platform/input/slider.hpp"
#include "platform/render/image.hpp"
#include "platform/render/text.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/screen.hpp"
#include "sound/sound_manager.hpp"
#include "stations/mixing/ingridient_drag_controller.hpp"
#include "stations/mixing/ladle.hpp"
#include "stations/sauce/knife.hpp"
#include "stations/sauce/obj_for_cutting.hpp"
#include "stations/sauce/salt_and_pepper_controller.hpp"

namespace game {

using platform::Routine;
using platform::SceneObject;

namespace {

// This object is both the parent of newly placed pieces and the holder of the ObjForCutting that
// follows the piece on the board.
constexpr const char* kPanelCut = "Canvas/PanelCut";

void show(const platform::Ref<SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}

IngridientDragController* slotAt(SceneObject* o) {
    return o ? o->get<IngridientDragController>() : nullptr;
}

// The task checklist's line for that ingredient, if the scene has a list.
void tick(int index) {
    if (tishilist::instance) tishilist::instance->tishiover(index);
}

// Moves an object up by `by` in its parent's space (design pixels on the canvas).
void raise(SceneObject& o, float by) {
    if (o.rect) {
        o.rect->anchoredPosition.y += by;
    } else {
        // The depth is written as 0 here, not carried over from p.
        platform::Vec3 p = o.localPosition();
        o.setLocalPosition({p.x, p.y + by, 0});
    }
}

} // namespace

// The controller is looked up on the main camera's object, so callers must be ready for null when
// there is no such camera or it carries no controller.
SauceSceneCotroller* SauceSceneCotroller::of(platform::Engine& engine) {
    auto* cam = platform::Camera::main(engine);
    return cam ? cam->object().get<SauceSceneCotroller>() : nullptr;
}

IngridientTutorial* SauceSceneCotroller::ingridientHint() const {
    return Tutorial ? Tutorial->get<IngridientTutorial>() : nullptr;
}
LadleTutorial* SauceSceneCotroller::ladleHint() const {
    return ladleTutorial ? ladleTutorial->get<LadleTutorial>() : nullptr;
}
CuttingTutorial* SauceSceneCotroller::cuttingHint() const {
    return CutTutorial ? CutTutorial->get<CuttingTutorial>() : nullptr;
}
// An index outside the table gives null, which slotAt() passes on; dueSlot() is therefore null
// once indexOfIngridient has run past the last slot.
SceneObject* SauceSceneCotroller::tableSlot(int i) const {
    if (i < 0 || i >= tableSlotCount()) return nullptr;
    return ingridientsOnTable[static_cast<std::size_t>(i)].get();
}
IngridientDragController* SauceSceneCotroller::dueSlot() const {
    return slotAt(tableSlot(indexOfIngridient));
}
// A missing slot reads as having nothing left to cut.
int SauceSceneCotroller::cutsLeft(int i) const {
    auto* s = slotAt(tableSlot(i));
    return s ? s->RemainingCutts : 0;
}
bool SauceSceneCotroller::shakerAt(int i) const {
    auto* s = slotAt(tableSlot(i));
    return s && s->salt_or_pepper;
}
// An entry can be null, because a star's reference is added without checking it. A slot that is no
// shaker gives an empty ring.
std::vector<SceneObject*> SauceSceneCotroller::shakerRing(int i) const {
    std::vector<SceneObject*> ring;
    auto* o = tableSlot(i);
    if (auto* shaker = o ? o->get<SaltAndPepperController>() : nullptr)
        for (auto& star : shaker->collidersForCircling)
            ring.push_back(star.get());
    return ring;
}
void SauceSceneCotroller::shakerHinted(int i) {
    auto* o = tableSlot(i);
    if (auto* shaker = o ? o->get<SaltAndPepperController>() : nullptr) shaker->clickedTutorial = true;
}
bool SauceSceneCotroller::ingredientPanelOpen() const {
    return MakeSauce && MakeSauce->activeInHierarchy();
}
bool SauceSceneCotroller::cutting() const {
    return cuttingPanel && cuttingPanel->activeInHierarchy();
}

void SauceSceneCotroller::start() {
    GameMenager::isgameing = true;
    auto& gm = GameMenager::instance;
    // The flag is cleared at the end of this method, so the hints are allowed the first time the
    // station starts and turned off on later starts with the same GameMenager. This must come
    // before the hint is started below.
    if (gm && !gm->TutorialEnabledOnMakeSauceScene) {
        tutorialsEnabled = false;
        if (auto* h = ingridientHint()) h->tuorialInThisSceneEnabled = false;
        if (auto* h = ladleHint()) h->tuorialInThisSceneEnabled = false;
        if (auto* h = cuttingHint()) h->tuorialInThisSceneEnabled = false;
    }
    if (auto* h = ingridientHint()) h->startTutorial();
    // About 3:4: the middle slot of the top row and the slider make room for
    // the taller screen. Taken in double from the pixels, as the camera's aspect.
    const platform::Screen& screen = platform::screenOf(engine());
    // A 1536 by 2048 screen gives 0.75 and is adjusted; 1080 by 1920 gives about 0.56 and is not.
    // A height of 0 gives 1.0, which also falls outside the band.
    const double aspect = screen.height > 0 ? static_cast<double>(screen.width) / screen.height : 1.0;
    if (aspect < 0.77 && aspect > 0.73) {
        if (slider) raise(slider->object(), 120);
        if (auto* o = tableSlot(1)) {
            raise(*o, 120);
            // The slot's resting place has to move with it, since AllCutted() puts the slot back
            // at startPos and would otherwise undo the raise.
            if (auto* s = slotAt(o)) s->startPos = o->position();
        }
        if (labelNames.size() > 1 && labelNames[1]) raise(*labelNames[1], 120);
    }
    const int here = engine().activeSceneIndex();
    if (gm) gm->indexOfScene = here;
    playCurtain(engine(), scenes::curtainHide);
    indexForCut = 0;
    show(MakeSauce, true);
    show(cuttingPanel, false);
    indexOfIngridient = 0;
    // Every slot is hidden first, so those beyond the recipe's length stay hidden after the loop
    // below.
    for (auto& o : ingridientsOnTable)
        show(o, false);
    if (sauces && !sauces->sauces.empty()) {
        choosenSauce = sauces->sauces[0];
        if (!choosenSauce.ingridients.empty()) currentIngridient = choosenSauce.ingridients[0];
    }
    const auto& recipe = choosenSauce.ingridients;
    // The shorter list sets the limit: five ingredients on seven slots fill slots 0 to 4.
    for (std::size_t i = 0; i < recipe.size() && i < ingridientsOnTable.size(); ++i) {
        auto& o = ingridientsOnTable[i];
        if (!o) continue;
        o->setActive(true);
        if (auto* s = slotAt(o.get())) {
            s->RemainingCutts = recipe[i].intCuttingTimes;
            s->index = static_cast<int>(i);
            s->ingridient = recipe[i];
            // A first ingredient still to cut is touched, not dragged.
            if (i == 0 && recipe[i].intCuttingTimes <= 0) s->enabledForDrag = true;
        }
        if (auto* img = o->get<platform::Image>()) img->sprite = recipe[i].tableSprite;
        // The text is looked for on the label's first child, not on the label itself.
        if (i < labelNames.size() && labelNames[i])
            if (auto* c0 = labelNames[i]->child(0))
                if (auto* t = c0->get<platform::Text>()) t->text = recipe[i].name;
    }
    if (auto* h = ingridientHint(); h && tableSlot(0))
        h->setNewIngridientForTutorial(tableSlot(0)->position(), fillPoint.get(), true);
    if (gm) gm->TutorialEnabledOnMakeSauceScene = false;
}

// The slot is found through indexOfIngridient, so that must already have been advanced when the
// hint is to move on. Without a due slot or a hint nothing changes.
void SauceSceneCotroller::moveTutorialToNextIngridient() {
    auto* o = tableSlot(indexOfIngridient);
    auto* s = slotAt(o);
    auto* h = ingridientHint();
    if (!s || !h) return;
    h->cuttingFinished = s->RemainingCutts <= 0;
    h->salt_pepper = h->salt_pepperOnStart = s->salt_or_pepper;
    h->setNewIngridientForTutorial(o->position(), fillPoint.get(), false);
}

// Without a prefab or the panel nothing is placed, and the knife keeps the piece it had.
void SauceSceneCotroller::placePiece(const TemplateRef& prefab) {
    SceneObject* panel = engine().find(kPanelCut);
    SceneObject* piece = prefab && panel ? engine().instantiate(prefab, panel) : nullptr;
    if (!piece) return;
    piece->localScale = {1, 1, 1};
    if (CuttingObjHolder) piece->setPosition(CuttingObjHolder->position());
    // Stored before the routine starts, because the glide takes its starting point from this
    // field.
    startPosOfNextFruit = piece->position();
    startRoutine(&SauceSceneCotroller::putFruitOnStandForCutting, platform::Ref<SceneObject>(piece));
    if (auto* k = knife ? knife->get<Knife>() : nullptr) k->forCut = platform::Ref<SceneObject>(piece);
}

// The callers set indexForCut to 0 beforehand; the piece comes from currentIngridient, which must
// already be the ingredient to cut.
void SauceSceneCotroller::GoToCutting() {
    // One piece on the board at a time.
    if (cutting()) return;
    show(MakeSauce, false);
    show(cuttingPanel, true);
    placePiece(currentIngridient.prefabIfForCut);
    auto* k = knife ? knife->get<Knife>() : nullptr;
    // The piece is reached through the knife, which placePiece() has just pointed at it. The
    // cutting hint then runs along the piece's first line, from p1 to p2.
    auto* piece = k && k->forCut ? k->forCut->get<ObjForCutting>() : nullptr;
    if (auto* h = cuttingHint(); h && piece && piece->lineCount() > 0)
        h->ChangePoints(piece->points[0].p1.get(), piece->points[0].p2.get());
    if (CutTutorial)
        if (auto* img = CutTutorial->get<platform::Image>()) img->setEnabled(false);
}

// Onto the board's middle (the world origin) in about 0.56 s, then the
// knife is given the piece's first line.
Routine SauceSceneCotroller::putFruitOnStandForCutting(platform::Ref<SceneObject> g) {
    if (!g) co_return;
    co_await platform::Glide(*g, platform::Vec3{0, 0, 0}).from(startPosOfNextFruit).rate(1.8f).forSeconds(1);
    // Checked again because the piece may have gone away while the glide was waiting.
    if (!g) co_return;
    auto* lines = engine().find(kPanelCut);
    auto* board = lines ? lines->get<ObjForCutting>() : nullptr;
    auto* piece = g->get<ObjForCutting>();
    if (!board || !piece) co_return;
    // The link comes before current(), which would otherwise look in the panel's own list of
    // lines.
    board->piece = platform::Ref<ObjForCutting>(piece);
    board->index = 0;
    auto* k = knife ? knife->get<Knife>() : nullptr;
    Point* first = board->current();
    // A piece with no lines, or a first line without an upper end, leaves the knife where it is.
    if (!k || !first || !first->p1) co_return;
    k->object().setParent(first->p1.get(), true);
    // The knife's flags are set before its routine is started.
    k->moveenabled = k->pozicioniran = k->cuting_possible = true;
    k->startRoutine(&Knife::SetToNextStartPoint);
}

// For an ingredient with three cutting times, GoToCutting() places the first piece. The first two
// calls here raise indexForCut to 1 and 2 and place another piece each, taking RemainingCutts from
// 3 to 1; the third reaches 3, sets RemainingCutts to 0 and ends the cutting.
void SauceSceneCotroller::putNextCutObjOnStand() {
    auto* due = dueSlot();
    indexForCut += 1;
    if (indexForCut >= currentIngridient.intCuttingTimes) {
        platform::Log::line("Cutting finished");
        if (due) {
            due->RemainingCutts = 0;
            // The slot's second child is shown once the cutting is done; the count is checked
            // first because a slot may have fewer children.
            if (due->object().childCount() > 1) due->object().child(1)->setActive(true);
        }
        if (auto* h = ingridientHint(); h && due) {
            h->setNewIngridientForTutorial(due->object().position(), fillPoint.get(), true);
            h->startTutorial();
        }
        AllCutted();
        return;
    }
    // The horizontal variant can appear only from the second piece on, as GoToCutting() uses the
    // plain prefab for the first.
    placePiece(currentIngridient.cutHorizontal ? currentIngridient.prefabIfForCutHorizontal
                                               : currentIngridient.prefabIfForCut);
    if (due) due->RemainingCutts -= 1;
}

// The slot that opened the board is still the due one here, since indexOfIngridient moves on only
// when the ingredient reaches the bowl.
void SauceSceneCotroller::AllCutted() {
    if (auto* due = dueSlot()) {
        if (auto* img = due->object().get<platform::Image>()) img->sprite = currentIngridient.cuttedSprite;
        due->enabledForDrag = true;
        // A drag that opened the board may have left it off its place.
        due->object().setPosition(due->startPos);
    }
    if (auto* h = ingridientHint()) {
        h->counter = 6;
        // The finger that opened the board is long lifted.
        h->tutorialEnabled = true;
    }
    GoToMakeSauce();
}

// The reverse of the panel switch in GoToCutting(); once the cutting panel is hidden, cutting() is
// false and the board can be opened again.
void SauceSceneCotroller::GoToMakeSauce() {
    show(MakeSauce, true);
    show(cuttingPanel, false);
}

void SauceSceneCotroller::CheckIfAllIngridientsAreInBowl() {
    // The index is compared with the recipe, not with the number of slots: with five ingredients
    // it matches after the one at index 4 has landed and raised it to 5.
    if (indexOfIngridient != static_cast<int>(choosenSauce.ingridients.size())) return;
    platform::Log::line("Napravljen sos");
    if (auto* h = ingridientHint()) h->stopTutorial = true;
    if (slider) slider->object().setActive(true);
    if (auto* l = ladle ? ladle->get<Ladle>() : nullptr) {
        l->fillreadyforMixing = true;
        l->learping = false;
    }
    if (tutorialsEnabled && ladleTutorial) {
        // The hint's parent is switched on first, because an object under an inactive parent is
        // not active in the hierarchy.
        if (auto* parent = ladleTutorial->parent()) parent->setActive(true);
        if (auto* h = ladleHint()) h->startTutorial();
    }
}

// A drag on a slot that is not due passes both conditions by and has no effect here.
void SauceSceneCotroller::ingredientDragBegan(IngridientDragController& slot) {
    SceneObject& o = slot.object();
    if (indexOfIngridient == slot.index && ingredientPanelOpen()) {
        o.setAsLastSibling();
        if (auto* h = ingridientHint()) {
            h->tutorialEnabled = false;
            h->stopTutorial = true;
        }
    }
    // Grabbing an ingredient still to cut takes it to the board at once.
    if (slot.RemainingCutts > 0 && slot.index == indexOfIngridient) {
        o.setAsLastSibling();
        // currentIngridient is not set here, unlike in openCutting(); it already holds the due
        // ingredient from start() or from the step that prepared this slot.
        indexForCut = 0;
        GoToCutting();
    }
}

// The ingredient is taken from the slot itself, so this does not depend on what currentIngridient
// held before.
void SauceSceneCotroller::openCutting(IngridientDragController& slot) {
    indexForCut = 0;
    currentIngridient = slot.ingridient;
    GoToCutting();
}

// The index is that of the slot just finished. indexOfIngridient must already have been raised,
// because the hint is moved to the slot it names.
void SauceSceneCotroller::prepareNextSlot(int index) {
    auto* next = slotAt(tableSlot(index + 1));
    if (!next) return;
    next->enabledForDrag = true;
    currentIngridient = next->ingridient;
    moveTutorialToNextIngridient();
}

// Unlike prepareNextSlot(), this leaves the hint where it is and does not depend on
// indexOfIngridient.
void SauceSceneCotroller::nextSlotDue(IngridientDragController& slot) {
    auto* next = slotAt(tableSlot(slot.index + 1));
    if (!next) return;
    next->enabledForDrag = true;
    currentIngridient = next->ingridient;
}

// Shakers and other ingredients take separate paths, but both raise indexOfIngridient before
// preparing the next slot and check for the finished recipe after it. That check must follow, as
// it stops the hint which the preparation may just have moved.
void SauceSceneCotroller::ingredientInBowl(IngridientDragController& slot) {
    const int index = slot.index;
    auto* h = ingridientHint();
    if (h) {
        h->stopTutorial = false;
        h->tutorialEnabled = true;
    }
    tick(index);
    // This counts table slots, not recipe entries, so it can be true after the recipe's last
    // ingredient when the table has more slots.
    const bool more = index + 1 < tableSlotCount();
    if (!slot.salt_or_pepper) {
        // The match is on the scene object's name, in lower case, not on the ingredient's own
        // name. A match shows the first child of the holder in the bowl.
        const std::string& name = slot.object().name();
        for (auto [kind, holder] : {std::pair{"tomato", "TomatosInBowl"}, std::pair{"garlic", "GarlicsInBowl"}})
            if (name == kind)
                if (auto* o = engine().find(holder); o && o->child(0)) o->child(0)->setActive(true);
        indexOfIngridient += 1;
        if (more) {
            prepareNextSlot(index);
            tick(index);
        }
        slot.enabledForDrag = false;
        CheckIfAllIngridientsAreInBowl();
        return;
    }
    indexOfIngridient += 1;
    if (more) prepareNextSlot(index);
    slot.enabledForDrag = false;
    if (h) h->counter = 0;
    CheckIfAllIngridientsAreInBowl();
    if (index <= 5) tick(index);
}

// The sauce in the bowl fades in while it is stirred.
void SauceSceneCotroller::mixingPictureChanged(platform::Image& image) {
    // Starting from 0, fourteen calls bring the opacity to 0.98 and the fifteenth takes it past 1.
    image.color.a += 0.07f;
}

// Each call moves the slider by 0.05, so from 0 it takes about twenty to fill it. The call that
// fills it still returns early; the finishing steps below run on the next one.
void SauceSceneCotroller::Mix() {
    if (!slider) return;
    if (slider->value() < 1) {
        slider->setValue(slider->value() + 0.05f);
        if (imageAfterIngridientsInBowl) imageAfterIngridientsInBowl->setEnabled(true);
        return;
    }
    show(forwardBtnFinishedSauce, true);
    // The bowl's picture may be missing, in which case the step is reported without an object.
    stationStepDone(engine(), "sauce made", bowlPicture() ? &bowlPicture()->object() : nullptr);
    show(tishichaugn, true);
    if (ADManager::instance) {
        ADManager::instance->insertdelay1 = 1;
        ADManager::instance->insertdelay3 = 0.5f;
    }
    if (auto* l = ladle ? ladle->get<Ladle>() : nullptr) l->setonstart();
}

void SauceSceneCotroller::Forward() {
    engine().loadScene("BakeAndSeasonings");
}

// Only writes a log line; the scene stays as it is.
void SauceSceneCotroller::back() {
    platform::Log::line("Trenutno se vratiti na mozete");
}

// The dough station sees a later station's index and opens on its stretch panel.
void SauceSceneCotroller::GoBackOnDoughStretchScene() {
    if (SoundManager::instance) SoundManager::instance->Play_ButtonClick();
    // The index is stored before the load, while the active scene is still this one.
    if (auto& gm = GameMenager::instance) gm->indexOfScene = engine().activeSceneIndex();
    engine().loadScene(scenes::MakeDough);
}

// The strings are written out separately from the member pointers, so renaming a member in C++
// leaves its registered name unchanged. The piece's glide is registered through named(), the other
// methods through op().
void SauceSceneCotroller::describe(platform::ClassBuilder<SauceSceneCotroller>& c) {
    c.field("bowl", &SauceSceneCotroller::bowl)
        .field("CuttingObjHolder", &SauceSceneCotroller::CuttingObjHolder)
        .field("sauces", &SauceSceneCotroller::sauces)
        .field("choosenSauce", &SauceSceneCotroller::choosenSauce)
        .field("indexOfIngridient", &SauceSceneCotroller::indexOfIngridient)
        .field("ingridientsOnTable", &SauceSceneCotroller::ingridientsOnTable)
        .field("labelNames", &SauceSceneCotroller::labelNames)
        .field("slider", &SauceSceneCotroller::slider)
        .field("ladle", &SauceSceneCotroller::ladle)
        .field("knife", &SauceSceneCotroller::knife)
        .field("indexForCut", &SauceSceneCotroller::indexForCut)
        .field("startPosOfNextFruit", &SauceSceneCotroller::startPosOfNextFruit)
        .field("currentIngridient", &SauceSceneCotroller::currentIngridient)
        .field("ladleTutorial", &SauceSceneCotroller::ladleTutorial)
        .field("cuttingPanel", &SauceSceneCotroller::cuttingPanel)
        .field("MakeSauce", &SauceSceneCotroller::MakeSauce)
        .field("forwardBtnFinishedSauce", &SauceSceneCotroller::forwardBtnFinishedSauce)
        .field("Tutorial", &SauceSceneCotroller::Tutorial)
        .field("fillPoint", &SauceSceneCotroller::fillPoint)
        .field("fillPointAnimations", &SauceSceneCotroller::fillPointAnimations)
        .field("CutTutorial", &SauceSceneCotroller::CutTutorial)
        .field("imageAfterIngridientsInBowl", &SauceSceneCotroller::imageAfterIngridientsInBowl)
        .field("tishichaugn", &SauceSceneCotroller::tishichaugn)
        .field("tutorialsEnabled", &SauceSceneCotroller::tutorialsEnabled)
        .op("CheckIfAllIngridientsAreInBowl", &SauceSceneCotroller::CheckIfAllIngridientsAreInBowl)
        .op("moveTutorialToNextIngridient", &SauceSceneCotroller::moveTutorialToNextIngridient)
        .op("GoToCutting", &SauceSceneCotroller::GoToCutting)
        .op("putNextCutObjOnStand", &SauceSceneCotroller::putNextCutObjOnStand)
        .op("AllCutted", &SauceSceneCotroller::AllCutted)
        .op("GoToMakeSauce", &SauceSceneCotroller::GoToMakeSauce)
        .op("Mix", &SauceSceneCotroller::Mix)
        .op("Forward", &SauceSceneCotroller::Forward)
        .op("back", &SauceSceneCotroller::back)
        .op("GoBackOnDoughStretchScene", &SauceSceneCotroller::GoBackOnDoughStretchScene)
        .named("putFruitOnStandForCutting", &SauceSceneCotroller::putFruitOnStandForCutting);
}

} // namespace game

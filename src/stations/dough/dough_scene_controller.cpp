/*
 * Runs the dough station as three panels in turn: a grid of dough choices, the bowl that is filled
 * and stirred, and the stretching table. A choice enters through chooseDough(), which lays the
 * recipe out on the table; the handlers that take a drag slot then follow each ingredient into the
 * bowl, and indexOfIngridient counts those that have landed. When the count equals the recipe's
 * length, stirring opens and repeated Mix() calls fill the slider. The pizza in GameMenager holds
 * the dough as well, which lets start() resume at stretching after a return from a later scene.
 */
#include "stations/dough/dough_scene_controller.hpp"

#include "ads/ad_manager.hpp"
#include "ads/tishilist.hpp"
#include "core/catalogue_codecs.hpp"
#include "core/game_menager.hpp"
#include "core/scene_flow/scene_names.hpp"
#include "kit/effects/young_feedback.hpp"
#include "kit/tutorial/dough_stretch_tutorial.hpp"
#include "kit/tutorial/ingridient_tutorial.hpp"
#include "kit/tutorial/ladle_tutorial.hpp"
#include "language/language_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/slider.hpp"
#include "platform/render/image.hpp"
#include "platform/render/text.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/screen.hpp"
#include "sound/sound_manager.hpp"
#include "stations/dough/dough_choose_btn.hpp"
#include "stations/dough/stretch_dought.hpp"
#include "stations/mixing/ingridient_drag_controller.hpp"
#include "stations/mixing/ladle.hpp"

namespace game {

using platform::SceneObject;

namespace {

// An unset reference is skipped, so a scene may leave out optional objects such as the titles.
void show(const platform::Ref<SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}

// Passes null through, so `slotAt(tableSlot(index + 1))` needs no check of its own when there is
// no such slot.
IngridientDragController* slotAt(SceneObject* o) {
    return o ? o->get<IngridientDragController>() : nullptr;
}
IngridientDragController* slot(const platform::Ref<SceneObject>& o) {
    return slotAt(o.get());
}

// The choice buttons sit in two columns, one button's size apart, centred
// in their parent; the template gives the size.
void placeInGrid(SceneObject& button, std::size_t i, std::size_t count) {
    if (!button.rect) return;
    const platform::Vec2 size = button.rect->sizeDelta;
    // The gap is taken from the width alone and used both ways: a button 100 wide gets 8 units
    // between columns and between rows.
    const float gap = size.x * 0.08f;
    // Rounds up, so 5 buttons make 3 rows. The count must be at least 1, since `rows` is unsigned
    // and `rows - 1` would wrap on 0; the loop in ChooseDoughsInit() guarantees it.
    const std::size_t rows = (count + 1) / 2;
    const float col = static_cast<float>(i % 2) - (count > 1 ? 0.5f : 0.0f);
    // With 5 buttons, index 0 gives col -0.5 and row 1, and index 4 gives col -0.5 and row 1 - 2 =
    // -1. The integer division `i / 2` puts both buttons of a pair in the same row. A lone button
    // gets 0 and 0, the centre.
    const float row = static_cast<float>(rows - 1) / 2 - static_cast<float>(i / 2);
    button.rect->anchoredPosition = {col * (size.x + gap), row * (size.y + gap)};
}

// The making panel's title says what is due: filling or stirring.
void showTitle(const DoughSceneController& c, bool stirring) {
    show(c.fillTitle, !stirring);
    show(c.stirTitle, stirring);
}

void clickSound() {
    if (SoundManager::instance) SoundManager::instance->Play_ButtonClick();
}

// The task checklist's line for that ingredient, if the scene has a list.
void tick(int index) {
    if (tishilist::instance) tishilist::instance->tishiover(index);
}

} // namespace

// The controller is looked up on the main camera's object, so the result is null when there is no
// main camera or when it carries no dough controller. Callers have to test for that.
DoughSceneController* DoughSceneController::of(platform::Engine& engine) {
    auto* cam = platform::Camera::main(engine);
    return cam ? cam->object().get<DoughSceneController>() : nullptr;
}

IngridientTutorial* DoughSceneController::ingridientHint() const {
    return Tutorial ? Tutorial->get<IngridientTutorial>() : nullptr;
}
game::LadleTutorial* DoughSceneController::ladleHint() const {
    return LadleTutorial ? LadleTutorial->get<game::LadleTutorial>() : nullptr;
}
DoughStretchTutorial* DoughSceneController::stretchHint() const {
    return TutorialStretch ? TutorialStretch->get<DoughStretchTutorial>() : nullptr;
}
// An index outside the table gives null instead of reading past the vector, so callers may ask for
// the slot after the last.
platform::SceneObject* DoughSceneController::tableSlot(int i) const {
    if (i < 0 || i >= tableSlotCount()) return nullptr;
    return ingridientsOnTable[static_cast<std::size_t>(i)].get();
}
bool DoughSceneController::ingredientPanelOpen() const {
    return doughMaking && doughMaking->activeInHierarchy();
}
// Looks only at the panel's first child. If StretchDought is not on that child the result is null,
// and callers then skip setting the stretching pictures and colours.
StretchDought* DoughSceneController::stretch() const {
    auto* c = doughStretching ? doughStretching->child(0) : nullptr;
    return c ? c->get<StretchDought>() : nullptr;
}

// The scene index and the hint flag in GameMenager are read first and overwritten only at the end.
// Storing the new index earlier would make both the curtain test and the test for a return compare
// this scene with itself.
void DoughSceneController::start() {
    GameMenager::isgameing = true;
    if (auto& sm = SoundManager::instance) {
        sm->Stop_MenuMusic();
        if (sm->gameplayMusic) {
            sm->gameplayMusic->loop = true;
            sm->gameplayMusic->play();
        }
    }
    auto& gm = GameMenager::instance;
    // The flag is cleared at the end of start(), so a later visit that still finds it false
    // switches off the controller's hints and the three tutorials together.
    if (gm && !gm->TutorialEnabledOnDoughScene) {
        tutorialsEnabled = false;
        if (auto* h = ingridientHint()) h->tuorialInThisSceneEnabled = false;
        if (auto* h = ladleHint()) h->tuorialInThisSceneEnabled = false;
        if (auto* h = stretchHint()) h->tuorialInThisSceneEnabled = false;
    }
    // The camera's aspect is the screen's; taken in double from the pixels
    // so that a screen of exactly 0.73 or 0.77 stays out.
    const platform::Screen& screen = platform::screenOf(engine());
    // A screen of 1536 by 2048 gives 0.75 and moves the slider; 1080 by 1920 gives 0.5625 and
    // leaves it. A height of zero gives 1.0, which avoids the division and falls outside the band.
    const double aspect = screen.height > 0 ? static_cast<double>(screen.width) / screen.height : 1.0;
    if (aspect < 0.77 && aspect > 0.73 && pointForSliderIfAscpect3_4 && slider) {
        pointForSliderIfAscpect3_4->setActive(true);
        slider->object().setPosition(pointForSliderIfAscpect3_4->position());
    }
    const int here = engine().activeSceneIndex();
    // Equal indices mean this scene was loaded again from itself, and then the curtain animation
    // is not played.
    if (gm && gm->indexOfScene != here) {
        if (auto* holder = engine().find(scenes::curtainPath))
            if (auto* anim = holder->get<platform::Animator>()) anim->play("TransitionHide");
    }
    show(doughMaking, false);
    show(doughStretching, false);
    show(doughType, true);
    // Opens the first slot for dragging. The following ones are opened one by one in
    // ingredientInBowl(), which keeps the recipe's order.
    if (!ingridientsOnTable.empty())
        if (auto* s = slot(ingridientsOnTable[0])) s->enabledForDrag = true;
    for (auto& o : ingridientsOnTable)
        show(o, false);
    // A return without a dough on the pizza (no station writes one but this)
    // starts at the choice instead of laying out nothing.
    if (gm && here < gm->indexOfScene && gm->pizza.dough) {
        // chooseDough() has to come first: it opens the making panel, which GoToStretchScreen()
        // then closes. The other way round both panels would be left open.
        chooseDough(gm->pizza.dough);
        GoToStretchScreen();
    } else {
        ChooseDoughsInit();
    }
    if (gm) {
        gm->indexOfScene = here;
        gm->TutorialEnabledOnDoughScene = false;
    }
}

void DoughSceneController::ChooseDoughsInit() {
    if (!doughs || !DoughPrefBtn || !DoughTypes) return;
    const std::size_t count = doughs->testa.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Dough& entry = doughs->testa[i];
        SceneObject* copy = engine().instantiate(DoughPrefBtn, DoughTypes.get());
        if (!copy) continue;
        placeInGrid(*copy, i, count);
        // The template's children are used by position: 1 is the dough's picture, 2 the picture of
        // its name, 3 the holder of DoughChooseBtn. A change of their order in the template has to
        // be repeated here.
        auto* holder = copy->child(3);
        auto* btn = holder ? holder->get<DoughChooseBtn>() : nullptr;
        if (!btn) continue;
        // The button gets a copy, so the dough that station and pizza share after a press does not
        // point into the catalogue's list.
        btn->dough = std::make_shared<Dough>(entry);
        if (auto* c1 = copy->child(1))
            if (auto* img = c1->get<platform::Image>()) {
                img->sprite = entry.DoughPicture;
                img->color = entry.color;
            }
        if (auto* c2 = copy->child(2))
            if (auto* img = c2->get<platform::Image>()) img->sprite = entry.DoughText;
    }
}

// Starts a recipe from its beginning: the count goes back to 0 and the table is filled again. A
// null dough still replaces the earlier one, but the return then leaves the panels as they were.
void DoughSceneController::chooseDough(std::shared_ptr<Dough> d) {
    platform::Log::line("CHOOSEDOUGH");
    indexOfIngridient = 0;
    choosenDough = d;
    if (!d) return;
    // Stops at the shorter list. With 5 ingredients and 6 slots, slots 0 to 4 are filled and the
    // sixth stays hidden, as start() left it.
    for (std::size_t i = 0; i < d->ingridients.size() && i < ingridientsOnTable.size(); ++i) {
        auto& o = ingridientsOnTable[i];
        if (!o) continue;
        o->setActive(true);
        if (auto* s = slot(o)) {
            // The pour handlers use this number both as the table slot and as the place in the
            // recipe, so the two must stay equal.
            s->index = static_cast<int>(i);
            if (i == 0) s->enabledForDrag = true;
        }
        if (auto* img = o->get<platform::Image>()) img->sprite = d->ingridients[i].tableSprite;
        // The labels are a separate list that may be shorter than the table, and the text sits on
        // the label's first child.
        if (i < labelsNamesOnTable.size() && labelsNamesOnTable[i]) {
            if (auto* c0 = labelsNamesOnTable[i]->child(0))
                if (auto* t = c0->get<platform::Text>()) t->text = LanguageManager::getLanguageText(d->ingridients[i].name);
            labelsNamesOnTable[i]->setActive(true);
        }
    }
    show(doughMaking, true);
    show(doughType, false);
    showTitle(*this, false);
    if (auto* h = ingridientHint(); h && !ingridientsOnTable.empty() && ingridientsOnTable[0])
        h->setNewIngridientForTutorial(ingridientsOnTable[0]->position(), fillPoint.get(), true);
    if (DoughShapeInBowl)
        if (auto* img = DoughShapeInBowl->get<platform::Image>()) {
            img->sprite = d->DoughPicture;
            // Alpha 0 keeps the mixed dough invisible, already in its final tint, until
            // mixingPictureChanged() raises it.
            img->color = {d->color.r, d->color.g, d->color.b, 0};
        }
}

void DoughSceneController::moveTutorialToNextIngridient() {
    // The count can reach the number of slots once a full table has been poured, so it is checked
    // before it is used as an index.
    if (indexOfIngridient < 0 || indexOfIngridient >= static_cast<int>(ingridientsOnTable.size())) return;
    auto& o = ingridientsOnTable[static_cast<std::size_t>(indexOfIngridient)];
    if (auto* h = ingridientHint(); h && o)
        h->setNewIngridientForTutorial(o->position(), fillPoint.get(), false);
}

void DoughSceneController::CheckIfAllIngridientsAreInBowl() {
    // May be called after every landing: with 4 ingredients it returns at counts 1 to 3 and opens
    // the stirring at 4.
    if (!choosenDough || indexOfIngridient != static_cast<int>(choosenDough->ingridients.size())) return;
    if (auto* h = ingridientHint()) h->stopTutorial = true;
    platform::Log::line("Napravljeno testo");
    showTitle(*this, true);
    if (slider) slider->object().setActive(true);
    if (ladle)
        if (auto* l = ladle->get<Ladle>()) {
            l->fillreadyforMixing = true;
            l->learping = false;
        }
    if (tutorialsEnabled) show(LadleTutorialPanel, true);
    // The stretching panel is still closed, but its two pictures are set now, from the dough just
    // finished. GoToStretchScreen() later sets only their colours.
    if (auto* s = stretch()) {
        if (s->Dough)
            if (auto* img = s->Dough->get<platform::Image>()) img->sprite = choosenDough->StetchDough;
        if (s->DoughBeforeStretch)
            if (auto* img = s->DoughBeforeStretch->get<platform::Image>())
                img->sprite = choosenDough->DoughPicture;
    }
    if (auto* h = ladleHint()) h->startTutorialImidiatly();
}

void DoughSceneController::ingredientDragBegan(IngridientDragController& slot) {
    SceneObject& o = slot.object();
    o.setAsLastSibling();
    if (!ingredientPanelOpen()) return;
    // Once an ingredient is held the hint is no longer needed. ingredientInBowl() calls
    // startTutorial() again if the recipe has another ingredient.
    if (auto* h = ingridientHint()) {
        h->tutorialEnabled = false;
        h->stopTutorial = true;
    }
    o.setAsLastSibling();
    // Moved after the ingredient, so that under a common parent the label ends up as the last
    // sibling.
    if (slot.labelName) slot.labelName->setAsLastSibling();
}

// A pour shows what that ingredient looks like in the bowl, tinted like the
// dough after the first; the last slot leaves the picture as it is.
void DoughSceneController::ingredientPoured(IngridientDragController& slot) {
    const int index = slot.index;
    auto& image = imageAfterIngridientsInBowl;
    auto& dough = choosenDough;
    // With 6 slots only indexes 0 to 4 get past this test. The recipe may be shorter than the
    // table, hence the separate bound before the ingredient is read.
    if (index + 1 >= tableSlotCount() || !image || !dough ||
        index >= static_cast<int>(dough->ingridients.size()))
        return;
    const SpriteRef& inBowl = dough->ingridients[static_cast<std::size_t>(index)].WhenInBowl;
    // Pictures are compared by name. When the bowl already shows the right one, sprite and tint
    // stay as they are and the checklist line is ticked here.
    const std::string shown = image->sprite ? image->sprite->name() : std::string();
    if (inBowl && shown == inBowl->name()) {
        platform::Log::line("ISTE SLIKE");
        if (index <= 5) tick(index);
    } else {
        image->sprite = inBowl;
        auto& gm = GameMenager::instance;
        if (index > 0 && gm && gm->pizza.dough) image->color = gm->pizza.dough->color;
    }
    image->setEnabled(true);
}

void DoughSceneController::ingredientInBowl(IngridientDragController& slot) {
    const int index = slot.index;
    platform::Log::line("FILLBOWLANDPREPARENEXT DOUGH");
    // Raised before the calls below, which read it in two ways: as the next slot for the hint and
    // as the number landed for the completeness check. After slot 0 lands it is 1, right for both.
    indexOfIngridient += 1;
    const int slots = tableSlotCount();
    auto& image = imageAfterIngridientsInBowl;
    if (index + 1 < slots && image && !image->enabled()) image->setEnabled(true);
    // This asks for a next slot, not a next ingredient. With a recipe shorter than the table, the
    // last landing opens a slot that is still hidden, and the completeness check below then stops
    // the hint.
    if (index + 1 < slots) {
        moveTutorialToNextIngridient();
        if (auto* next = slotAt(tableSlot(index + 1))) next->enabledForDrag = true;
    }
    slot.enabledForDrag = false;
    CheckIfAllIngridientsAreInBowl();
    auto* hint = ingridientHint();
    const int count = choosenDough ? static_cast<int>(choosenDough->ingridients.size()) : 0;
    if (index + 1 < count && hint) hint->startTutorial();
    if (hint) hint->counter = 0;
    tick(index);
}

// The loose ingredients fade out while the dough fades in.
void DoughSceneController::mixingPictureChanged(platform::Image& bowl) {
    const platform::Color col = bowl.color;
    if (DoughShapeInBowl)
        if (auto* d = DoughShapeInBowl->get<platform::Image>()) d->color.a += 0.3f;
    // The two fades run at different speeds. From a dough alpha of 0 and a bowl alpha of 1, three
    // calls give 0.9 and 0.895, so the dough is almost solid while the ingredients have hardly
    // faded.
    bowl.color = {col.r, col.g, col.b, col.a - 0.035f};
}

void DoughSceneController::Mix() {
    if (!slider) return;
    // From 0 it takes about twenty calls of 0.05 to fill the slider. The call that fills it also
    // returns, so the step is finished by the next one.
    if (slider->value() < 1) {
        slider->setValue(slider->value() + 0.05f);
        return;
    }
    show(forwardBtn, true);
    stationStepDone(engine(), "dough made", bowlPicture() ? &bowlPicture()->object() : nullptr);
    if (ladle)
        if (auto* l = ladle->get<Ladle>()) l->setonstart();
    show(LadleTutorial, false);
    if (ADManager::instance) ADManager::instance->insertdelay1 = 0.75f;
    show(tishitangchuagn, true);
}

void DoughSceneController::Foward() {
    // Panel 0 is making and 1 is stretching. Only from making does this change the panel; from
    // stretching it just plays the click.
    if (activePanelIndex == 1) {
        clickSound();
    } else if (activePanelIndex == 0) {
        clickSound();
        GoToStretchScreen();
    }
}

void DoughSceneController::Back() {
    if (activePanelIndex == 1) GoBackToDoughMaking();
}

void DoughSceneController::GoToStretchScreen() {
    activePanelIndex = 1;
    show(doughMaking, false);
    show(doughStretching, true);
    // Hidden until DoughStretched() shows it, also when the panel is opened a second time.
    show(forwardBtnStretch, false);
    show(TutorialStretch, true);
    auto& gm = GameMenager::instance;
    // The colour comes from the pizza's dough, not from choosenDough. The unstretched picture gets
    // it whole, while the stretched one starts at alpha 0 and so is not yet visible.
    if (auto* s = stretch(); s && gm && gm->pizza.dough) {
        const platform::Color c = gm->pizza.dough->color;
        if (s->DoughBeforeStretch)
            if (auto* img = s->DoughBeforeStretch->get<platform::Image>()) img->color = c;
        if (s->Dough)
            if (auto* img = s->Dough->get<platform::Image>()) img->color = {c.r, c.g, c.b, 0};
    }
    if (auto* h = stretchHint()) {
        // Ends a wait left from an earlier opening of the panel; otherwise two of them could run
        // at once and share the counter.
        h->stopAllRoutines();
        h->counter = 5;
        h->startRoutine(&DoughStretchTutorial::waitFor7sec);
    }
}

// The dough is mixed by now, so the making panel offers the way on again
// (hiding the forward button left a full bowl and no way out).
void DoughSceneController::GoBackToDoughMaking() {
    activePanelIndex = 0;
    show(doughMaking, true);
    show(doughStretching, false);
    show(forwardBtn, true);
    if (slider) {
        // Emptied as well as hidden, so that it does not show a full bar when it is next made
        // active.
        slider->setValue(0);
        slider->object().setActive(false);
    }
    show(Scroll, true);
}

void DoughSceneController::DoughStretched() {
    show(forwardBtnStretch, true);
}

void DoughSceneController::GoToFirstPanel() {
    clickSound();
    // If MakeDough is the scene already running, start() finds the stored index equal to its own
    // and opens the dough choice, even though the pizza still has a dough.
    engine().loadScene(scenes::MakeDough);
}

void DoughSceneController::describe(platform::ClassBuilder<DoughSceneController>& c) {
    // Each string repeats its member's spelling, odd ones such as `Foward` and `choosenDough`
    // included. Renaming a member therefore raises the question of who looks it up by that string.
    c.field("doughs", &DoughSceneController::doughs)
        .field("choosenDough", &DoughSceneController::choosenDough)
        .field("indexOfIngridient", &DoughSceneController::indexOfIngridient)
        .field("Scroll", &DoughSceneController::Scroll)
        .field("ingridientsOnTable", &DoughSceneController::ingridientsOnTable)
        .field("labelsNamesOnTable", &DoughSceneController::labelsNamesOnTable)
        .field("slider", &DoughSceneController::slider)
        .field("ladle", &DoughSceneController::ladle)
        .field("imageAfterIngridientsInBowl", &DoughSceneController::imageAfterIngridientsInBowl)
        .field("fillPointAnimations", &DoughSceneController::fillPointAnimations)
        .field("fillPoint", &DoughSceneController::fillPoint)
        .field("pointForSliderIfAscpect3_4", &DoughSceneController::pointForSliderIfAscpect3_4)
        .field("DoughTypes", &DoughSceneController::DoughTypes)
        .field("DoughPrefBtn", &DoughSceneController::DoughPrefBtn)
        .field("tishitangchuagn", &DoughSceneController::tishitangchuagn)
        .field("forwardBtn", &DoughSceneController::forwardBtn)
        .field("forwardBtnStretch", &DoughSceneController::forwardBtnStretch)
        .field("activePanelIndex", &DoughSceneController::activePanelIndex)
        .field("doughType", &DoughSceneController::doughType)
        .field("doughMaking", &DoughSceneController::doughMaking)
        .field("doughStretching", &DoughSceneController::doughStretching)
        .field("Tutorial", &DoughSceneController::Tutorial)
        .field("LadleTutorialPanel", &DoughSceneController::LadleTutorialPanel)
        .field("LadleTutorial", &DoughSceneController::LadleTutorial)
        .field("TutorialStretch", &DoughSceneController::TutorialStretch)
        .field("DoughShapeInBowl", &DoughSceneController::DoughShapeInBowl)
        .field("tutorialsEnabled", &DoughSceneController::tutorialsEnabled)
        .field("fillTitle", &DoughSceneController::fillTitle)
        .field("stirTitle", &DoughSceneController::stirTitle)
        .op("ChooseDoughsInit", &DoughSceneController::ChooseDoughsInit)
        .op("moveTutorialToNextIngridient", &DoughSceneController::moveTutorialToNextIngridient)
        .op("CheckIfAllIngridientsAreInBowl", &DoughSceneController::CheckIfAllIngridientsAreInBowl)
        .op("Mix", &DoughSceneController::Mix)
        .op("Foward", &DoughSceneController::Foward)
        .op("Back", &DoughSceneController::Back)
        .op("GoToStretchScreen", &DoughSceneController::GoToStretchScreen)
        .op("GoBackToDoughMaking", &DoughSceneController::GoBackToDoughMaking)
        .op("DoughStretched", &DoughSceneController::DoughStretched)
        .op("GoToFirstPanel", &DoughSceneController::GoToFirstPanel);
}

} // namespace game

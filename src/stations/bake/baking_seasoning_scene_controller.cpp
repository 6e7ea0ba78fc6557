/*
 * Runs the station in two panels: on the first the temperature, heater and clock are set and the
 * pizza bakes, on the second presses drop seasonings on it. start() points pizza and pizzaParent
 * at the objects of the pizza's shape, and the later steps work on those. startTime() launches
 * timeStart(), which counts ticks, swaps the pictures and records the result, then shows the
 * forward button. The clock setting alone decides that result. The bake result and the placed
 * seasonings are written to the game manager's pizza.
 */
#include "stations/bake/baking_seasoning_scene_controller.hpp"

#include "ads/ad_manager.hpp"
#include "core/catalogue_codecs.hpp"
#include "core/game_menager.hpp"
#include "core/pizza_display.hpp"
#include "core/pizza_pieces.hpp"
#include "core/scene_flow/curtain.hpp"
#include "core/scene_flow/scene_names.hpp"
#include "kit/effects/young_feedback.hpp"
#include "kit/tutorial/baking_tutorial.hpp"
#include "kit/tutorial/cheese_tutorial.hpp"
#include "language/language_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/button.hpp"
#include "platform/input/input.hpp"
#include "platform/input/slider.hpp"
#include "platform/render/image.hpp"
#include "platform/render/text.hpp"
#include "platform/view/camera.hpp"
#include "sound/sound_manager.hpp"
#include "stations/bake/seasonings_controller.hpp"

#include <cmath>
#include <numbers>
#include <string>

namespace game {

using platform::Log;
using platform::SceneObject;
using platform::Vec3;

namespace {

constexpr std::string_view kToppingsScene = "CheesesAndToppings";
constexpr std::string_view kBakeScene = "BakeAndSeasonings";
constexpr std::string_view kClockButton = "clock";
constexpr std::string_view kChime = "DownSide";
constexpr std::string_view kShelf = "SeasoningContent";
constexpr std::string_view kSeasoningPoint = "PointForPizzaSeasonings";

constexpr int kLowestTemperature = 50;
constexpr int kHighestTemperature = 250;
constexpr int kTemperatureStep = 50;
// The five settings from 50 to 250 span four turns, 240 degrees, which leaves 120 to get from the
// last back to the first.
constexpr float kTemperatureTurn = 60; // degrees per step, clockwise
constexpr float kClockTurn = 30;       // the setting arrow and the running hand, per step
constexpr float kStartButtonTurn = 15; // pressed in while baking
// A tick lasts 1.3 seconds in all, so a clock set to 4 bakes for about 5.2 seconds.
constexpr float kTickPause = 0.3f;     // each tick of the bake: pause, turn, one second
constexpr float kTickRest = 1.0f;
constexpr float kBlinkSeconds = 0.5f;
// Even rounds show and odd ones hide, so the count must stay even for the image to end up hidden.
constexpr int kBlinks = 4; // shown, hidden, shown, hidden
constexpr float kAdDelay = 1.0f;

// Authored in English; the domestic build shows "不熟的", "光烤" and "脆的".
const char* const kUnbaked = "Not baked";
const char* const kLight = "Light";
const char* const kHard = "Crispy";

// Reads the remembered instance without searching for one, so there is no click until a manager
// has been found.
void click() {
    if (SoundManager::instance) SoundManager::instance->Play_ButtonClick();
}

// The sounds of the bake need both switches on, unlike the button click, which needs soundOn
// alone.
bool effectsOn() {
    return SoundManager::musicOn == 1 && SoundManager::soundOn == 1;
}

void show(const platform::Ref<SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}

// Null for an empty reference as well as for a missing component, so callers need a single check.
template <class C>
C* on(const platform::Ref<SceneObject>& o) {
    return o ? o->get<C>() : nullptr;
}

// Turns clockwise by `degrees`, kept within one turn so a full turn reads 0.
void turn(SceneObject* o, float degrees) {
    if (!o) return;
    // fmod keeps the sign of its first operand, so clockwise turns run from 0 down towards -360.
    // The tolerance catches drift on both sides of a full turn: from -330, another 30 gives 0, and
    // a sum of -359.9999 is also stored as 0.
    float r = std::fmod(o->localRotation - degrees, 360.0f);
    if (r <= -360.0f + 1e-3f || std::fabs(r) < 1e-3f) r = 0;
    o->localRotation = r;
}

void setInteractable(SceneObject* o, bool on) {
    if (auto* b = o ? o->get<platform::Button>() : nullptr) b->interactable = on;
}

} // namespace

// The controller is looked up on the main camera's object, so it has to sit there to be found.
Baking_Seasoning_SceneController* Baking_Seasoning_SceneController::of(platform::Engine& engine) {
    auto* cam = platform::Camera::main(engine);
    return cam ? cam->object().get<Baking_Seasoning_SceneController>() : nullptr;
}

BakingTutorial* Baking_Seasoning_SceneController::bakeHint() const {
    return on<BakingTutorial>(bakingTutorial);
}

CheeseTutorial* Baking_Seasoning_SceneController::seasoningHint() const {
    return on<CheeseTutorial>(seassoningTutorial);
}

void Baking_Seasoning_SceneController::start() {
    GameMenager::isgameing = true;
    GameMenager* gm = GameMenager::instance.get();
    // The flag tested here is cleared at the end of start(), so a later visit shows no hints
    // unless something sets it again.
    if (gm && !gm->TutorialEnabledOnBakingScene) {
        tutorialsEnabled = false;
        if (auto* h = bakeHint()) h->tuorialInThisSceneEnabled = false;
        if (auto* h = seasoningHint()) h->tuorialInThisSceneEnabled = false;
    }
    const int here = engine().activeSceneIndex();
    // The curtain plays only on arrival from a scene with a lower index, so this comparison must
    // come before indexOfScene is overwritten.
    if (gm && gm->indexOfScene < here) playCurtain(engine(), scenes::curtainHide);
    if (gm) gm->indexOfScene = here;
    // This dresses the scene's own pizza image; it comes before setUpShape(), which may point
    // pizza at another object.
    if (auto* img = on<platform::Image>(pizza); img && gm) img->sprite = gm->sprite;
    // restorePieces() only adds to this list and can run twice, here for the scene's own pizza and
    // again from setUpShape(), so the list is emptied once beforehand.
    eggsForBaking.clear();
    showBakingPanel();
    restorePieces();
    setUpShape();
    temperature = kLowestTemperature;
    if (gm) gm->TutorialEnabledOnBakingScene = false;
}

void Baking_Seasoning_SceneController::showBakingPanel() {
    show(panelBaking, true);
    show(panelSeasoning, false);
    // The pizza goes under the panel being shown, since a child of the hidden panel would be
    // hidden with it.
    if (pizzaParent && panelBaking) pizzaParent->setParent(panelBaking.get(), true);
}

void Baking_Seasoning_SceneController::restorePieces() {
    GameMenager* gm = GameMenager::instance.get();
    if (!gm || !pizza) return;
    // The objects handed back are kept as the eggs, whose sprites bakeLook() swaps during the
    // bake.
    for (SceneObject* egg : restoreToppingsAndCheeses(engine(), *pizza, gm->pizza, toppingPrefab))
        eggsForBaking.emplace_back(egg);
}

// The shape object of the pizza's shape takes over from the scene's own
// pizza image; a pizza with no shape yet (the scene entered on its own)
// shows the first.
void Baking_Seasoning_SceneController::setUpShape() {
    GameMenager* gm = GameMenager::instance.get();
    const Shapes shape = gm && gm->pizza.shape != Shapes{} ? gm->pizza.shape : Shapes::circle;
    const std::string name = nameOf(shape);
    for (auto& o : shapes) {
        // Shape objects are matched by name, so their names in the scene must equal what nameOf()
        // gives. With no match, pizza and pizzaParent stay as they were.
        if (!o || o->name() != name) continue;
        pizzaParent = o;
        // The picture is expected two levels down, as the first child of the first child; if
        // either is missing, pizza keeps its old target.
        if (SceneObject* clip = o->child(0))
            if (SceneObject* raw = clip->child(0)) pizza = platform::Ref<SceneObject>(raw);
        if (gm) dressPizzaDisplay(*o, *gm);
        o->setActive(true);
        // Has to follow the change of pizza above, or the pieces would go onto the old image.
        restorePieces();
        return;
    }
}

void Baking_Seasoning_SceneController::update() {
    auto* in = engine().service<platform::Input>();
    if (!in || !in->wentDown()) return;
    // A press counts only with a named seasoning chosen and while the pointer is over the pizza,
    // as tracked by the enter and leave callbacks below.
    if (!currentSeasoning || currentSeasoning->name.empty() || !SeasoningCanBePuttedOnPizza) return;
    putSeasoning(in->worldPosition());
}

void Baking_Seasoning_SceneController::putSeasoning(platform::Vec2 world) {
    GameMenager* gm = GameMenager::instance.get();
    CheeseTutorial* hint = seasoningHint();
    const Seasoning& s = *currentSeasoning;
    // The limit for this seasoning is checked before a copy is made, so a refused press leaves
    // both the scene and the saved pizza unchanged.
    if (gm && pizza && panelSeasoning && panelSeasoning->activeInHierarchy() &&
        !gm->checkIfMaxNumberOfSeasoning(s.name) && s.prefab) {
        click();
        if (hint) hint->stopTutorial = true;
        if (SceneObject* copy = engine().instantiate(s.prefab, pizza.get())) {
            if (auto* img = copy->get<platform::Image>()) img->sprite = s.OnPizzaSprite;
            // Placed in world space first, so that localPosition() below gives the spot relative
            // to the pizza, which is what gets recorded.
            copy->setPosition({world.x, world.y, 0});
            // Only the name, the picture and the place are saved; the other members keep their
            // defaults.
            Seasoning placed;
            placed.name = s.name;
            placed.OnPizzaSprite = s.OnPizzaSprite;
            placed.posOnPizza = copy->localPosition();
            gm->pizza.seasoning.push_back(std::move(placed));
        }
    }
    // A press that places nothing, for instance at the seasoning's limit, ends the hint too.
    if (hint) hint->stopTutorial = true;
}

void Baking_Seasoning_SceneController::pointerEnteredPizza() {
    // The flag is raised only while the seasoning panel is visible, so passing over the pizza
    // during the bake does not count.
    if (panelSeasoning && panelSeasoning->activeInHierarchy()) SeasoningCanBePuttedOnPizza = true;
}

void Baking_Seasoning_SceneController::pointerLeftPizza() {
    SeasoningCanBePuttedOnPizza = false;
}

void Baking_Seasoning_SceneController::ChangeTemperature() {
    click();
    SceneObject* knob = temperatureBtn.get();
    // Four presses take 50 to 250 and the knob to -240 degrees; the fifth goes back to 50 and adds
    // 120, which turn() stores as 0.
    if (temperature < kHighestTemperature) {
        temperature += kTemperatureStep;
        turn(knob, kTemperatureTurn);
    } else {
        // 120 degrees on from the last setting is the first one again.
        temperature = kLowestTemperature;
        turn(knob, 2 * kTemperatureTurn);
    }
}

void Baking_Seasoning_SceneController::showHeater(std::size_t i, bool shown) {
    // Indexes past the end and empty slots are ignored, because callers derive the index from
    // posOfHeaters, whose length may differ from this list's.
    if (i < heatersImages.size() && heatersImages[i]) heatersImages[i]->setEnabled(shown);
}

void Baking_Seasoning_SceneController::Heaters() {
    indexOfPoss += 1;
    click();
    const int count = static_cast<int>(posOfHeaters.size());
    // While baking, the lit image moves along with the position: with three of each, going on from
    // 2 wraps to 0, lights image 0 and puts out image 2.
    if (indexOfPoss >= count) {
        indexOfPoss = 0;
        if (timeStarted && !heatersImages.empty()) {
            showHeater(0, true);
            showHeater(heatersImages.size() - 1, false);
        }
    } else if (timeStarted) {
        showHeater(static_cast<std::size_t>(indexOfPoss), true);
        showHeater(static_cast<std::size_t>(indexOfPoss - 1), false);
    }
    const BakingTutorial* hint = bakeHint();
    const auto index = static_cast<std::size_t>(indexOfPoss);
    // Before the bake the chosen heater only blinks. The button is locked until blinkHeaters()
    // ends, so that blinks do not overlap, and there is no blink while the hint plays.
    if (!timeStarted && !(hint && hint->tutorialPlaying) && index < heatersImages.size()) {
        setInteractable(heatersBtn.get(), false);
        startRoutine(&Baking_Seasoning_SceneController::blinkHeaters, heatersImages[index]);
    }
    if (heatersBtn && index < posOfHeaters.size() && posOfHeaters[index]) {
        // The angle is measured from straight up: a target directly above gives 90 - 90 = 0, one
        // directly to the right 0 - 90 = -90.
        const Vec3 to = posOfHeaters[index]->position() - heatersBtn->position();
        const float degrees = std::atan2(to.y, to.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
        heatersBtn->setRotation(degrees);
    }
}

platform::Routine Baking_Seasoning_SceneController::blinkHeaters(platform::Ref<platform::Image> image) {
    Log::line("Blinking started");
    for (int i = 0; i < kBlinks; ++i) {
        co_await platform::seconds(kBlinkSeconds);
        const bool showing = i % 2 == 0;
        // If the bake starts in mid-blink, the hiding rounds are skipped, so the heater lit by
        // startTime() stays lit.
        if (image && (showing || !timeStarted)) image->setEnabled(showing);
    }
    // Undoes the lock set in Heaters(), even when the image has gone in the meantime.
    setInteractable(heatersBtn.get(), true);
}

void Baking_Seasoning_SceneController::changeTime() {
    click();
    Log::line("Timer: " + std::to_string(timerSet));
    timerSet += 1;
    angle -= kClockTurn;
    turn(timerArrowForChange.get(), kClockTurn);
    auto* label = on<platform::Text>(clockText);
    // The order of these two tests matters: once the clock reaches kHardFrom both hold, and the
    // later one sets the final text.
    if (label && timerSet >= kLightFrom) label->text = LanguageManager::getLanguageText(kLight);
    if (label && timerSet >= kHardFrom) label->text = LanguageManager::getLanguageText(kHard);
    // A full circle means no time set. This comes after the label tests so that its text replaces
    // theirs.
    if (timerSet == kClockSteps) {
        timerSet = 0;
        angle = 0;
        if (label) label->text = LanguageManager::getLanguageText(kUnbaked);
    }
}

void Baking_Seasoning_SceneController::startTime() {
    // timeStart() sets this flag and nothing here clears it, so further presses are ignored during
    // the bake and after it.
    if (timeStarted) return;
    // Too few steps on the clock to bake: the button says "not yet".
    if (timerSet < kLightFrom) {
        if (startTimeBtn) notThisOne(engine(), *startTimeBtn);
        return;
    }
    click();
    show(lamp, false);
    // Lights the heater at the current position for the bake; it had only blinked until now.
    showHeater(static_cast<std::size_t>(indexOfPoss), true);
    startRoutine(&Baking_Seasoning_SceneController::timeStart);
    // timeStart() turns the button back by the same amount when the bake is over.
    turn(startTimeBtn.get(), kStartButtonTurn);
}

// An unpainted base is the baked base picture; sauce stays and darkens.
void Baking_Seasoning_SceneController::bakeLook(const std::vector<SpriteRef>& shapePictures,
                                                platform::Color tint) {
    GameMenager* gm = GameMenager::instance.get();
    const bool sauce = gm && gm->pizza.putSauceOnPizza;
    // The lists run in parallel by shape, and the loop stops at the shorter one. Every shape
    // object is treated, not only the one on show.
    for (std::size_t i = 0; i < shapePictures.size() && i < shapes.size(); ++i) {
        if (!shapes[i]) continue;
        // The base comes from pizza_shapesBaked at the crispy stage as well; only the shape
        // picture and tint differ between the stages. With sauce on the pizza no base is passed.
        const SpriteRef base = !sauce && i < pizza_shapesBaked.size() ? pizza_shapesBaked[i] : nullptr;
        bakePizzaDisplay(*shapes[i], shapePictures[i], tint, base);
    }
    for (auto& egg : eggsForBaking)
        if (auto* img = on<platform::Image>(egg)) img->sprite = bakedEggSprite;
}

platform::Routine Baking_Seasoning_SceneController::timeStart() {
    // Guards the routine itself, since it can also be started by name without going through
    // startTime().
    if (timerSet < 1 || !timerstartEnabled) co_return;
    show(bakingTutorial, false);
    // The ticking sound sits on the parent of the clock's label, not on the label itself.
    SceneObject* ticking = clockText ? clockText->parent() : nullptr;
    auto* tick = ticking ? ticking->get<platform::AudioSource>() : nullptr;
    if (tick && effectsOn()) {
        tick->setEnabled(true);
        if (!tick->isPlaying()) tick->play();
    }
    setInteractable(engine().find(kClockButton), false);
    setInteractable(temperatureBtn.get(), false);
    // The enabled flag is used here because a blink still running will set interactable back to
    // true when it ends.
    if (auto* b = on<platform::Button>(heatersBtn)) b->setEnabled(false);
    timerstartEnabled = false;
    timeStarted = true;
    Log::line("Start time");
    if (slider) slider->setValue(0);
    bool light = false, hard = false;
    // The limit is read afresh each round, which is why the clock button is locked above.
    for (int ticks = 0; ticks < timerSet;) {
        co_await platform::seconds(kTickPause);
        ++ticks;
        turn(timeArrow.get(), kClockTurn);
        co_await platform::seconds(kTickRest);
        // Fetched again after the waits, as the manager may have changed or gone during them.
        GameMenager* gm = GameMenager::instance.get();
        // Each look is applied once, on the tick that reaches its threshold. Light is handled
        // first, so if both fall due on one tick the crispy look and result are the ones that
        // remain.
        if (!light && ticks >= kLightFrom) {
            light = true;
            bakeLook(pizza_shapesBaked, afterBake);
            if (gm) gm->pizza.bakedOption = BakedOption::light;
        }
        if (!hard && ticks >= kHardFrom) {
            hard = true;
            bakeLook(pizza_shapesMoreBaked, MoreBaked);
            if (gm) gm->pizza.bakedOption = BakedOption::hard;
        }
    }
    // From here on the bake is over: the lamp and button go back to their idle state before the
    // step is reported as done.
    show(lamp, true);
    turn(startTimeBtn.get(), -kStartButtonTurn);
    stopBaking = true;
    show(forwardBtnBakePanel, true);
    show(tishi1, false);
    stationStepDone(engine(), "baked", nullptr);
    if (effectsOn())
        if (SceneObject* chime = engine().find(kChime))
            if (auto* a = chime->get<platform::AudioSource>()) a->play();
    // Done without asking effectsOn(), as the switches may have changed since the ticking began.
    if (tick) tick->setEnabled(false);
}

void Baking_Seasoning_SceneController::ChangeToSeasonsPanel() {
    engine().expectScene(engine().buildIndexOf(scenes::DeliveryScene)); // the delivery comes next
    click();
    show(panelBaking, false);
    show(panelSeasoning, true);
    if (ADManager::instance) ADManager::instance->insertdelay1 = kAdDelay;
    if (pizzaParent && panelSeasoning) {
        // The pizza has to leave the baking panel, which was hidden above, to be seen on this one.
        pizzaParent->setParent(panelSeasoning.get(), true);
        // The point also gives the pizza its size on the shelf's panel.
        if (SceneObject* point = engine().find(kSeasoningPoint)) {
            // Set after the change of parent, because localScale is relative to the new parent.
            pizzaParent->setPosition(point->position());
            pizzaParent->localScale = point->localScale;
        }
    }
    SceneObject* shelf = engine().find(kShelf);
    const std::size_t count = seassonings ? seassonings->seasonings.size() : 0;
    // Shelf buttons and seasonings are paired by position; whichever list is longer, its surplus
    // is left alone.
    for (std::size_t i = 0; shelf && i < shelf->children().size() && i < count; ++i) {
        SceneObject* button = shelf->child(i);
        Seasoning& s = seassonings->seasonings[i];
        // The button gets the address of the list's own entry, so the list must not be resized or
        // replaced while the buttons use it.
        if (auto* c = button->get<SeasoningsController>()) c->seasoning = &s;
        if (auto* img = button->get<platform::Image>()) img->sprite = s.tableSprite;
        // The button's first child is the badge for a video-locked seasoning. It is only switched
        // on here, so it has to start out hidden.
        if (s.video_locked)
            if (SceneObject* badge = button->child(0)) badge->setActive(true);
        if (i < labelsNames.size() && labelsNames[i])
            if (auto* t =
                    labelsNames[i]->child(0) ? labelsNames[i]->child(0)->get<platform::Text>() : nullptr)
                t->text = s.name;
    }
    if (seassoningTutorial) {
        seassoningTutorial->setAsLastSibling();
        // Started on the hint, not on this controller, so the routine belongs to that component.
        if (auto* h = seasoningHint()) h->startRoutine(&CheeseTutorial::waitFor7sec);
    }
}

void Baking_Seasoning_SceneController::NextScene() {
    engine().loadScene(scenes::DeliveryScene);
}

void Baking_Seasoning_SceneController::Back() {
    click();
    // From the baking panel this leads back to the toppings. From the seasoning panel it loads the
    // bake scene afresh, so start() runs again and opens on the baking panel.
    if (panelBaking && panelBaking->activeSelf())
        engine().loadScene(kToppingsScene);
    else
        engine().loadScene(kBakeScene);
}

void Baking_Seasoning_SceneController::describe(platform::ClassBuilder<Baking_Seasoning_SceneController>& c) {
    using C = Baking_Seasoning_SceneController;
    c.field("MoreBaked", &C::MoreBaked)
        .field("afterBake", &C::afterBake)
        .field("seassonings", &C::seassonings)
        .field("temperatureBtn", &C::temperatureBtn)
        .field("heatersBtn", &C::heatersBtn)
        .field("clockText", &C::clockText)
        .field("slider", &C::slider)
        .field("timeStarted", &C::timeStarted)
        .field("stopBaking", &C::stopBaking)
        .field("pizzaParent", &C::pizzaParent)
        .field("pizza", &C::pizza)
        .field("SeasoningCanBePuttedOnPizza", &C::SeasoningCanBePuttedOnPizza)
        .field("timerArrowForChange", &C::timerArrowForChange)
        .field("timerSet", &C::timerSet)
        .field("angle", &C::angle)
        .field("temperature", &C::temperature)
        .field("toppingPrefab", &C::toppingPrefab)
        .field("cheesePrefab", &C::cheesePrefab)
        .field("checkedImage", &C::checkedImage)
        .field("panelSeasoning", &C::panelSeasoning)
        .field("panelBaking", &C::panelBaking)
        .field("forwardBtnBakePanel", &C::forwardBtnBakePanel)
        .field("startTimeBtn", &C::startTimeBtn)
        .field("lamp", &C::lamp)
        .field("timeArrow", &C::timeArrow)
        .field("posOfHeaters", &C::posOfHeaters)
        .field("heatersImages", &C::heatersImages)
        .field("indexOfPoss", &C::indexOfPoss)
        .field("shapes", &C::shapes)
        .field("pizza_shapesBaked", &C::pizza_shapesBaked)
        .field("pizza_shapesMoreBaked", &C::pizza_shapesMoreBaked)
        .field("bakedEggSprite", &C::bakedEggSprite)
        .field("eggsForBaking", &C::eggsForBaking)
        .field("seassoningTutorial", &C::seassoningTutorial)
        .field("bakingTutorial", &C::bakingTutorial)
        .field("popUpVideo", &C::popUpVideo)
        .field("labelsNames", &C::labelsNames)
        .field("tutorialsEnabled", &C::tutorialsEnabled)
        .field("tishi1", &C::tishi1)
        .field("timerstartEnabled", &C::timerstartEnabled);
    // The chosen seasoning, by name (null: none chosen yet).
    c.shown("currentSeasoning", [](const C& b) {
        return b.currentSeasoning ? platform::Value(b.currentSeasoning->name) : platform::Value(nullptr);
    });
    // Scene data binds buttons to these strings, so renaming one means changing the data with it.
    c.op("ChangeTemperature", &C::ChangeTemperature)
        .op("Heaters", &C::Heaters)
        .op("changeTime", &C::changeTime)
        .op("startTime", &C::startTime)
        .op("ChangeToSeasonsPanel", &C::ChangeToSeasonsPanel)
        .op("NextScene", &C::NextScene)
        .op("Back", &C::Back);
    c.routine("timeStart", &C::timeStart).named("blinkHeaters", &C::blinkHeaters);
}

} // namespace game

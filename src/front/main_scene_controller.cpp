/*
 * Runs the front scene from the title menu to the first station. start() prepares music, customer
 * and menu; BtnPlay slides the menu away and starts a timer that makes the phone ring and
 * tappable; PhoneTap brings in the customer and an order; TakeOrder hands that order to
 * GameMenager and loads the next scene behind a curtain. Waiting is done by routines, and the
 * flags in GameMenager and GlobalVariables outlast the scene, so start() can tell a first visit
 * from a return for another order.
 */
#include "front/main_scene_controller.hpp"

#include "ads/ad_manager.hpp"
#include "core/catalogue_codecs.hpp"
#include "core/game_menager.hpp"
#include "core/global_variables.hpp"
#include "core/menus/menu_manager.hpp"
#include "core/order_text.hpp"
#include "core/scene_flow/curtain.hpp"
#include "core/scene_flow/scene_names.hpp"
#include "core/young/order_again.hpp"
#include "core/young/order_pictures.hpp"
#include "core/young/young_players.hpp"
#include "front/move_objects.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"
#include "platform/input/button.hpp"
#include "platform/render/text.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/view/screen.hpp"
#include "sound/sound_manager.hpp"
#include "sound/sound_settings.hpp"

#include <random>

namespace game {

using platform::Ref;
using platform::SceneObject;

namespace {

// The wait before the ring is two seconds, although the routine that uses it is called
// waitFor3Sec.
constexpr float kRingDelaySeconds = 2.0f;
constexpr int kHintPauseSeconds = 7;
constexpr float kHintPulseSeconds = 1.0f;
// The size of the pulse therefore follows the frame rate: half a second of shrinking takes off
// about 0.3 at 60 frames per second and about 0.15 at 30.
constexpr float kHintScaleStep = 0.01f; // per frame, not per second
constexpr float kHintScaleCeiling = 1.03f;
// The order's pictures at the right end of the cloud's text lines: seven
// lines and the last line break's empty one, centred on the text box.
constexpr OrderPicturesLayout kCloudPictures{.x = 410, .top = 25 + 3.5f * 52, .rowStep = 52, .side = 50};

void click() {
    if (SoundManager* s = SoundManager::Instance()) s->Play_ButtonClick();
}

// Starts a slide routine on the object's own slide script, so it runs there and not on this
// controller. A null object or one without the script is passed over, which lets callers hand in
// optional scene references unchecked.
void startOn(SceneObject* o, platform::Routine (OnMainSceneScriptForMoveObjects::*routine)()) {
    if (!o) return;
    if (auto* m = o->get<OnMainSceneScriptForMoveObjects>()) m->startRoutine(routine);
}

platform::Animator* animatorOf(SceneObject* o) {
    return o ? o->get<platform::Animator>() : nullptr;
}

} // namespace

// A lastIndex of -1 means that no customer has been drawn yet. With one customer the draw is
// skipped and k stays 0. The list must not be empty, or 0 would not be a valid index;
// TakeRandomChar checks that first.
int chooseCustomer(const Characters& chars, int lastIndex, std::uint64_t clockSeed) {
    const int n = static_cast<int>(chars.chars.size());
    int k = 0;
    if (n > 1) {
        std::mt19937 rng(static_cast<std::mt19937::result_type>(clockSeed));
        // Halving the draw gives 0 to n - 2, each equally likely. With four customers the draw is
        // 0 to 5 and k is 0, 1 or 2; index 3 comes up only through returnNext below.
        k = std::uniform_int_distribution<int>(0, 2 * n - 3)(rng) / 2;
    }
    // A repeat is not drawn again but replaced by the successor: with lastIndex 2 and k 2 the
    // answer is returnNext(2).
    if (lastIndex == -1 || k != lastIndex) return k;
    return chars.returnNext(lastIndex);
}

// The order matters here: the flags that tell a first load from a later one are read first and set
// only further down, and the hint's position is stored before any routine can show the hint.
void MainSceneController::start() {
    GameMenager::isgameing = false;
    // isgamestart is set by the first BtnPlay and read again here, so on a later load the button
    // is visible from the start. Without an ad manager it is hidden.
    if (startdingdangbutton)
        startdingdangbutton->setActive(ADManager::instance && ADManager::instance->isgamestart);
    Clicked_on_phone = false;
    GameMenager* gm = GameMenager::instance.get();
    // Read before the flag is set near the end of this method, so the first load still gets the
    // phone hint and later loads do not.
    if (gm && gm->MainSceneAlreadyLoadedOnce) tutorialDisabled = true;
    if (auto* store = engine().service<platform::KeyValueStore>())
        if (store->getInt("alreadyRated", 0) == 1 && rateBtn) rateBtn->setActive(false);
    // Only the off picture is switched on here; with sound on, the button stays as authored in the
    // scene.
    if (SoundManager::soundOn == 0 && soundBtn)
        if (auto* settings = soundBtn->get<SoundSettings>(); settings && settings->soundOff)
            settings->soundOff->setActive(true);
    // Straight on the sources, not through the manager's musicOn checks:
    // the mute flags decide whether the menu music is heard.
    if (SoundManager* s = SoundManager::Instance()) {
        if (s->gameplayMusic) s->gameplayMusic->stop();
        if (s->menuMusic) {
            s->menuMusic->play();
            s->menuMusic->loop = true;
        }
    }
    platform::screenOf(engine()).multiTouch = false;
    if (tutorialForPhone) startPosOfTut = tutorialForPhone->position();
    if (gm) gm->indexOfScene = engine().activeSceneIndex();
    TakeRandomChar();
    // The phone must not react before it rings. waitFor3Sec turns the button on again.
    setPhoneInteractable(false);
    // False on the very first load, when no curtain has been drawn over the scene yet. TakeOrder
    // is what draws it in this class.
    if (GlobalVariables::mainsceneloaded) {
        playCurtain(engine(), scenes::curtainHide);
        // A player back for another order skips the title: its parts are hidden, the sound and
        // privacy buttons are put at once where their slide-in would end, and the phone timer
        // starts without a tap on play.
        if (GlobalVariables::takeAnotherOrder) {
            for (auto* o : {ShineLogo.get(), playBtn.get(), rateBtn.get(), logo.get()})
                if (o) o->setActive(false);
            for (auto* o : {soundBtn.get(), privacyBtn.get()}) {
                auto* m = o ? o->get<OnMainSceneScriptForMoveObjects>() : nullptr;
                if (m && m->pointForStart) o->setPosition(m->pointForStart->position());
            }
            startRoutine(&MainSceneController::waitFor3Sec);
        }
        // Cleared after use, so the next load shows the title again unless the flag is set anew.
        GlobalVariables::takeAnotherOrder = false;
    }
    // The menu slides in once per GameMenager, not on each load of the scene.
    if (gm && !gm->MainSceneAlreadyLoadedOnce) {
        gm->MainSceneAlreadyLoadedOnce = true;
        startRoutine(&MainSceneController::slideMenuInAfterFrame);
    }
    GlobalVariables::mainsceneloaded = true;
}

// Inactive children are left alone, among them a rate button that start() hid because the player
// has already rated.
platform::Routine MainSceneController::slideMenuInAfterFrame() {
    co_await platform::endOfFrame();
    if (!menuWithBtns) co_return;
    for (std::size_t i = 0; i < menuWithBtns->childCount(); ++i) {
        SceneObject* b = menuWithBtns->child(i);
        if (b->activeSelf()) startOn(b, &OnMainSceneScriptForMoveObjects::moveObjectToScene);
    }
}

// Replaces the current customer with a new copy from the prefab list. The old one is destroyed and
// the reference cleared before the checks, so an early return leaves no customer at all, and
// PhoneTap then simply has nobody to slide in.
void MainSceneController::TakeRandomChar() {
    if (character) engine().destroy(character.get());
    character = {};
    GameMenager* gm = GameMenager::instance.get();
    if (!charsPrefabs || charsPrefabs->chars.empty() || !gm) return;
    // The same order again comes from the same customer.
    const bool sameCustomer = youngPlayers(engine()) && orderAgainPending(engine()) && gm->charPrefabIndex >= 0 &&
                              gm->charPrefabIndex < static_cast<int>(charsPrefabs->chars.size());
    const int choice = sameCustomer ? gm->charPrefabIndex
                                    : chooseCustomer(*charsPrefabs, gm->lastOneIndexOfChars, time().clockSeed());
    // Both are stored: charPrefabIndex lets a repeated order find its customer,
    // lastOneIndexOfChars keeps the next draw from giving the same one.
    gm->charPrefabIndex = choice;
    gm->lastOneIndexOfChars = choice;
    SceneObject* copy =
        engine().instantiate(charsPrefabs->chars[static_cast<std::size_t>(choice)], canvas.get());
    if (!copy) return;
    copy->localScale = {1, 1, 1};
    copy->setSiblingIndex(2);
    // Place the copy here, before it slides. Its slide script records its start and destination
    // only once, so moving the customer after that would leave the slide on the old points.
    if (PosForPrefabInst) copy->setPosition(PosForPrefabInst->position());
    character = Ref<SceneObject>(copy);
}

void MainSceneController::BtnPlay() {
    // A second tap while the menu slides away would start a second ring
    // toggle and leave the phone silent.
    if (playClicked) return;
    playClicked = true;
    click();
    if (ShineLogo) ShineLogo->setActive(false);
    // An inactive logo, hidden when start() skips the title, is not slid.
    if (logo && logo->activeSelf()) startOn(logo.get(), &OnMainSceneScriptForMoveObjects::moveObject);
    if (menuWithBtns)
        for (std::size_t i = 0; i < menuWithBtns->childCount(); ++i)
            if (SceneObject* b = menuWithBtns->child(i); b->activeSelf())
                startOn(b, &OnMainSceneScriptForMoveObjects::moveObject);
    startRoutine(&MainSceneController::waitFor3Sec);
    if (ADManager::instance) ADManager::instance->isgamestart = true;
    if (startdingdangbutton) startdingdangbutton->setActive(true);
}

// Gives the ring timer a plain method as entry point, which describe() can offer as an operation.
void MainSceneController::startCourutineWaitFor3Sec() {
    startRoutine(&MainSceneController::waitFor3Sec);
}

// Starts the ring and the hint timer. The ring is a toggle, so this must run once per order: a
// second run would silence the phone.
platform::Routine MainSceneController::waitFor3Sec() {
    co_await platform::seconds(kRingDelaySeconds);
    start_stop_Ringing();
    setPhoneInteractable(true);
    startRoutine(&MainSceneController::wait7sec);
}

void MainSceneController::setPhoneInteractable(bool on) {
    if (auto* b = phonepart1 ? phonepart1->get<platform::Button>() : nullptr) b->interactable = on;
}

void MainSceneController::setRingingSound(bool on) {
    if (auto* a = phonepart1 ? phonepart1->get<platform::AudioSource>() : nullptr) a->setEnabled(on);
}

// Flips the ringing state, which is kept in the "ringing" flag of the first part's animator and
// copied to the second part, so the two cannot drift apart. Callers must know the current state:
// waitFor3Sec calls this to start the ring, PhoneTap to end it. Without the first animator nothing
// changes, not even the sound.
void MainSceneController::start_stop_Ringing() {
    platform::Animator* part1 = animatorOf(phonepart1.get());
    if (!part1) return;
    const bool ringing = !part1->getBool("ringing");
    if (ringing) {
        // Only starting depends on the sound setting. The other branch switches the source off
        // regardless, so a ring stops even if sound was turned off meanwhile.
        if (SoundManager::soundOn == 1) setRingingSound(true);
    } else {
        setRingingSound(false);
    }
    part1->setBool("ringing", ringing);
    if (platform::Animator* part2 = animatorOf(phonepart2.get())) part2->setBool("ringing", ringing);
}

// Affects the sound alone and leaves the animations as they are, unlike start_stop_Ringing. Before
// play has been tapped it does nothing.
void MainSceneController::startRingingPhone() {
    if (playClicked && SoundManager::soundOn == 1) setRingingSound(true);
}

void MainSceneController::stopRingingPhone() {
    setRingingSound(false);
}

// Hides the hint, waits out the pause and then shows it through phoneTutorial, which starts this
// routine again. The two alternate until tutorialDisabled is set.
platform::Routine MainSceneController::wait7sec() {
    if (tutorialForPhone) tutorialForPhone->setActive(false);
    // The seconds waited are also kept in the counter field, so a routine that starts with counter
    // at 3 waits four seconds more, not seven.
    for (int k = counter; k < kHintPauseSeconds;) {
        co_await platform::seconds(1);
        ++k;
        ++counter;
    }
    counter = 0;
    // Checked after the pause, so a tap on the phone during the wait ends the cycle here.
    if (!tutorialDisabled) startRoutine(&MainSceneController::phoneTutorial);
}

// Shows the hint for one second: it shrinks during the first half and grows during the second. If
// the phone is tapped meanwhile, the hint is already hidden and the loop just runs out; wait7sec
// then ends the cycle.
platform::Routine MainSceneController::phoneTutorial() {
    if (tutorialForPhone) {
        tutorialForPhone->setActive(true);
        tutorialForPhone->setPosition(startPosOfTut);
    }
    for (float t = 0; t < kHintPulseSeconds;) {
        co_await platform::nextFrame();
        t += time().delta();
        if (!tutorialForPhone) continue;
        platform::Vec3& s = tutorialForPhone->localScale;
        if (t < 0.5f)
            s = s - platform::Vec3{kHintScaleStep, kHintScaleStep, kHintScaleStep};
        else if (s.x < kHintScaleCeiling && s.y < kHintScaleCeiling && s.z < kHintScaleCeiling)
            s = s + platform::Vec3{kHintScaleStep, kHintScaleStep, kHintScaleStep};
    }
    startRoutine(&MainSceneController::wait7sec);
}

// Answers the ringing phone. It counts on waitFor3Sec having started the ring, which holds because
// the button is not interactable earlier.
void MainSceneController::PhoneTap() {
    Clicked_on_phone = true;
    click();
    tutorialDisabled = true;
    if (tutorialForPhone) tutorialForPhone->setActive(false);
    // Blocks a second tap, which would toggle the ring back on and draw another order.
    setPhoneInteractable(false);
    // The animations stay on so that they go back to rest: the handset on
    // the base, the ring lines gone.
    start_stop_Ringing();
    startOn(character.get(), &OnMainSceneScriptForMoveObjects::moveObjectToScene);
    // Drawn before the cloud starts to move, so the text is in place when it slides into view.
    GetRandomOrder();
    startOn(orderDialogCloud.get(), &OnMainSceneScriptForMoveObjects::moveObjectToScene);
    if (startdingdangbutton) startdingdangbutton->setActive(false);
}

// Picks the order and writes it into the cloud. Young players get the repeated order if
// takeOrderAgain returns one; otherwise a random pizza comes from the order book. The pizza is
// only pointed to, not owned. If none is found the cloud keeps its earlier text.
void MainSceneController::GetRandomOrder() {
    GameMenager* gm = GameMenager::instance.get();
    if (!gm || !gm->orders) return;
    const Pizza* again = youngPlayers(engine()) ? takeOrderAgain(engine()) : nullptr;
    pizza = again ? again : gm->orders->returnRandomPizza(time().clockSeed());
    if (!pizza || !orderDialogCloud) return;
    SceneObject* holder = orderDialogCloud->child(1);
    // The text may sit on the holder itself or on one of its descendants; both layouts work.
    platform::Text* label = holder ? holder->get<platform::Text>() : nullptr;
    if (holder && !label) label = holder->getInChildren<platform::Text>(true);
    if (label) label->text = buildOrderText(*pizza);
    if (youngPlayers(engine()))
        showOrderPictures(*orderDialogCloud, orderPictureRows(engine(), *pizza), kCloudPictures);
}

// Accepts the order and leaves the scene. Two routines run side by side from here: the curtain
// starts after one second and the next scene loads after two, by which time the slides out, about
// 1.67 seconds long, have arrived.
void MainSceneController::TakeOrder() {
    click();
    GameMenager* gm = GameMenager::instance.get();
    // Without a drawn pizza the earlier orderedPizza stays.
    if (gm && pizza) gm->orderedPizza = pizza;
    startOn(orderDialogCloud.get(), &OnMainSceneScriptForMoveObjects::moveObject);
    startOn(character.get(), &OnMainSceneScriptForMoveObjects::moveObject);
    startRoutine(&MainSceneController::waitFor2SecAndTakeOrders);
    if (gm) {
        // gm->pizza is separate from the ordered one. Its lists are emptied so that nothing from
        // an earlier pizza is carried into the new order.
        gm->pizza.cheeses.clear();
        gm->pizza.toppings.clear();
        gm->pizza.seasoning.clear();
    }
    startRoutine(&MainSceneController::waitForOneSecThenLoadNext);
}

platform::Routine MainSceneController::waitFor2SecAndTakeOrders() {
    platform::Log::line("WaitAndLOadNExT");
    engine().expectScene(engine().buildIndexOf(scenes::MakeDough)); // the station comes in 2 s
    co_await platform::seconds(2);
    // Without a menu manager in the scene nothing is loaded, though the curtain still closes.
    if (MenuManager* menus = MenuManager::ofScene(engine())) menus->LoadNextScene();
}

platform::Routine MainSceneController::waitForOneSecThenLoadNext() {
    co_await platform::seconds(1);
    playCurtain(engine(), scenes::curtainShow);
}

void MainSceneController::describe(platform::ClassBuilder<MainSceneController>& c) {
    using M = MainSceneController;
    c.field("menuWithBtns", &M::menuWithBtns)
        .field("logo", &M::logo)
        .field("ShineLogo", &M::ShineLogo)
        .field("orderDialogCloud", &M::orderDialogCloud)
        .field("character", &M::character)
        .field("PosForPrefabInst", &M::PosForPrefabInst)
        .field("canvas", &M::canvas)
        .field("phonepart1", &M::phonepart1)
        .field("phonepart2", &M::phonepart2)
        .field("counter", &M::counter)
        .field("Clicked_on_phone", &M::Clicked_on_phone)
        .field("rateBtn", &M::rateBtn)
        .field("playBtn", &M::playBtn)
        .field("soundBtn", &M::soundBtn)
        .field("privacyBtn", &M::privacyBtn)
        .field("tutorialForPhone", &M::tutorialForPhone)
        .field("startPosOfTut", &M::startPosOfTut)
        .field("tutorialDisabled", &M::tutorialDisabled)
        .field("playClicked", &M::playClicked)
        .field("startdingdangbutton", &M::startdingdangbutton)
        .field("charsPrefabs", &M::charsPrefabs)
        .field("playPoint", &M::playPoint)
        .field("ratePoint", &M::ratePoint)
        .field("soundPoint", &M::soundPoint)
        .field("privacyPoint", &M::privacyPoint)
        .field("native", &M::native)
        .field("GameM_SoundM_init", &M::GameM_SoundM_init)
        .field("ToHideInOrder", &M::ToHideInOrder)
        .field("btns", &M::btns);
    // The order is a bare pointer and cannot be listed like the fields above, so it is turned into
    // a record on reading; no order gives an empty value.
    c.shown("pizza", [](const M& m) { return m.pizza ? recordJson(*m.pizza) : platform::Value(); });
    c.op("BtnPlay", &M::BtnPlay)
        .op("PhoneTap", &M::PhoneTap)
        .op("TakeOrder", &M::TakeOrder)
        .op("GetRandomOrder", &M::GetRandomOrder)
        .op("TakeRandomChar", &M::TakeRandomChar)
        .op("startCourutineWaitFor3Sec", &M::startCourutineWaitFor3Sec)
        .op("start_stop_Ringing", &M::start_stop_Ringing)
        .op("startRingingPhone", &M::startRingingPhone)
        .op("stopRingingPhone", &M::stopRingingPhone);
    c.routine("waitFor3Sec", &M::waitFor3Sec)
        .routine("wait7sec", &M::wait7sec)
        .routine("phoneTutorial", &M::phoneTutorial)
        .routine("waitFor2SecAndTakeOrders", &M::waitFor2SecAndTakeOrders)
        .routine("waitForOneSecThenLoadNext", &M::waitForOneSecThenLoadNext);
}

} // namespace game

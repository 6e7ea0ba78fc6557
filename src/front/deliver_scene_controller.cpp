/*
 * Plays the delivery as a chain of routines, each starting the next as its last step: pizza to the
 * hands, judging and the delivery person's walk, hand-over and answer, then the buttons. There the
 * chain stops until a press reaches takeAnotherOrder, directly or through tryAgain, which starts
 * the way out. The steps share Character, verdict_ and happyWithPizza, so the customer must be
 * replaced before the chain starts and the pizza judged before the answer shows. Most scene
 * objects are checked before use, and a missing one usually just drops its step.
 */
#include "front/deliver_scene_controller.hpp"

#include "ads/ad_manager.hpp"
#include "core/catalogue_codecs.hpp"
#include "kit/effects/young_feedback.hpp"
#include "core/game_menager.hpp"
#include "core/global_variables.hpp"
#include "core/scene_flow/curtain.hpp"
#include "core/scene_flow/scene_names.hpp"
#include "core/young/order_again.hpp"
#include "core/young/order_pictures.hpp"
#include "core/young/young_players.hpp"
#include "front/char_controller.hpp"
#include "front/char_move_controller.hpp"
#include "language/language_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/base/log.hpp"
#include "platform/base/math.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/glide.hpp"
#include "platform/core/time.hpp"
#include "platform/input/button.hpp"
#include "platform/render/image.hpp"
#include "platform/render/pictures_ahead.hpp"
#include "platform/render/text.hpp"
#include "sound/sound_manager.hpp"

namespace game {

using platform::Log;
using platform::Ref;
using platform::SceneObject;
using platform::Vec3;

namespace {

// Longer than the movement itself: at rate 1 an object arrives after one second and rests for the
// other.
constexpr float kGlideSeconds = 2.0f;
constexpr float kPizzaRate = 1.2f;    // arrives after about 0.83 s
// Counted from the start of the glide, so the pizza has been at rest for about a second (1.8 -
// 0.83) when the child is hidden. It must stay below kGlideSeconds, or the step that hides it
// never runs.
constexpr float kHideLidAfter = 1.8f; // child 0 goes near the end of the pizza's glide
constexpr int kInterstitialEvery = 2;
// This is 1 / kHandOverSeconds (1 / 0.5 = 2), so the pizza arrives just as its glide ends. Change
// the two together.
constexpr float kHandOverRate = 2.0f; // the pizza into the customer's hands in half a second
constexpr float kHandOverSeconds = 0.5f;
constexpr float kLeavingSeconds = 1.0f;
// What went wrong, in a small cloud at the top right of the customer's
// cloud, and the try-again button left of the next-order button.
constexpr platform::Vec2 kWrongCloudAt{360, 330};
constexpr float kWrongCloudSide = 300;
constexpr float kWrongPictureSide = 210;
constexpr float kTryAgainLeftOf = 370;
constexpr float kTryAgainSide = 290;

} // namespace

// The delivery person walks from A to B; the customer comes from B to A and later goes back to B.
// A missing marker gives the origin.
Vec3 DeliverSceneController::pointA() const {
    return startPosOfDeliveryChar ? startPosOfDeliveryChar->position() : Vec3{};
}

Vec3 DeliverSceneController::pointB() const {
    return startPosOfCharacter ? startPosOfCharacter->position() : Vec3{};
}

void DeliverSceneController::start() {
    engine().time().setTimeScale(1);
    GameMenager::isgameing = false;
    if (GameMenager* gm = GameMenager::instance.get()) gm->indexOfScene = engine().activeSceneIndex();
    playCurtain(engine(), scenes::curtainHide);
    // Taken before the chain starts, because the first glide sets out from this position.
    if (deliveryPizza) startPosDelPizza = deliveryPizza->position();
    replaceCustomer();
    startRoutine(&DeliverSceneController::changePosOfPizzaAndDeliveryChar);
}

void DeliverSceneController::replaceCustomer() {
    GameMenager* gm = GameMenager::instance.get();
    // With no catalogue, no game manager or an index outside the list, the customer placed in the
    // scene stays and plays the part.
    if (!chars || !gm || gm->charPrefabIndex < 0 ||
        gm->charPrefabIndex >= static_cast<int>(chars->chars.size()))
        return;
    // The position has to be read before the old customer is destroyed on the next line.
    const Vec3 where = Character ? Character->position() : pointB();
    if (Character) engine().destroy(Character.get());
    SceneObject* copy =
        engine().instantiate(chars->chars[static_cast<std::size_t>(gm->charPrefabIndex)], canvas.get());
    if (!copy) return;
    copy->setPosition(where);
    copy->localScale = {1, 1, 1};
    // One place below the pizza among the canvas's children, so the pizza is drawn over the
    // customer. giveCustomerThePizza may raise the customer later.
    if (deliveryPizza) copy->setSiblingIndex(deliveryPizza->siblingIndex() - 1);
    Character = Ref<SceneObject>(copy);
    // The customer's answer shows in a few seconds: its moods' pictures get ready meanwhile.
    platform::decodeAheadUnder(engine(), *copy);
}

platform::Routine DeliverSceneController::glide(Ref<SceneObject> what, Vec3 from, Vec3 to, float rate,
                                                bool logEachFrame) {
    // A missing object ends the routine at once, without the two seconds, so the caller's sequence
    // simply moves on sooner.
    if (!what) co_return;
    co_await platform::Glide(*what, to)
        .from(from)
        .rate(rate)
        .forSeconds(kGlideSeconds)
        .each(platform::nextFrame())
        .onStep([logEachFrame](float) {
            if (logEachFrame) Log::line("Delivery");
        });
}

platform::Routine DeliverSceneController::changePosOfPizzaAndDeliveryChar() {
    Log::line("PIZZA");
    co_await platform::seconds(1);
    // Without a marker for the hands the target is the pizza's own start, so it stays in place and
    // the timing holds.
    const Vec3 hands = deliveryCharPizzaPos ? deliveryCharPizzaPos->position() : startPosDelPizza;
    if (deliveryPizza)
        co_await platform::Glide(*deliveryPizza, hands)
            .from(startPosDelPizza)
            .rate(kPizzaRate)
            .forSeconds(kGlideSeconds)
            .each(platform::nextFrame())
            .onStep([this](float t) {
                // The pizza is checked again because this runs on later frames, when the object
                // may be gone.
                if (t > kHideLidAfter && deliveryPizza)
                    if (SceneObject* lid = deliveryPizza->child(0)) lid->setActive(false);
            });
    co_await platform::seconds(1);
    startRoutine(&DeliverSceneController::changePosOfDeliveryChar);
}

platform::Routine DeliverSceneController::changePosOfDeliveryChar() {
    // Judged before anyone walks, so the customer's animation already has its mood when it comes
    // into view, and showAnswer finds the result ready. With all objects present this is about 4
    // seconds in: 1 of waiting, 2 of gliding, 1 of waiting.
    DeliverOrNot();
    Log::line("Delivery");
    co_await platform::seconds(1);
    // As a child of the delivery person the pizza is carried along by the glide that follows.
    if (deliveryPizza && deliveryChar) deliveryPizza->setParent(deliveryChar.get(), true);
    co_await glide(deliveryChar, pointA(), pointB(), 1, true);
    co_await platform::seconds(1);
    startRoutine(&DeliverSceneController::changePosOfCharacter);
}

platform::Routine DeliverSceneController::changePosOfCharacter() {
    if (deliveryPizza && deliveryChar) deliveryPizza->setParent(deliveryChar.get(), true);
    // Only starts the hand-over and doesn't wait for it. The pizza takes half a second, so it is
    // in the customer's hands before the customer sets off a second later; the delivery person is
    // still leaving for the first half second of that walk (0.5 + 1 against 1).
    giveCustomerThePizza();
    Log::line("Delivery");
    co_await platform::seconds(1);
    co_await glide(Character, pointB(), pointA(), 1, true);
    showAnswer();
    co_await platform::seconds(2);
    startRoutine(&DeliverSceneController::waitFor2SecAndShowBtn);
}

// The customer stands in front of the delivery person and takes the pizza,
// which then goes where the customer goes.
void DeliverSceneController::giveCustomerThePizza() {
    // Without a pizza or a customer there is no hand-over, and the delivery person doesn't walk
    // off either, since handOver does both.
    if (!deliveryPizza || !Character) return;
    // Only ever raises the customer: one already in front of the delivery person keeps its place.
    if (deliveryChar && Character->siblingIndex() < deliveryChar->siblingIndex())
        Character->setSiblingIndex(deliveryChar->siblingIndex());
    deliveryPizza->setParent(Character.get(), true);
    startRoutine(&DeliverSceneController::handOver);
}

platform::Routine DeliverSceneController::handOver() {
    if (deliveryPizza && Character)
        co_await platform::Glide(*deliveryPizza,
                                 [this] {
                                     return Character ? Character->transformPoint({pizzaInCustomersHands.x,
                                                                                   pizzaInCustomersHands.y})
                                                      : Vec3{};
                                 })
            .from(deliveryPizza->position())
            .rate(kHandOverRate)
            .forSeconds(kHandOverSeconds)
            .each(platform::nextFrame())
            .snapAtEnd();
    // Starts only after the pizza's glide has ended, so the delivery person doesn't leave before
    // the customer holds it.
    if (deliveryChar && leavingPoint)
        co_await platform::Glide(*deliveryChar, leavingPoint->position())
            .from(deliveryChar->position())
            .rate(1 / kLeavingSeconds)
            .forSeconds(kLeavingSeconds)
            .each(platform::nextFrame());
}

// Uses what DeliverOrNot left in happyWithPizza. With no cloud or no CharController nothing is
// shown, not even what went wrong.
void DeliverSceneController::showAnswer() {
    CharController* customer = Character ? Character->get<CharController>() : nullptr;
    if (!customer || !dialogCloud) return;
    // The picture must be drawn before the text is asked for: the draw sets the customer's index,
    // and the text is looked up by it.
    SpriteRef picture = happyWithPizza ? customer->randomFromHappyList() : customer->randomFromUnHappyList();
    const std::string text = happyWithPizza ? customer->FromHappyListTxt() : customer->FromUnHappyTxt();
    if (SceneObject* pic = dialogCloud->child(0))
        if (auto* image = pic->get<platform::Image>()) image->sprite = picture;
    dialogCloud->setActive(true);
    if (happyWithPizza) celebrateDelivery(engine(), Character.get());
    // The customer's text serves as a key here; the label gets what the language manager returns
    // for it.
    if (SceneObject* label = dialogCloud->child(1))
        if (auto* t = label->get<platform::Text>()) t->text = LanguageManager::getLanguageText(text);
    if (!happyWithPizza && youngPlayers(engine())) showWhatWentWrong();
}

// The first failing check as a picture: what the order wanted, or the
// unwanted item crossed out.
void DeliverSceneController::showWhatWentWrong() {
    GameMenager* gm = GameMenager::instance.get();
    SpriteRef wanted = gm ? pictureOfVerdict(engine(), verdict_, *gm->orderedPizza) : SpriteRef();
    // With no picture for the verdict nothing is added, and waitFor2SecAndShowBtn then closes the
    // cloud as after a happy delivery.
    if (!wanted || !dialogCloud) return;
    SceneObject& cloud = addPictureObject(
        *dialogCloud, "WhatWentWrong", namedPicture(engine(), "cloud_small"), kWrongCloudAt, kWrongCloudSide);
    cloud.get<platform::Image>()->preserveAspect = false;
    addPictureObject(cloud, std::string(partName(verdict_.failed)), wanted, {0, 10}, kWrongPictureSide);
    // Added after the item's picture, at the same place and size, so the mark lies over it.
    if (verdict_.unwanted)
        addPictureObject(cloud, "unwanted", namedPicture(engine(), "order_not_wanted"), {0, 10},
                         kWrongPictureSide);
    Log::line("what went wrong: " + std::string(partName(verdict_.failed)) +
              (verdict_.item.empty() ? std::string() : " " + verdict_.item) +
              (verdict_.unwanted ? " (unwanted)" : ""));
}

bool DeliverSceneController::whatWentWrongShown() const {
    // Goes by the object's name, which must stay the same as the one given in showWhatWentWrong.
    return dialogCloud && dialogCloud->findChild("WhatWentWrong");
}

void DeliverSceneController::showTryAgain() {
    // The last check keeps a second call from adding a second button.
    if (!TakeAnotherOrderBtn || !canvas || tryAgainBtn_) return;
    SceneObject& btn =
        addPictureObject(*canvas, "TryAgainBtn", namedPicture(engine(), "btn_restart"), {}, kTryAgainSide);
    // Takes the next-order button's place first and then moves 370 units left of it, so this has
    // to run after that button has finished its glide.
    btn.setPosition(TakeAnotherOrderBtn->position());
    btn.rect->anchoredPosition = btn.rect->anchoredPosition - platform::Vec2{kTryAgainLeftOf, 0};
    btn.get<platform::Image>()->raycastTarget = true;
    btn.add<platform::Button>().onClick.addListener(*this, [this] { tryAgain(); });
    tryAgainBtn_ = Ref<SceneObject>(&btn);
}

void DeliverSceneController::tryAgain() {
    GameMenager* gm = GameMenager::instance.get();
    // The order is handed over before leaving; from there on this is the same way out as for a new
    // order.
    if (gm) askOrderAgain(engine(), gm->orderedPizza);
    if (tryAgainBtn_) tryAgainBtn_->setActive(false);
    Log::line("try again");
    takeAnotherOrder();
}

void DeliverSceneController::setButton(bool interactable, bool animated) {
    if (!TakeAnotherOrderBtn) return;
    if (auto* a = TakeAnotherOrderBtn->get<platform::Animator>()) a->setEnabled(animated);
    if (auto* b = TakeAnotherOrderBtn->get<platform::Button>()) b->interactable = interactable;
}

platform::Routine DeliverSceneController::waitFor2SecAndShowBtn() {
    // What went wrong stays in view until the player chooses what is next.
    if (dialogCloud && !whatWentWrongShown()) dialogCloud->setActive(false);
    // The pizza became the customer's child at the hand-over, so it leaves with the customer.
    co_await glide(Character, pointA(), pointB(), 1, true);
    if (TakeAnotherOrderBtn) {
        // The animator is off while the glide moves the button, and setButton turns it on again
        // afterwards.
        if (auto* a = TakeAnotherOrderBtn->get<platform::Animator>()) a->setEnabled(false);
        // Kept because waitGotoMainScene sends the button back to this place.
        startPosTakeAnotherOrderBtn = TakeAnotherOrderBtn->position();
        co_await glide(TakeAnotherOrderBtn, startPosTakeAnotherOrderBtn, Vec3{}, 1, false);
    }
    // The button takes presses only from here on, once it has arrived.
    setButton(true, true);
    if (!happyWithPizza && youngPlayers(engine())) showTryAgain();
    if (ADManager::instance) ADManager::instance->showInsert();
    Log::line("-------------------11111111");
}

void DeliverSceneController::DeliverOrNot() {
    GameMenager* gm = GameMenager::instance.get();
    CharController* customer = Character ? Character->get<CharController>() : nullptr;
    // Without a game manager the verdict is filled in by hand, with the dough as the failed check.
    verdict_ = gm ? judgePizza(gm->pizza, *gm->orderedPizza) : OrderVerdict{OrderCheck::dough, {}, false};
    if (verdict_.happy()) {
        Log::line("Zadovoljni smo picom :) :) :) ");
        happyWithPizza = true;
        // Only waitFor2Sec shows this sentence; showAnswer takes its text from the customer's own
        // lists.
        reaction = "Zadovoljan sam pizzom! :) :) :)";
        if (customer) customer->HappyReaction();
    } else {
        Log::line("Nismo zadovoljni picom! :( :( :( ");
        happyWithPizza = false;
        reaction = "Nismo zadovoljni picom! :( :( :(";
        if (customer) customer->UnhappyReaction();
    }
}

void DeliverSceneController::takeAnotherOrder() {
    // Both buttons lead here, so both are shut off before the routine starts; a second press would
    // otherwise start it again during the two-second glide.
    if (tryAgainBtn_) tryAgainBtn_->setActive(false);
    if (auto* b = TakeAnotherOrderBtn ? TakeAnotherOrderBtn->get<platform::Button>() : nullptr)
        b->interactable = false;
    startRoutine(&DeliverSceneController::waitGotoMainScene);
}

platform::Routine DeliverSceneController::waitGotoMainScene() {
    if (auto* a = TakeAnotherOrderBtn ? TakeAnotherOrderBtn->get<platform::Animator>() : nullptr)
        a->setEnabled(false);
    // The reverse of the glide in waitFor2SecAndShowBtn, from the origin back to the recorded
    // place.
    co_await glide(TakeAnotherOrderBtn, Vec3{}, startPosTakeAnotherOrderBtn, 1, false);
    if (GameMenager* gm = GameMenager::instance.get())
        if (++gm->counterForInterstitial == kInterstitialEvery) gm->counterForInterstitial = 0;
    if (SoundManager* s = SoundManager::Instance()) s->Play_ButtonClick();
    playCurtain(engine(), scenes::curtainShow);
    // Set before the wait, so it already holds during the half second after the curtain starts.
    GlobalVariables::takeAnotherOrder = true;
    co_await platform::seconds(0.5f);
    Log::line("-------------------11111111");
}

platform::Routine DeliverSceneController::waitFor2Sec() {
    co_await platform::seconds(3);
    DeliverOrNot();
    CharMoveController* walker = Character ? Character->get<CharMoveController>() : nullptr;
    if (walker && centerPoint) walker->moveCharTOSomePoint(centerPoint->position());
    // As long as the walk just started, which also lasts one second, so the sentence comes when it
    // ends.
    co_await platform::seconds(1);
    // The sentence is set only for a customer object with exactly this name.
    if (Character && Character->name() == "character") {
        if (walker && walker->text) walker->text->text = LanguageManager::getLanguageText(reaction);
        Log::line("REACTION");
    }
    co_await platform::seconds(2);
}

void DeliverSceneController::describe(platform::ClassBuilder<DeliverSceneController>& c) {
    using D = DeliverSceneController;
    c.field("chars", &D::chars)
        .field("deliveryChar", &D::deliveryChar)
        .field("deliveryCharPizzaPos", &D::deliveryCharPizzaPos)
        .field("Character", &D::Character)
        .field("canvas", &D::canvas)
        .field("deliveryPizza", &D::deliveryPizza)
        .field("startPosDelPizza", &D::startPosDelPizza)
        .field("startPosOfDeliveryChar", &D::startPosOfDeliveryChar)
        .field("startPosOfCharacter", &D::startPosOfCharacter)
        .field("reaction", &D::reaction)
        .field("dialogCloud", &D::dialogCloud)
        .field("happyWithPizza", &D::happyWithPizza)
        .field("TakeAnotherOrderBtn", &D::TakeAnotherOrderBtn)
        .field("startPosTakeAnotherOrderBtn", &D::startPosTakeAnotherOrderBtn)
        .field("toDeliver", &D::toDeliver)
        .field("centerPoint", &D::centerPoint)
        .field("right", &D::right)
        .field("pizzaInCustomersHands", &D::pizzaInCustomersHands)
        .field("leavingPoint", &D::leavingPoint);
    // These names, like those of the fields and routines, are plain strings: renaming a method
    // here doesn't change the name it is registered under. verdict_ and tryAgainBtn_ are not
    // registered; they are filled while the scene runs.
    c.op("takeAnotherOrder", &D::takeAnotherOrder)
        .op("tryAgain", &D::tryAgain)
        .op("DeliverOrNot", &D::DeliverOrNot);
    c.routine("changePosOfPizzaAndDeliveryChar", &D::changePosOfPizzaAndDeliveryChar)
        .routine("changePosOfDeliveryChar", &D::changePosOfDeliveryChar)
        .routine("changePosOfCharacter", &D::changePosOfCharacter)
        .routine("waitFor2SecAndShowBtn", &D::waitFor2SecAndShowBtn)
        .routine("waitGotoMainScene", &D::waitGotoMainScene)
        .routine("waitFor2Sec", &D::waitFor2Sec)
        .named("handOver", &D::handOver);
}

} // namespace game

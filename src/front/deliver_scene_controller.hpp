// The delivery scene: the pizza glides into the delivery person's hands,
// is judged against the order, the customer walks in and answers happily
// or not, and a button for the next order glides into view.
#pragma once

#include "core/catalogues.hpp"
#include "core/pizza_judge.hpp"
#include "platform/base/math.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/scene_object.hpp"

#include <memory>
#include <string>

namespace game {

class DeliverSceneController : public platform::Behaviour {
public:
    std::shared_ptr<Characters> chars;
    platform::Ref<platform::SceneObject> deliveryChar;
    platform::Ref<platform::SceneObject> deliveryCharPizzaPos;
    platform::Ref<platform::SceneObject> Character; // replaced by the current customer
    platform::Ref<platform::SceneObject> canvas;
    platform::Ref<platform::SceneObject> deliveryPizza; // child 0 hidden near the end of its glide
    platform::Vec3 startPosDelPizza;
    platform::Ref<platform::SceneObject> startPosOfDeliveryChar; // point A
    platform::Ref<platform::SceneObject> startPosOfCharacter;    // point B
    std::string reaction;
    platform::Ref<platform::SceneObject> dialogCloud; // child 0 image, child 1 text
    bool happyWithPizza = false;
    platform::Ref<platform::SceneObject> TakeAnotherOrderBtn;
    platform::Vec3 startPosTakeAnotherOrderBtn;
    bool toDeliver = false;
    platform::Ref<platform::SceneObject> centerPoint;
    platform::Ref<platform::SceneObject> right;
    // The hand-over, seen on the street: the customer takes the pizza to
    // this local position of its own, and the delivery person walks off to
    // `leavingPoint` while the customer gets ready to answer.
    platform::Vec3 pizzaInCustomersHands;
    platform::Ref<platform::SceneObject> leavingPoint;

    void start() override;

    void takeAnotherOrder();
    // For the youngest players after an unhappy delivery: the same order
    // once more, from the same customer.
    void tryAgain();
    void DeliverOrNot();

    platform::Routine changePosOfPizzaAndDeliveryChar();
    platform::Routine changePosOfDeliveryChar();
    platform::Routine changePosOfCharacter();
    platform::Routine waitFor2SecAndShowBtn();
    platform::Routine waitGotoMainScene();
    // A spare sequence nothing starts: judge again, walk the customer to
    // centerPoint and say the reaction sentence.
    platform::Routine waitFor2Sec();
    platform::Routine handOver();

    static void describe(platform::ClassBuilder<DeliverSceneController>& c);

private:
    void replaceCustomer();
    void showAnswer();
    void giveCustomerThePizza();
    void setButton(bool interactable, bool animated);
    // t grows by the frame time; the position follows on the next frame.
    platform::Routine glide(platform::Ref<platform::SceneObject> what, platform::Vec3 from, platform::Vec3 to,
                            float rate, bool logEachFrame);
    platform::Vec3 pointA() const;
    platform::Vec3 pointB() const;
    void showWhatWentWrong();
    void showTryAgain();
    bool whatWentWrongShown() const;

    OrderVerdict verdict_;
    platform::Ref<platform::SceneObject> tryAgainBtn_;
};

} // namespace game

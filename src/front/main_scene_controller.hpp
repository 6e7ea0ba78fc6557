// The restaurant front: the title and its menu, the phone that rings after
// play, the customer who phones with an order in a speech cloud, and the
// take-order button that leads to the first station.
#pragma once

#include "core/catalogues.hpp"
#include "core/pizza.hpp"
#include "platform/base/math.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/scene_object.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class MainSceneController : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> menuWithBtns;
    platform::Ref<platform::SceneObject> logo;
    platform::Ref<platform::SceneObject> ShineLogo;
    platform::Ref<platform::SceneObject> orderDialogCloud; // child 1 holds the order text
    platform::Ref<platform::SceneObject> character;
    platform::Ref<platform::SceneObject> PosForPrefabInst;
    platform::Ref<platform::SceneObject> canvas;
    platform::Ref<platform::SceneObject> phonepart1; // animation, ringing sound and tap button
    platform::Ref<platform::SceneObject> phonepart2;
    const Pizza* pizza = nullptr; // the order drawn for this customer
    std::int32_t counter = 0;
    bool Clicked_on_phone = false;
    platform::Ref<platform::SceneObject> rateBtn;
    platform::Ref<platform::SceneObject> playBtn;
    platform::Ref<platform::SceneObject> soundBtn;
    platform::Ref<platform::SceneObject> privacyBtn;
    platform::Ref<platform::SceneObject> tutorialForPhone;
    platform::Vec3 startPosOfTut;
    bool tutorialDisabled = false;
    bool playClicked = false;
    platform::Ref<platform::SceneObject> startdingdangbutton;
    std::shared_ptr<Characters> charsPrefabs;
    // Authored in the scene but read by nothing.
    platform::Ref<platform::SceneObject> playPoint, ratePoint, soundPoint, privacyPoint;
    platform::Ref<platform::SceneObject> native;
    platform::Ref<platform::SceneObject> GameM_SoundM_init;
    std::vector<platform::Ref<platform::SceneObject>> ToHideInOrder;
    std::vector<platform::Ref<platform::SceneObject>> btns;

    void start() override;

    void TakeRandomChar();
    void BtnPlay();
    void PhoneTap();
    void TakeOrder();
    void GetRandomOrder();
    void startCourutineWaitFor3Sec();
    void start_stop_Ringing();
    void startRingingPhone();
    void stopRingingPhone();

    platform::Routine waitFor3Sec();
    platform::Routine wait7sec();
    platform::Routine phoneTutorial();
    platform::Routine waitFor2SecAndTakeOrders();
    platform::Routine waitForOneSecThenLoadNext();

    static void describe(platform::ClassBuilder<MainSceneController>& c);

private:
    platform::Routine slideMenuInAfterFrame();
    void setPhoneInteractable(bool on);
    void setRingingSound(bool on);
};

// The customer index drawn from r in [0, 2N - 2) after the previous one:
// never the same twice in a row, the last only as the successor of the one
// before it.
int chooseCustomer(const Characters& chars, int lastIndex, std::uint64_t clockSeed);

} // namespace game

// The rate pop-up of the main scene: any number of stars lights them, opens
// the game's store page once and closes the pop-up; declining just closes
// it. Either way the answer is saved at once under "alreadyRated" and the
// main scene's rate button goes for good: the scene's data names it in
// rateBtn, so the pop-up needs nothing of the front. The class-wide counters
// are filled from the store by the menu manager when the main scene starts.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class SceneObject;
}

namespace game {

// The store page is the prefix and the package id, both settings of the
// build (PIZZA_STORE_PREFIX, PIZZA_PACKAGE_ID).
inline constexpr std::string_view kStorePagePrefix = PIZZA_STORE_PREFIX;
inline constexpr std::string_view kPackageIdentifier = PIZZA_PACKAGE_ID;

class Rate : public platform::Behaviour {
public:
    std::string rateURL; // built on the first frame
    std::string rateUrlAndroid, rateUrlIOS, rateUrlWinPhone, rateUrlWinStore, rateUrlMAC; // kept for the data
    bool rateClicked = false;                     // a rating was given here; more are ignored
    platform::Ref<platform::SceneObject> rateBtn; // the main scene's rate button

    static inline std::int32_t alreadyRated = 0;     // 1: rated or declined, never ask again
    static inline std::int32_t appStartedNumber = 0; // main-scene starts counted towards asking

    void start() override;

    void ShowRateMenu();
    void HideRateMenu(platform::SceneObject* menu);
    void RateClicked(std::int32_t number);
    void NoThanks();

    platform::Routine ActivateStars(std::int32_t number);

    static void describe(platform::ClassBuilder<Rate>& c);

private:
    void rate(std::int32_t number); // RateClicked past the parent gate
    void rememberAnswered();
    void hideRateButton();
    void hidePopUp();
    void hideRateMenuAt(std::string path); // HideRateMenu as data names it
};

// "StarBG<i>/Star<i>" below the pop-up's stars holder.
std::string starPath(int i);

} // namespace game

/*
 * Turns a tapped star into a saved answer, an opened store page and a closing pop-up. A tap passes
 * the parent gate if the scene has one, then the answer is saved and a routine does the visible
 * part; declining skips both gate and routine. The pop-up is closed through the scene's menu
 * manager, and the page address must have been built by start before a star is tapped.
 */
#include "core/menus/rate.hpp"

#include "core/menus/menu_manager.hpp"
#include "core/young/parent_gate.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/host/url_opener.hpp"
#include "platform/render/image.hpp"
#include "platform/store/key_value_store.hpp"

namespace game {

using platform::SceneObject;

namespace {

constexpr const char* kAlreadyRatedKey = "alreadyRated";
constexpr std::string_view kPopUpName = "PopUpRate";
constexpr float kCloseAfterSeconds = 0.5f;

} // namespace

// For 3 the path ends in "StarBG3/Star3"; stars are numbered from 1.
std::string starPath(int i) {
    const std::string n = std::to_string(i);
    return "PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" + n + "/Star" + n;
}

void Rate::start() {
    // Replaces whatever the data put into rateURL.
    rateURL = std::string(kStorePagePrefix) + std::string(kPackageIdentifier);
}

void Rate::ShowRateMenu() {
    if (auto* a = object().get<platform::Animator>()) a->play("Open");
}

void Rate::HideRateMenu(SceneObject* menu) {
    MenuManager* menus = MenuManager::ofScene(engine());
    if (menus && menu) menus->ClosePopUpMenu(menu);
}

// Sets the class-wide value and the stored one together. Without a store the answer lasts only for
// this run. Repeating the call just writes 1 again.
void Rate::rememberAnswered() {
    alreadyRated = 1;
    if (auto* store = engine().service<platform::KeyValueStore>()) {
        store->setInt(kAlreadyRatedKey, 1);
        store->save();
    }
}

void Rate::hideRateButton() {
    if (rateBtn) rateBtn->setActive(false);
}

void Rate::hidePopUp() {
    // The component may sit on the pop-up itself or on another object; in the second case the
    // pop-up is found by name.
    SceneObject* popUp = object().name() == kPopUpName ? &object() : engine().find(kPopUpName);
    HideRateMenu(popUp);
}

void Rate::hideRateMenuAt(std::string path) {
    HideRateMenu(path.empty() ? nullptr : engine().find(path));
}

void Rate::RateClicked(std::int32_t number) {
    if (rateClicked) return;
    // With the parent gate, a star counts only once a grown-up has answered.
    if (ParentGate* gate = ParentGate::of(engine())) {
        // The answer may come after this object is gone, so the callback holds a Ref and then does
        // nothing.
        gate->ask("rating", [self = platform::Ref<Rate>(this), number] {
            if (self) self->rate(number);
        });
        return;
    }
    rate(number);
}

void Rate::rate(std::int32_t number) {
    // Checked again because two taps could both be waiting at the gate; only the first one
    // answered counts.
    if (rateClicked) return;
    // Saved before the routine starts, so the answer is kept even if the routine never finishes.
    rememberAnswered();
    rateClicked = true;
    startRoutine(&Rate::ActivateStars, number);
}

platform::Routine Rate::ActivateStars(std::int32_t number) {
    // A rating of 3 lights stars 1 to 3; 0 lights none, yet the page still opens.
    for (int i = 1; i <= number; ++i) {
        SceneObject* star = engine().find(starPath(i));
        // The path begins with the pop-up's own name, so the second search starts at the parent.
        if (!star) star = object().parent() ? object().parent()->find(starPath(i)) : nullptr;
        if (auto* image = star ? star->get<platform::Image>() : nullptr) image->setEnabled(true);
    }
    platform::openUrl(rateURL);
    co_await platform::seconds(kCloseAfterSeconds);
    hidePopUp();
    // Closing starts at 0.5 s and hides the pop-up 1.2 s later, at about 1.7 s; this wait ends at
    // about 1.0 s, while it is still shown.
    co_await platform::seconds(kCloseAfterSeconds);
    co_await platform::nextFrame();
    rememberAnswered();
    hideRateButton();
}

void Rate::NoThanks() {
    rememberAnswered();
    hidePopUp();
    hideRateButton();
}

void Rate::describe(platform::ClassBuilder<Rate>& c) {
    c.field("rateURL", &Rate::rateURL)
        .field("rateUrlAndroid", &Rate::rateUrlAndroid)
        .field("rateUrlIOS", &Rate::rateUrlIOS)
        .field("rateUrlWinPhone", &Rate::rateUrlWinPhone)
        .field("rateUrlWinStore", &Rate::rateUrlWinStore)
        .field("rateUrlMAC", &Rate::rateUrlMAC)
        .field("rateClicked", &Rate::rateClicked)
        .field("rateBtn", &Rate::rateBtn);
    c.shown("alreadyRated", [](const Rate&) { return alreadyRated; });
    c.shown("appStartedNumber", [](const Rate&) { return appStartedNumber; });
    c.op("ShowRateMenu", &Rate::ShowRateMenu)
        .op("RateClicked", &Rate::RateClicked)
        .op("NoThanks", &Rate::NoThanks)
        .op("HideRateMenu", &Rate::hideRateMenuAt);
    c.routine("ActivateStars", &Rate::ActivateStars);
}

} // namespace game

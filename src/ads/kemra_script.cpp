/*
 * Offers the game-centre entry and remembers the day it was made. At start the saved day decides
 * whether btn1 shows; open leaves a callback with the ad manager, which runs entered once the host
 * reports success. That hides both buttons, shows a toast and saves today for the next start.
 */
#include "ads/kemra_script.hpp"

#include "ads/ad_manager.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/host/device.hpp"
#include "platform/store/key_value_store.hpp"

namespace game {

using platform::Log;

int KemraScript::today() const {
    auto* device = engine().service<platform::Device>();
    // Without a device service the date comes from the platform's local date.
    return device ? device->today().day : platform::localDate().day;
}

void KemraScript::start() {
    auto* store = engine().service<platform::KeyValueStore>();
    // 0 is no day of any month, so with nothing saved or no store the button shows.
    const int saved = store ? store->getInt(kemraDayKey, 0) : 0;
    Log::line("=======recourdday:" + std::to_string(saved));
    if (btn1) btn1->setActive(saved != today());
}

void KemraScript::clickbtn() {
    if (gamecenterLayer) gamecenterLayer->setActive(true);
}

void KemraScript::open() {
    ADManager* ads = ADManager::instance.get();
    if (!ads) return;
    // The manager outlives scenes and keeps the callback, so it holds a Ref that reads as empty
    // once this script is gone, not a bare pointer.
    platform::Ref<KemraScript> self(this);
    ads->enterKemraGameCenter([self] {
        if (self) self->entered();
    });
}

void KemraScript::entered() {
    Log::line(" == enter==");
    if (btn1) btn1->setActive(false);
    if (btn2) btn2->setActive(false);
    if (ADManager* ads = ADManager::instance.get())
        ads->androidToast(ads->isGuoNei ? "恭喜获得奖励" : "Congratulations, you got a reward!");
    if (auto* store = engine().service<platform::KeyValueStore>()) store->setInt(kemraDayKey, today());
}

void KemraScript::describe(platform::ClassBuilder<KemraScript>& c) {
    c.field("gamecenterLayer", &KemraScript::gamecenterLayer)
        .field("btn1", &KemraScript::btn1)
        .field("btn2", &KemraScript::btn2)
        .op("clickbtn", &KemraScript::clickbtn)
        .op("open", &KemraScript::open)
        .op("entered", &KemraScript::entered);
}

} // namespace game

/*
 * A delayed call makes the first request and starts a countdown; update then repeats the request
 * each time the countdown runs out.
 */
#include "ads/showiconzidon.hpp"

#include "ads/ad_manager.hpp"
#include "platform/core/time.hpp"

namespace game {

void showiconzidon::start() {
    ADManager* ads = ADManager::instance.get();
    if (ads && ads->hasMore) invoke("text", 2.5f);
}

void showiconzidon::text() {
    time1 = time2;
    if (ADManager* ads = ADManager::instance.get()) ads->showNative(x, y, s);
}

void showiconzidon::update() {
    // Zero or less means no countdown is running, so a time2 of 0 leaves the first request as the
    // only one text() starts.
    if (time1 <= 0) return;
    time1 -= time().unscaledDelta();
    if (time1 > 0) return;
    if (ADManager* ads = ADManager::instance.get()) ads->showNative(x, y, s);
    time1 = time2;
}

void showiconzidon::describe(platform::ClassBuilder<showiconzidon>& c) {
    c.field("time1", &showiconzidon::time1)
        .field("time2", &showiconzidon::time2)
        .field("x", &showiconzidon::x)
        .field("y", &showiconzidon::y)
        .field("s", &showiconzidon::s)
        .op("text", &showiconzidon::text);
}

} // namespace game

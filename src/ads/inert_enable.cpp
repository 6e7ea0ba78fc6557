/*
 * Every enabling raises one shared counter, and iv, called directly or through a timed invoke,
 * weighs it against the manager's startAdtime.
 */
#include "ads/inert_enable.hpp"

#include "ads/ad_manager.hpp"
#include "platform/base/log.hpp"

namespace game {

void InertEnable::onEnable() {
    ++intime;
    if (isdelay)
        invoke("iv", delaytime);
    else
        iv();
}

void InertEnable::iv() {
    platform::Log::line(object().name() + "==onenable" + std::to_string(intime));
    ADManager* ads = ADManager::instance.get();
    // The count is read when iv runs, so enablings during the delay are included. With startAdtime
    // 3, the first two undelayed enablings ask for nothing.
    if (ads && intime >= ads->startAdtime) ads->showInsert();
}

void InertEnable::describe(platform::ClassBuilder<InertEnable>& c) {
    c.field("isdelay", &InertEnable::isdelay)
        .field("delaytime", &InertEnable::delaytime)
        .shown("intime", [](const InertEnable&) { return InertEnable::intime; })
        .op("iv", &InertEnable::iv);
}

} // namespace game

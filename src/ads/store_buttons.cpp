/*
 * Two buttons that decide once, at start, whether to show, and on a click call a static method of
 * the host. Both clicks go through callHostScreen, which does nothing without an ad manager or a
 * host and only logs a failed call.
 */
#include "ads/store_buttons.hpp"

#include "ads/ad_manager.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/host/host_bridge.hpp"

namespace game {

using platform::Log;

namespace {

void callHostScreen(platform::Engine& engine, const std::string& method) {
    ADManager* ads = ADManager::instance.get();
    auto* host = engine.service<platform::HostBridge>();
    if (!ads || !host) return;
    platform::HostResult r = host->callStatic(ads->calssl, method, {});
    if (!r) Log::warning("host method " + method + " failed: " + r.error);
}

} // namespace

void MoreScript::start() {
    ADManager* ads = ADManager::instance.get();
    // Without an ad manager this button hides, while the one in YszcScripte stays visible, since
    // that one hides only when a manager says the build is not domestic.
    const bool shown = ads && ads->isGuoNei && ads->hasMore && !ads->isApplication;
    if (!shown) object().setActive(false);
}

void MoreScript::clickMore() {
    Log::line("==more==");
    callHostScreen(engine(), "more");
}

void MoreScript::describe(platform::ClassBuilder<MoreScript>& c) {
    c.op("clickMore", &MoreScript::clickMore);
}

void YszcScripte::start() {
    ADManager* ads = ADManager::instance.get();
    if (ads && !ads->isGuoNei) object().setActive(false);
}

void YszcScripte::clickMore() {
    Log::line("==yszc==");
    callHostScreen(engine(), "yszc");
}

void YszcScripte::describe(platform::ClassBuilder<YszcScripte>& c) {
    c.op("clickMore", &YszcScripte::clickMore);
}

} // namespace game

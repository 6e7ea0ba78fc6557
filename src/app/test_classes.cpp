/*
 * Test behaviours whose effects can be read back as log lines, counters, a stored key or a host
 * call. Each describe() hands members to a ClassBuilder under string names, and
 * registerTestClasses() enters the classes in the global registry. Timed work runs as routines
 * that wait `delay` seconds before they act.
 */
#include "app/test_classes.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/host/host_bridge.hpp"
#include "platform/store/key_value_store.hpp"

namespace platform::app {

void ScriptProbe::start() {
    Log::line(label + ": started in " + engine().activeSceneName());
    if (!sceneToLoad.empty()) startRoutine(&ScriptProbe::loadLater);
}

void ScriptProbe::startCountdown() {
    // Counts the countdowns asked for, not those finished: the number goes up before the wait
    // begins.
    ++countdowns;
    startRoutine(&ScriptProbe::countdown);
}

void ScriptProbe::say(std::string text) {
    Log::line(label + ": " + text);
}

void ScriptProbe::remember(std::string key) {
    // Without a store service the call does nothing and logs nothing.
    if (auto* store = engine().service<KeyValueStore>()) store->setString(key, label);
}

void ScriptProbe::askHost(std::string method) {
    if (auto* host = engine().service<HostBridge>()) host->callStatic("probe.Host", method, {});
}

Routine ScriptProbe::countdown() {
    co_await seconds(delay);
    // The label is read after the wait, so a change made meanwhile shows in this line.
    Log::line(label + ": countdown done");
}

Routine ScriptProbe::loadLater() {
    co_await seconds(delay);
    // Loads whatever name the field holds now; start() checked it for being empty only before the
    // wait.
    engine().loadScene(sceneToLoad);
}

void ScriptProbe::describe(ClassBuilder<ScriptProbe>& c) {
    c.field("label", &ScriptProbe::label)
        .field("delay", &ScriptProbe::delay)
        .field("sceneToLoad", &ScriptProbe::sceneToLoad)
        .field("countdowns", &ScriptProbe::countdowns)
        .op("startCountdown", &ScriptProbe::startCountdown)
        .op("say", &ScriptProbe::say)
        .op("remember", &ScriptProbe::remember)
        .op("askHost", &ScriptProbe::askHost)
        .routine("countdown", &ScriptProbe::countdown)
        .routine("loadLater", &ScriptProbe::loadLater);
}

void ProbeController::tapped() {
    ++taps;
    Log::line("controller: tapped " + std::to_string(taps));
}

void ProbeController::describe(ClassBuilder<ProbeController>& c) {
    c.field("button", &ProbeController::button)
        .field("items", &ProbeController::items)
        .field("taps", &ProbeController::taps)
        .op("tapped", &ProbeController::tapped);
}

void PointerProbe::onPointerDown(PointerEvent&) {
    Log::line(label + ": down");
}
void PointerProbe::onPointerUp(PointerEvent&) {
    Log::line(label + ": up");
}
void PointerProbe::onPointerClick(PointerEvent&) {
    Log::line(label + ": click");
}
void PointerProbe::onBeginDrag(PointerEvent&) {
    ++drags;
    Log::line(label + ": begin drag");
}
void PointerProbe::onEndDrag(PointerEvent&) {
    Log::line(label + ": end drag");
}

void PointerProbe::describe(ClassBuilder<PointerProbe>& c) {
    c.field("label", &PointerProbe::label).field("drags", &PointerProbe::drags);
}

void registerTestClasses() {
    auto& r = ClassRegistry::global();
    // The three names are added together, so finding the first one means a repeated call has
    // nothing left to do.
    if (r.find("ScriptProbe")) return;
    r.add<ScriptProbe>("ScriptProbe");
    r.add<ProbeController>("ProbeController");
    r.add<PointerProbe>("PointerProbe");
}

} // namespace platform::app

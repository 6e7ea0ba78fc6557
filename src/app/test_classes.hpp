// Behaviours used only by the headless runner's own fixtures
// (tests/scripts/fixture_data): a probe that logs when it starts, runs a
// timed countdown when asked and reaches the store and the host, a pointer
// probe, and a stand-in scene controller with references for `@field`
// targets. They are registered only with
// `--test-classes`, so the game's data can never name them.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/view/pointer.hpp"

#include <string>
#include <vector>

namespace platform::app {

class ScriptProbe : public Behaviour {
public:
    std::string label = "probe";
    float delay = 0.5f;
    std::string sceneToLoad; // loaded `delay` seconds after start when set
    int countdowns = 0;

    void start() override;
    void startCountdown(); // logs "<label>: countdown done" after `delay`
    void say(std::string text);
    void remember(std::string key);   // stores the label under the key
    void askHost(std::string method); // a static call to the host
    Routine countdown();
    Routine loadLater();

    static void describe(ClassBuilder<ScriptProbe>& c);
};

class ProbeController : public Behaviour {
public:
    Ref<SceneObject> button;
    std::vector<Ref<SceneObject>> items;
    int taps = 0;

    void tapped();

    static void describe(ClassBuilder<ProbeController>& c);
};

// Logs "<label>: down", "... click", "... begin drag", "... end drag" and
// "... up", so scripts can check what their pointer commands did.
class PointerProbe : public Behaviour, public PointerHandler {
public:
    std::string label = "pointer";
    int drags = 0;

    std::uint32_t pointerEvents() const override {
        return PointerDown | PointerUp | PointerClick | BeginDrag | Drag | EndDrag;
    }
    void onPointerDown(PointerEvent&) override;
    void onPointerUp(PointerEvent&) override;
    void onPointerClick(PointerEvent&) override;
    void onBeginDrag(PointerEvent&) override;
    void onDrag(PointerEvent&) override {}
    void onEndDrag(PointerEvent&) override;

    static void describe(ClassBuilder<PointerProbe>& c);
};

void registerTestClasses();

} // namespace platform::app

/*
 * Registers the input component classes and equips an engine with one Input and the InputSystem
 * that works on it. Both functions can be called again without adding anything twice.
 */
#include "platform/input/input_classes.hpp"

#include "platform/core/engine.hpp"
#include "platform/input/button.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_system.hpp"
#include "platform/input/scroll_view.hpp"
#include "platform/input/slider.hpp"
#include "platform/input/toggle.hpp"
#include "platform/view/view_classes.hpp"

#include <memory>

namespace platform {

void registerInputClasses() {
    auto& r = ClassRegistry::global();
    // Button is added first below and stands for the whole set.
    if (r.find("Button")) return;
    registerViewClasses(); // the button's target graphic is a Graphic
    r.add<Button>("Button");
    r.add<Slider>("Slider");
    r.add<ScrollView>("ScrollView");
    r.add<Toggle>("Toggle");
}

Input& installInput(Engine& engine) {
    registerInputClasses();
    if (Input* existing = engine.service<Input>()) return *existing;
    auto input = std::make_shared<Input>(engine);
    engine.setService(input);
    // Shares the same Input, so events fed through the returned reference reach this system.
    auto system = std::make_shared<InputSystem>(input);
    engine.addSystem(system);
    engine.setService(system);
    return *input;
}

} // namespace platform

/*
 * Both setters finish in showCheckmark, so the checkmark object follows the stored state whichever
 * one is used, but only setIsOn tells listeners, and only on a real change.
 */
#include "platform/input/toggle.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"

namespace platform {

void Toggle::describe(ClassBuilder<Toggle>& c) {
    c.field("interactable", &Toggle::interactable)
        .field("isOn", &Toggle::on_)
        .field("checkmark", &Toggle::checkmark)
        .field("onValueChanged", &Toggle::onValueChanged)
        .op("Flip", &Toggle::flip);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    on_ = on;
    showCheckmark();
}

void Toggle::setIsOn(bool on) {
    if (on == on_) return;
    // The state is stored before anyone is told, so a callback that sets the same value again
    // stops at the check above.
    setIsOnWithoutNotify(on);
    Ref<Toggle> self(this);
    onValueChanged.invoke();
    if (self) listeners_.call(on_); // unless a callee freed the toggle
}

int Toggle::addValueListener(Component& owner, ValueListener fn) {
    return listeners_.add(owner, std::move(fn));
}

void Toggle::removeValueListener(int id) {
    listeners_.remove(id);
}

void Toggle::showCheckmark() {
    if (SceneObject* c = checkmark.get()) c->setActive(on_);
}

} // namespace platform

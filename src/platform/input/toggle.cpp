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
    setIsOnWithoutNotify(on);
    onValueChanged.invoke();
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners)
        Engine::guarded(*this, "onValueChanged", [&] { fn(on_); });
}

int Toggle::addValueListener(ValueListener fn) {
    listeners_.emplace_back(nextListener_, std::move(fn));
    return nextListener_++;
}

void Toggle::removeValueListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Toggle::showCheckmark() {
    if (SceneObject* c = checkmark.get()) c->setActive(on_);
}

} // namespace platform

/*
 * Links a component to its engine through the object that owns it: the engine and its time are
 * reached by way of that object. A change of the enabled flag makes the engine refresh the
 * object's subtree, which delivers the onEnable or onDisable owed.
 */
#include "platform/core/component.hpp"

#include "platform/core/class_info.hpp"
#include "platform/core/engine.hpp"

namespace platform {

Engine& Component::engine() const {
    Engine* e = object_ ? object_->engine() : nullptr;
    if (!e) throw EmptyReference();
    return *e;
}

const Time& Component::time() const {
    return engine().time();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Off an engine only the flag changes; a later refresh reads it.
    if (object_ && object_->engine()) object_->engine()->refresh(*object_);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->inPlay();
}

bool Component::destroyed() const {
    return destroyed_ || (object_ && object_->destroyed());
}

std::string_view Component::typeName() const {
    const ClassInfo* info = ClassRegistry::global().of(*this);
    return info ? std::string_view(info->name) : std::string_view("Component");
}

} // namespace platform

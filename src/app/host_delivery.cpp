/*
 * Delivery takes two passes over the target's components: the first collects those whose class
 * description has the operation, the second calls them. Keeping the passes apart means the
 * component list is not being walked while called code may change it. An undeliverable message
 * costs a warning, and the loop goes on to the next one in the queue.
 */
#include "app/host_delivery.hpp"

#include "platform/base/log.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/host/host_bridge.hpp"

namespace platform::app {

bool deliverHostMessage(Engine& engine, const HostMessage& message) {
    SceneObject* target = engine.find(message.target);
    if (!target) {
        Log::warning("host message " + message.operation + " for '" + message.target +
                     "' dropped: no such active object");
        return false;
    }
    // Every component that describes the operation gets it, as the host's
    // messages address the object, not one of its components.
    std::vector<Ref<Component>> takers;
    for (auto& c : target->components()) {
        const ClassInfo* info = ClassRegistry::global().of(*c);
        if (info && info->operation(message.operation)) takers.emplace_back(c.get());
    }
    if (takers.empty()) {
        Log::warning("host message " + message.operation + " for '" + message.target +
                     "' dropped: no component there has that operation");
        return false;
    }
    // With no text the operation receives nullptr, not a pointer to this null value, so it can
    // tell a missing argument from an empty one.
    Value argument = message.argument ? Value(*message.argument) : Value(nullptr);
    for (auto& ref : takers) {
        Component* c = ref.get(); // an earlier call may have destroyed it
        if (!c) continue;
        // No null check here, as the first pass kept just the components that describe this
        // operation.
        const OperationInfo* op = ClassRegistry::global().of(*c)->operation(message.operation);
        Engine::guarded(*c, message.operation.c_str(),
                        [&] { op->call(*c, message.argument ? &argument : nullptr); });
    }
    return true;
}

void HostDeliverySystem::deliver(Engine& engine) {
    for (const HostMessage& m : host_.messages().drain())
        deliverHostMessage(engine, m);
}

} // namespace platform::app

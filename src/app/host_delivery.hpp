// Hands the host's answers to the game: in step 1 of each frame the host
// bridge's queue is drained and each message goes to the scene object it
// names. The operation is found through the class descriptions of that
// object's components and called, with the message's text as its argument
// when it has one. A message for a missing object or an operation nobody
// there describes is logged as a warning and dropped.
#pragma once

#include "platform/core/engine_system.hpp"
#include "platform/host/host_message_queue.hpp"

namespace platform {
class HostBridge;
}

namespace platform::app {

// True when at least one component took it.
bool deliverHostMessage(Engine& engine, const HostMessage& message);

class HostDeliverySystem : public EngineSystem {
public:
    explicit HostDeliverySystem(HostBridge& host) : host_(host) {}
    void deliver(Engine& engine) override;

private:
    HostBridge& host_;
};

} // namespace platform::app

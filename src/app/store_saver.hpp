// Makes the key-value store durable frame by frame: at the end of every
// frame (after a scene load) whatever changed is written.
#pragma once

#include "platform/core/engine_system.hpp"

namespace platform {
class KeyValueStore;
}

namespace platform::app {

class StoreSaver : public EngineSystem {
public:
    explicit StoreSaver(KeyValueStore& store) : store_(store) {}
    void endFrame(Engine&) override;

private:
    KeyValueStore& store_;
};

} // namespace platform::app

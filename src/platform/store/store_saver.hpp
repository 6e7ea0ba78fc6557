// Makes the key-value store durable frame by frame: at the end of every
// frame (after a scene load) whatever changed goes to the store's writer.
#pragma once

#include "platform/core/engine_system.hpp"

#include <memory>

namespace platform {

class Engine;
class KeyValueStore;

class StoreSaver : public EngineSystem {
public:
    explicit StoreSaver(KeyValueStore& store) : store_(store) {}
    void endFrame(Engine&) override;

private:
    KeyValueStore& store_;
};

// Makes `store` the engine's store and writes it at the end of every frame.
void installStore(Engine& engine, std::shared_ptr<KeyValueStore> store);

} // namespace platform

#include "platform/store/store_saver.hpp"

#include "platform/core/engine.hpp"

#include "platform/store/key_value_store.hpp"

namespace platform {

// A failed write keeps the store dirty and warns once; the next frame retries.
void StoreSaver::endFrame(Engine&) {
    store_.saveIfChanged();
}

void installStore(Engine& engine, std::shared_ptr<KeyValueStore> store) {
    // Last, so a change made anywhere in the frame is on disk by its end.
    engine.addSystem(std::make_shared<StoreSaver>(*store));
    engine.setService<KeyValueStore>(std::move(store));
}

} // namespace platform

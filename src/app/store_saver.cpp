#include "app/store_saver.hpp"

#include "platform/store/key_value_store.hpp"

namespace platform::app {

// A failed write keeps the store dirty and warns once; the next frame retries.
void StoreSaver::endFrame(Engine&) {
    store_.saveIfChanged();
}

} // namespace platform::app

/*
 * Looks up the engine's Screen service and registers a default one on first request.
 */
#include "platform/view/screen.hpp"

#include "platform/core/engine.hpp"

#include <memory>

namespace platform {

Screen& screenOf(Engine& engine) {
    if (auto* s = engine.service<Screen>()) return *s;
    engine.setService(std::make_shared<Screen>());
    return *engine.service<Screen>();
}

} // namespace platform

/*
 * Turns a listener's failure into a warning naming the owner's type and object path, or just the
 * error text when the owner is null.
 */
#include "platform/core/listener_list.hpp"

#include "platform/base/log.hpp"
#include "platform/core/scene_object.hpp"

#include <string>

namespace platform {

void reportListenerFailure(const Component* owner, const char* what) {
    if (!owner) {
        Log::warning(std::string("listener failed: ") + what);
        return;
    }
    Log::warning("listener of " + std::string(owner->typeName()) + " on " + owner->object().path() +
                 " failed: " + what);
}

} // namespace platform

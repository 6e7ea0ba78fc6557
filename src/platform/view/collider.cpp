/*
 * Publishes the trigger flag and offset under their field names.
 */
#include "platform/view/collider.hpp"

namespace platform {

void Collider::describe(ClassBuilder<Collider>& c) {
    c.field("isTrigger", &Collider::isTrigger).field("offset", &Collider::offset);
}

} // namespace platform

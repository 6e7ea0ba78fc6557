// Initialises the ItemDrag on its object once the scene has started, for
// items whose place is set in the scene rather than by an owner.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace game {

class ItemDragInitializer : public platform::Behaviour {
public:
    void start() override;
    static void describe(platform::ClassBuilder<ItemDragInitializer>&) {}
};

} // namespace game

/*
 * Calls Initialize on a sibling ItemDrag; without one, start does nothing.
 */
#include "kit/drag/item_drag_initializer.hpp"

#include "kit/drag/item_drag.hpp"

namespace game {

void ItemDragInitializer::start() {
    if (auto* item = object().get<ItemDrag>()) item->Initialize();
}

} // namespace game

// Registers the painting station's own behaviours (idempotent); its hint is
// registered by the kit.
#pragma once

namespace game {

void registerPaintClasses();

} // namespace game

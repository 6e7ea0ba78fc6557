// Registers the bake station's own behaviours (idempotent); its hints are
// registered by the kit.
#pragma once

namespace game {

void registerBakeClasses();

} // namespace game

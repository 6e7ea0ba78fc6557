// Registers the dough station's own behaviours (idempotent); the shared
// tools and the hints are registered by their own folders.
#pragma once

namespace game {

void registerDoughClasses();

} // namespace game

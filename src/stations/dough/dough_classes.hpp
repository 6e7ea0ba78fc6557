// Registers the dough station's behaviours and its hints (idempotent).
#pragma once

namespace game {

void registerDoughClasses();

} // namespace game

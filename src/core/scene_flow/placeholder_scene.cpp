/*
 * Records the active scene's index and opens the curtain.
 */
#include "core/scene_flow/placeholder_scene.hpp"

#include "core/game_menager.hpp"
#include "core/scene_flow/curtain.hpp"
#include "core/scene_flow/scene_names.hpp"
#include "platform/core/engine.hpp"

namespace game {

void PlaceholderScene::start() {
    const int index = engine().activeSceneIndex();
    if (GameMenager::instance) GameMenager::instance->indexOfScene = index;
    // Both ends count: 3 and 7 are stations, while the delivery scene at 8 gives false. The flag
    // is static, so it is set even without a game manager.
    GameMenager::isgameing = index >= scenes::firstStationIndex && index <= scenes::lastStationIndex;
    playCurtain(engine(), scenes::curtainHide);
}

void PlaceholderScene::describe(platform::ClassBuilder<PlaceholderScene>& c) {
    c.shown("buildIndex", [](const PlaceholderScene& p) { return p.engine().activeSceneIndex(); });
}

} // namespace game

# The game's own code on top of the engine layer. All of it is one library
# (the folders call each other: stations reach the managers, the managers
# reach the ads), with one test executable per folder.
file(GLOB_RECURSE game_srcs CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/core/*.cpp ${CMAKE_SOURCE_DIR}/src/front/*.cpp
  ${CMAKE_SOURCE_DIR}/src/stations/*.cpp ${CMAKE_SOURCE_DIR}/src/kit/*.cpp
  ${CMAKE_SOURCE_DIR}/src/ads/*.cpp ${CMAKE_SOURCE_DIR}/src/sound/*.cpp
  ${CMAKE_SOURCE_DIR}/src/language/*.cpp)
add_library(game STATIC ${game_srcs})
target_include_directories(game PUBLIC ${CMAKE_SOURCE_DIR}/src)
# Where the rate pop-up sends the player: the store's address prefix and the
# game's package identifier, set per build.
set(PIZZA_STORE_PREFIX "market://details?id=" CACHE STRING "Store page address prefix")
set(PIZZA_PACKAGE_ID "com.game.pizzachef" CACHE STRING "Package identifier of the game")
target_compile_definitions(game PUBLIC PIZZA_STORE_PREFIX="${PIZZA_STORE_PREFIX}" PIZZA_PACKAGE_ID="${PIZZA_PACKAGE_ID}")
target_link_libraries(game PUBLIC
  platform_data platform_anim platform_audio platform_physics platform_render platform_input
  platform_view platform_store platform_host platform_core)

pizza_tests(test_game_core tests/core game)
# The scene chain test runs the built program.
add_dependencies(test_game_core pizza)
pizza_tests(test_game_ads tests/ads game)
# The self-ad's pictures come from the download tests' local server; the
# description's fuzz target runs over its seeds.
target_sources(test_game_ads PRIVATE ${CMAKE_SOURCE_DIR}/tests/platform/host/tiny_http_server.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/host/test_pictures.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/self_ad_description_fuzz.cpp)
target_include_directories(test_game_ads PRIVATE ${CMAKE_SOURCE_DIR}/tests/platform/host)
pizza_tests(test_game_language tests/language pizza_app)
# Its walk over every scene reads the pictures the build makes.
add_dependencies(test_game_language pizza_art png_store)
pizza_tests(test_game_sound tests/sound game)
target_sources(test_game_sound PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/sound_files.cpp)
# Its switch scripts run the built program.
add_dependencies(test_game_sound pizza pizza_art)
pizza_tests(test_shipped_data tests/shipped pizza_app)
# It reads the pictures the build makes from the SVGs.
add_dependencies(test_shipped_data pizza_art png_store)
target_sources(test_shipped_data PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/banner_reach.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/touch_targets.cpp)
pizza_tests(test_game_front tests/front pizza_app)
add_dependencies(test_game_front pizza pizza_art)
pizza_tests(test_game_dough tests/stations/dough game)
# The scene-flow tests' rig serves the station's tests too.
target_sources(test_game_dough PRIVATE ${CMAKE_SOURCE_DIR}/tests/core/flow_rig.cpp)
# The station tests run the built program.
add_dependencies(test_game_dough pizza pizza_art)
pizza_tests(test_game_mixing tests/stations/mixing game)
target_sources(test_game_mixing PRIVATE ${CMAKE_SOURCE_DIR}/tests/core/flow_rig.cpp)
pizza_tests(test_game_kit tests/kit game)
target_sources(test_game_kit PRIVATE ${CMAKE_SOURCE_DIR}/tests/core/flow_rig.cpp)
# The demonstration scene runs on the built program.
add_dependencies(test_game_kit pizza)
pizza_tests(test_game_sauce tests/stations/sauce game)
# The station's scripts run the built program.
add_dependencies(test_game_sauce pizza pizza_art)
pizza_tests(test_game_paint tests/stations/paint game)
target_sources(test_game_paint PRIVATE ${CMAKE_SOURCE_DIR}/tests/core/flow_rig.cpp)
# The station's scripts run the built program.
add_dependencies(test_game_paint pizza pizza_art)
pizza_tests(test_game_toppings tests/stations/toppings game)
target_sources(test_game_toppings PRIVATE ${CMAKE_SOURCE_DIR}/tests/core/flow_rig.cpp)
# The station's scripts run the built program.
add_dependencies(test_game_toppings pizza pizza_art)
pizza_tests(test_game_bake tests/stations/bake game)
target_sources(test_game_bake PRIVATE ${CMAKE_SOURCE_DIR}/tests/core/flow_rig.cpp)
# The station's scripts run the built program.
add_dependencies(test_game_bake pizza pizza_art)

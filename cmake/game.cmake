# The game's own code, folder by folder, on top of the engine layer.
pizza_module(game_core src/core platform_core)
pizza_tests(test_game_core tests/core game_core)

# The engine layer, folder by folder (see docs/ARCHITECTURE.md).
# Each folder of src/platform is one static library; each folder of
# tests/platform one test executable.
pizza_module(platform_base src/platform/base nlohmann_json::nlohmann_json Threads::Threads)
pizza_tests(test_platform_base tests/platform/base platform_base)

pizza_module(platform_store src/platform/store platform_base)
pizza_tests(test_platform_store tests/platform/store platform_store)

pizza_module(platform_host src/platform/host platform_base PkgConfig::SDL2 CURL::libcurl)
pizza_tests(test_platform_host tests/platform/host platform_host)

pizza_module(platform_core src/platform/core platform_base)
pizza_tests(test_platform_core tests/platform/core platform_core)

pizza_module(platform_data src/platform/data platform_core)
pizza_tests(test_platform_data tests/platform/data platform_data)

pizza_module(platform_anim src/platform/anim platform_core)
pizza_tests(test_platform_anim tests/platform/anim platform_anim)

pizza_module(platform_audio src/platform/audio platform_core PkgConfig::SDL2)
pizza_tests(test_platform_audio tests/platform/audio platform_audio)

pizza_module(platform_view src/platform/view platform_core)
pizza_tests(test_platform_view tests/platform/view platform_view)

pizza_module(platform_physics src/platform/physics platform_view)
pizza_tests(test_platform_physics tests/platform/physics platform_physics)

pizza_module(platform_render src/platform/render platform_view PkgConfig::SDL2)
pizza_tests(test_platform_render tests/platform/render platform_render)

pizza_module(platform_input src/platform/input platform_view platform_physics)
pizza_tests(test_platform_input tests/platform/input platform_input)


# The engine layer, folder by folder (see docs/ARCHITECTURE.md).
# Each folder of src/platform is one static library; each folder of
# tests/platform one test executable.
pizza_module(platform_base src/platform/base nlohmann_json::nlohmann_json Threads::Threads)
pizza_tests(test_platform_base tests/platform/base platform_base)

pizza_module(platform_store src/platform/store platform_core)
pizza_tests(test_platform_store tests/platform/store platform_store)

# libcurl is loaded when the first download starts (see curl_library.hpp):
# only its headers at build time.
pizza_module(platform_host src/platform/host platform_base PkgConfig::SDL2 ${CMAKE_DL_LIBS})
target_include_directories(platform_host PRIVATE ${CURL_INCLUDE_DIRS})
pizza_tests(test_platform_host tests/platform/host platform_host)

pizza_module(platform_core src/platform/core platform_base)
pizza_tests(test_platform_core tests/platform/core platform_core)

pizza_module(platform_data src/platform/data platform_core)
pizza_tests(test_platform_data tests/platform/data platform_data)

pizza_module(platform_anim src/platform/anim platform_core)
pizza_tests(test_platform_anim tests/platform/anim platform_anim)

pizza_module(platform_audio src/platform/audio platform_core PkgConfig::SDL2)
pizza_tests(test_platform_audio tests/platform/audio platform_audio)
# Sound files made by the tests, shared with the game's sound tests.
target_sources(test_platform_audio PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/sound_files.cpp)

pizza_module(platform_view src/platform/view platform_core)
pizza_tests(test_platform_view tests/platform/view platform_view)

pizza_module(platform_physics src/platform/physics platform_view)
pizza_tests(test_platform_physics tests/platform/physics platform_physics)

pizza_module(platform_render src/platform/render platform_view PkgConfig::SDL2)
if(NOT EMSCRIPTEN)
  # The quick reader of the shipped PNGs (png_decode.cpp); the page does without.
  pkg_check_modules(DEFLATE REQUIRED IMPORTED_TARGET libdeflate)
  target_link_libraries(platform_render PUBLIC PkgConfig::DEFLATE)
  target_compile_definitions(platform_render PRIVATE PIZZA_HAVE_LIBDEFLATE)
endif()
pizza_tests(test_platform_render tests/platform/render platform_render)

pizza_module(platform_input src/platform/input platform_view platform_physics)
pizza_tests(test_platform_input tests/platform/input platform_input)

# app
# The entry points. Everything in src/app but main.cpp is a library, so the
# tests link it; the program `pizza` is built into the build folder's root.
file(GLOB pizza_app_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
list(REMOVE_ITEM pizza_app_srcs ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
pizza_pick_sources(pizza_app_srcs)
add_library(pizza_app STATIC ${pizza_app_srcs})
target_include_directories(pizza_app PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(pizza_app PUBLIC game
  platform_data platform_anim platform_audio platform_physics platform_render platform_input
  platform_view platform_store platform_host platform_core PkgConfig::SDL2)
add_executable(pizza ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
target_link_libraries(pizza PRIVATE pizza_app)
set_target_properties(pizza PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The program finds its data next to itself (<build>/data): the build's
# pictures land there (pizza_art), and the other data files are copied.
file(GLOB_RECURSE pizza_data_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
list(FILTER pizza_data_files EXCLUDE REGEX "\\.svg$")
set(pizza_data_copies)
foreach(f ${pizza_data_files})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/data ${f})
  set(copy ${CMAKE_BINARY_DIR}/data/${rel})
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${copy}
    DEPENDS ${f} COMMENT "Data ${rel}" VERBATIM)
  list(APPEND pizza_data_copies ${copy})
endforeach()
add_custom_target(pizza_data ALL DEPENDS ${pizza_data_copies})
add_dependencies(pizza pizza_data)

# Unit tests of the runner's pieces, and end-to-end runs of the built
# program on the fixture data in tests/scripts/.
pizza_tests(test_app tests/app pizza_app)
if(TARGET test_app)
  add_dependencies(test_app pizza)
  target_sources(test_app PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/banner_reach.cpp)
endif()

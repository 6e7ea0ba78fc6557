# The browser build (emscripten): the libraries the window build finds
# through pkg-config come from the prefix tools/web/install.sh builds
# (PIZZA_WEB_PREFIX), static, on one thread. The targets carry the names the
# native build uses, so the modules link them unchanged.
if(NOT PIZZA_WEB_PREFIX OR NOT EXISTS ${PIZZA_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "PIZZA_WEB_PREFIX must name the libraries tools/web/install.sh built")
endif()

# No threads in the page (PIZZA_THREADS is off by default here): what the
# native build does on a thread of its own runs on the main one, behind the
# same calls.
if(PIZZA_THREADS)
  message(FATAL_ERROR "the page is built without threads: leave PIZZA_THREADS off")
endif()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${PIZZA_WEB_PREFIX}/include/SDL2;${PIZZA_WEB_PREFIX}/include"
  INTERFACE_LINK_LIBRARIES "${PIZZA_WEB_PREFIX}/lib/libSDL2_mixer.a;${PIZZA_WEB_PREFIX}/lib/libSDL2_ttf.a;${PIZZA_WEB_PREFIX}/lib/libSDL2_image.a;${PIZZA_WEB_PREFIX}/lib/libSDL2.a;${PIZZA_WEB_PREFIX}/lib/libfreetype.a;${PIZZA_WEB_PREFIX}/lib/libpng16.a;${PIZZA_WEB_PREFIX}/lib/libz.a")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${PIZZA_WEB_PREFIX}/include")
add_library(Threads::Threads INTERFACE IMPORTED)
# The tests are not built for the page; their targets exist so the lists
# that add to them stay as they are.
add_library(GTest::gtest_main INTERFACE IMPORTED)
add_library(GTest::gmock INTERFACE IMPORTED)
set(CURL_INCLUDE_DIRS "")
# Downloads go through the browser's fetch (web_picture_downloader.cpp).
set(PIZZA_NATIVE_ONLY curl_library.cpp)
# Emscripten's C++ library keeps coroutines under experimental/.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/tools/web/include)
# Its compiler warns of those names on every use.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The game catches its own exceptions (a bad data file, a picture that will
# not decode); emscripten leaves catching off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# cmake/check_layers.cmake on small source trees written here: a clean tree
# passes and touches its stamp; each broken rule is reported with its file,
# line and rule, and fails the check.
#
#   cmake -DCHECK=<check_layers.cmake> -DWORK=<scratch folder> -P check_layers_test.cmake

cmake_minimum_required(VERSION 3.20)

macro(new_case name)
  set(case "${name}")
  set(case_src "${WORK}/${name}/src")
  file(REMOVE_RECURSE "${WORK}/${name}")
  file(MAKE_DIRECTORY "${case_src}")
endmacro()

function(put rel content)
  file(WRITE "${case_src}/${rel}" "${content}")
endfunction()

function(fail why)
  message(NOTICE "FAILED ${case}: ${why}")
  set_property(GLOBAL APPEND PROPERTY failed_cases "${case}")
endfunction()

# expect(PASSES) or expect(FAILS line...): the error lines, exactly, in order.
function(expect verdict)
  set(stamp "${WORK}/${case}/stamp")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${case_src} -DSTAMP=${stamp} -P ${CHECK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCHALL "src/[^\n]*: error: [^\n]*" got "${err}")
  if(verdict STREQUAL "PASSES")
    if(NOT rc EQUAL 0 OR NOT EXISTS "${stamp}")
      fail("expected a pass, got exit ${rc}:\n${err}")
    endif()
  else()
    if(rc EQUAL 0 OR EXISTS "${stamp}")
      fail("expected a failure, got exit ${rc}")
    endif()
    if(NOT "${got}" STREQUAL "${ARGN}")
      string(REPLACE ";" "\n  " got "${got}")
      string(REPLACE ";" "\n  " want "${ARGN}")
      fail("errors differ\n got:\n  ${got}\n want:\n  ${want}")
    endif()
  endif()
endfunction()

# Every row of the table, used as allowed; third-party headers where they
# may be.
new_case(clean)
put(core/pizza.hpp "#include <vector>\n#include <cstdint>\n")
put(core/menus/rate.cpp "#include \"rate.hpp\"\n#include \"../pizza.hpp\"\n#include \"ads/a.hpp\"\n#include \"sound/s.hpp\"\n#include \"language/l.hpp\"\n#include \"platform/base/log.hpp\"\n")
put(core/menus/rate.hpp "#pragma once\n")
put(ads/a.hpp "#include \"platform/base/log.hpp\"\n")
put(sound/s.hpp "  #  include \"platform/base/log.hpp\"\n")
put(language/l.hpp "#include \"ads/a.hpp\"\n#include \"sound/s.hpp\"\n")
put(kit/k.hpp "#include \"core/pizza.hpp\"\n#include \"language/l.hpp\"\n")
put(front/f.cpp "#include \"kit/k.hpp\"\n#include \"core/menus/rate.hpp\"\n#include <string_view>\n")
put(stations/mixing/m.hpp "#include \"kit/k.hpp\"\n")
put(stations/dough/dough_scene_controller.hpp "#include \"stations/mixing/m.hpp\"\n#include \"kit/k.hpp\"\n")
put(platform/base/log.hpp "#include <SDL.h>\n#include \"SDL_mixer.h\"\n#include <nlohmann/json.hpp>\n")
put(app/main.cpp "#include \"front/f.cpp\"\n#include \"stations/dough/dough_scene_controller.hpp\"\n#include <SDL.h>\n#include \"curl/curl.h\"\n")
expect(PASSES)

# The line counts right past semicolons, brackets, comments and blank lines.
new_case(back_arrow)
put(platform/base/log.hpp "#pragma once\n")
put(front/main_scene_controller.hpp "#pragma once\n")
put(core/menus/rate.cpp [=[
// A comment; with [brackets and a semicolon
#include "platform/base/log.hpp"

namespace game { int a[2] = {1, 2}; }
#include "front/main_scene_controller.hpp"
/* ] ; [ */
#include "../../front/main_scene_controller.hpp"
]=])
expect(FAILS
  "src/core/menus/rate.cpp:5: error: includes \"front/main_scene_controller.hpp\" (front): core may include only core, ads, sound, language and platform"
  "src/core/menus/rate.cpp:7: error: includes \"../../front/main_scene_controller.hpp\" (front): core may include only core, ads, sound, language and platform")

new_case(bottom_layers)
put(ads/a.hpp "#include \"sound/s.hpp\"\n")
put(sound/s.hpp "#include \"ads/a.hpp\"\n")
put(language/l.hpp "#include \"core/c.hpp\"\n")
put(core/c.hpp "#include \"kit/k.hpp\"\n#include \"app/p.hpp\"\n")
put(kit/k.hpp "#include \"front/f.hpp\"\n")
put(front/f.hpp "#include \"stations/mixing/m.hpp\"\n")
put(stations/mixing/m.hpp "#pragma once\n")
put(app/p.hpp "#pragma once\n")
expect(FAILS
  "src/ads/a.hpp:1: error: includes \"sound/s.hpp\" (sound): ads may include only ads and platform"
  "src/core/c.hpp:1: error: includes \"kit/k.hpp\" (kit): core may include only core, ads, sound, language and platform"
  "src/core/c.hpp:2: error: includes \"app/p.hpp\" (app): core may include only core, ads, sound, language and platform"
  "src/front/f.hpp:1: error: includes \"stations/mixing/m.hpp\" (stations/mixing): front may include only front, kit, core, ads, sound, language and platform"
  "src/kit/k.hpp:1: error: includes \"front/f.hpp\" (front): kit may include only kit, core, ads, sound, language and platform"
  "src/language/l.hpp:1: error: includes \"core/c.hpp\" (core): language may include only language, ads, sound and platform"
  "src/sound/s.hpp:1: error: includes \"ads/a.hpp\" (ads): sound may include only sound and platform")

new_case(stations)
put(stations/dough/d.hpp "#include \"stations/cheese/c.hpp\"\n#include \"stations/mixing/m.hpp\"\n")
put(stations/cheese/c.hpp "#include \"../dough/d.hpp\"\n")
put(stations/mixing/m.hpp "#include \"stations/dough/d.hpp\"\n")
expect(FAILS
  "src/stations/cheese/c.hpp:1: error: includes \"../dough/d.hpp\" (stations/dough): stations/cheese may include only itself, stations/mixing, kit, core, ads, sound, language and platform, never another station"
  "src/stations/dough/d.hpp:1: error: includes \"stations/cheese/c.hpp\" (stations/cheese): stations/dough may include only itself, stations/mixing, kit, core, ads, sound, language and platform, never another station"
  "src/stations/mixing/m.hpp:1: error: includes \"stations/dough/d.hpp\" (stations/dough): stations/mixing may include only stations/mixing, kit, core, ads, sound, language and platform")

new_case(third_party)
put(sound/s.cpp "#include <vector>\n#include <SDL.h>\n")
put(ads/a.cpp "#include <curl/curl.h>\n")
put(core/c.cpp "#include <nlohmann/json.hpp>\n#include \"SDL2/SDL_mixer.h\"\n")
put(stations/dough/d.cpp "#include <unistd.h>\n")
expect(FAILS
  "src/ads/a.cpp:1: error: includes <curl/curl.h>: game code includes only standard headers in <...> and reaches third-party code through platform/"
  "src/core/c.cpp:1: error: includes <nlohmann/json.hpp>: game code includes only standard headers in <...> and reaches third-party code through platform/"
  "src/core/c.cpp:2: error: includes \"SDL2/SDL_mixer.h\", no file of src/: game code reaches third-party code through platform/"
  "src/sound/s.cpp:2: error: includes <SDL.h>: game code includes only standard headers in <...> and reaches third-party code through platform/"
  "src/stations/dough/d.cpp:1: error: includes <unistd.h>: game code includes only standard headers in <...> and reaches third-party code through platform/")

new_case(platform_stands_alone)
put(core/pizza.hpp "#pragma once\n")
put(platform/core/engine.hpp "#include \"core/scene.hpp\"\n#include \"core/pizza.hpp\"\n")
put(platform/core/scene.hpp "#pragma once\n")
expect(FAILS
  "src/platform/core/engine.hpp:2: error: includes \"core/pizza.hpp\" (core): platform may include only platform and third-party headers")

new_case(no_layer)
put(tools/t.cpp "#include <vector>\n")
expect(FAILS
  "src/tools/t.cpp:1: error: src/tools is in no layer: give it a row in docs/ARCHITECTURE.md \"Layers\" and in cmake/check_layers.cmake")

# The kit never reaches a station, not even the dough station's controller.
new_case(kit_reaches_no_station)
put(stations/dough/dough_scene_controller.hpp "#pragma once\n")
put(kit/tutorial/ladle_tutorial.cpp "#include \"stations/dough/dough_scene_controller.hpp\"\n")
expect(FAILS
  "src/kit/tutorial/ladle_tutorial.cpp:1: error: includes \"stations/dough/dough_scene_controller.hpp\" (stations/dough): kit may include only kit, core, ads, sound, language and platform")

get_property(failed GLOBAL PROPERTY failed_cases)
list(LENGTH failed failures)
if(failures GREATER 0)
  message(FATAL_ERROR "check_layers: ${failures} case(s) failed: ${failed}")
endif()
message(STATUS "check_layers: every case behaves")

# The layers of src/ (docs/ARCHITECTURE.md, "Layers") hold at every build:
# check_layers.cmake reads the includes of every source again when one of
# them changes, and the game library waits for it, so a broken include
# fails the build with its file, line and rule.
file(GLOB_RECURSE layer_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.hpp ${CMAKE_SOURCE_DIR}/src/*.h)
set(layers_stamp ${CMAKE_BINARY_DIR}/layers.checked)
add_custom_command(OUTPUT ${layers_stamp}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/src -DSTAMP=${layers_stamp}
    -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
  DEPENDS ${layer_sources} ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
  COMMENT "Checking the layers' includes" VERBATIM)
add_custom_target(layers_check DEPENDS ${layers_stamp})
add_dependencies(game layers_check)

# The check itself, on small trees of its own.
add_test(NAME layers_check
  COMMAND ${CMAKE_COMMAND} -DCHECK=${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
    -DWORK=${CMAKE_BINARY_DIR}/layers_check_test -P ${CMAKE_SOURCE_DIR}/tests/layers/check_layers_test.cmake)

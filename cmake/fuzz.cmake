# Fuzz targets: every fuzz/<name>_fuzz.cpp becomes the libFuzzer program
# <build>/fuzz/<name>_fuzz, linked with the whole game. A new target is a new
# file; nothing here changes. tools/run-fuzzers.sh runs them.
# The readers are instrumented for coverage, which guides the fuzzer; the
# rest of the game runs under the sanitizers only (clang 14 cannot put
# coverage counters in coroutines).
foreach(t platform_base platform_store platform_data platform_anim)
  target_compile_options(${t} PRIVATE -fsanitize=fuzzer-no-link)
endforeach()
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/app/script_parser.cpp
  ${CMAKE_SOURCE_DIR}/src/app/script_tokens.cpp ${CMAKE_SOURCE_DIR}/src/platform/render/png_decode.cpp
  PROPERTIES COMPILE_OPTIONS -fsanitize=fuzzer-no-link)

file(GLOB pizza_fuzz_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
foreach(src ${pizza_fuzz_srcs})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE pizza_app)
  target_compile_definitions(${name} PRIVATE PIZZA_FUZZ_DATA="${CMAKE_BINARY_DIR}/data"
    PIZZA_FUZZ_WORK="${CMAKE_BINARY_DIR}/fuzz/work/${name}")
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(${name} pizza_data pizza_art)
endforeach()

# Fails when a file of src/ includes something its folder's layer may not
# reach (the table in docs/ARCHITECTURE.md, "Layers"). Every build runs it
# when a source changes (cmake/layers.cmake).
#
#   cmake -DSOURCE_DIR=<src> [-DSTAMP=<file>] -P check_layers.cmake
#
# Each broken include is printed as "src/<file>:<line>: ..." with the rule it
# breaks; STAMP is touched only when there is none.

cmake_minimum_required(VERSION 3.20)

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "check_layers: give -DSOURCE_DIR=<the src folder>")
endif()
cmake_path(SET root NORMALIZE "${SOURCE_DIR}/")
string(REGEX REPLACE "/$" "" root "${root}")
get_filename_component(root_name "${root}" NAME)

# What each folder may include besides itself. stations/<name> is any
# station but the shared stations/mixing; platform/ is reached by all.
set(may_ads platform)
set(may_sound platform)
set(may_language platform ads sound)
set(may_core platform ads sound language)
set(may_kit platform core ads sound language)
set(may_front platform kit core ads sound language)
set(may_station platform stations/mixing kit core ads sound language)
set(may_stations/mixing platform kit core ads sound language)
set(may_platform) # and third-party headers
# app/ may include anything.

# ---- Known back-arrows: allowed for now, "file -> header" below src/ ----
# The kit's idle hints still reach the dough station's controller; that is
# being taken out. Delete this list when it lands; never add to it.
set(known_back_arrows
  "kit/tutorial/ingridient_tutorial.cpp -> stations/dough/dough_scene_controller.hpp"
  "kit/tutorial/ladle_tutorial.cpp -> stations/dough/dough_scene_controller.hpp"
  "kit/tutorial/tutorial_scene.cpp -> stations/dough/dough_scene_controller.hpp")

# The layer folder of a path below src/: "core", "stations/dough", ...
function(folder_of rel out)
  if(rel MATCHES "^stations/([^/]+)/")
    set(${out} "stations/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(rel MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The rule list of a folder, or "none" for a folder in no layer.
function(rules_of folder out)
  if(folder MATCHES "^stations/" AND NOT folder STREQUAL "stations/mixing")
    set(${out} "station" PARENT_SCOPE)
  elseif(folder MATCHES "^(ads|sound|language|core|kit|front|stations/mixing|platform|app)$")
    set(${out} "${folder}" PARENT_SCOPE)
  else()
    set(${out} "none" PARENT_SCOPE)
  endif()
endfunction()

function(rule_text folder rules out)
  set(list "${may_${rules}}")
  list(REMOVE_ITEM list platform)
  if(rules STREQUAL "platform")
    set(text "platform may include only platform and third-party headers")
  elseif(rules STREQUAL "station")
    list(JOIN list ", " others)
    set(text "${folder} may include only itself, ${others} and platform, never another station")
  else()
    list(PREPEND list "${folder}")
    list(JOIN list ", " others)
    set(text "${folder} may include only ${others} and platform")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Line numbers of each include line of a file, in order (read only for a
# file that breaks a rule, so the clean build stays quick).
function(include_line_numbers file lines out)
  file(READ "${file}" content)
  set(numbers)
  set(offset 0)
  set(line 1)
  foreach(text IN LISTS lines)
    string(SUBSTRING "${content}" ${offset} -1 rest)
    string(FIND "${rest}" "${text}" at)
    if(at LESS 0)
      list(APPEND numbers "?")
      continue()
    endif()
    string(SUBSTRING "${rest}" 0 ${at} before)
    string(REGEX REPLACE "[^\n]" "" newlines "${before}")
    string(LENGTH "${newlines}" n)
    math(EXPR line "${line} + ${n}")
    list(APPEND numbers ${line})
    string(LENGTH "${text}" len)
    math(EXPR offset "${offset} + ${at} + ${len}")
  endforeach()
  set(${out} "${numbers}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${root}" "${root}/*.cpp" "${root}/*.hpp" "${root}/*.h")
list(SORT sources)
set(broken 0)
set(used_back_arrows)
set(include_regex "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")

foreach(rel IN LISTS sources)
  folder_of("${rel}" folder)
  rules_of("${folder}" rules)
  if(rules STREQUAL "app")
    continue()
  endif()
  if(rules STREQUAL "none")
    message(NOTICE "${root_name}/${rel}:1: error: ${root_name}/${folder} is in no layer: "
      "give it a row in docs/ARCHITECTURE.md \"Layers\" and in cmake/check_layers.cmake")
    math(EXPR broken "${broken} + 1")
    continue()
  endif()
  set(allowed "${folder}" ${may_${rules}})
  set(game_folder TRUE)
  if(rules STREQUAL "platform")
    set(game_folder FALSE)
  endif()
  get_filename_component(dir "${root}/${rel}" DIRECTORY)

  file(STRINGS "${root}/${rel}" lines REGEX "^[ \t]*#[ \t]*include")
  set(index 0)
  set(faults) # "index|message" pairs, numbered once the file is read
  foreach(text IN LISTS lines)
    if(NOT text MATCHES "${include_regex}")
      continue()
    endif()
    set(bracket "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    if(bracket STREQUAL "<")
      set(shown "<${name}>")
    else()
      set(shown "\"${name}\"")
    endif()

    # Where the compiler finds it: beside the file (quotes only), then src/.
    set(target "")
    if(bracket STREQUAL "\"" AND EXISTS "${dir}/${name}")
      cmake_path(SET target NORMALIZE "${dir}/${name}")
    elseif(EXISTS "${root}/${name}")
      cmake_path(SET target NORMALIZE "${root}/${name}")
    endif()
    set(fault "")
    if(target)
      file(RELATIVE_PATH target_rel "${root}" "${target}")
    endif()
    if(target AND NOT target_rel MATCHES "^\\.\\./")
      folder_of("${target_rel}" target_folder)
      if(NOT target_folder IN_LIST allowed)
        if("${rel} -> ${target_rel}" IN_LIST known_back_arrows)
          list(APPEND used_back_arrows "${rel} -> ${target_rel}")
        else()
          rule_text("${folder}" "${rules}" rule)
          set(fault "includes ${shown} (${target_folder}): ${rule}")
        endif()
      endif()
    elseif(game_folder)
      if(bracket STREQUAL "\"")
        set(fault "includes ${shown}, no file of ${root_name}/: game code reaches third-party code through platform/")
      elseif(name MATCHES "[./]")
        set(fault "includes ${shown}: game code includes only standard headers in <...> and reaches third-party code through platform/")
      endif()
    endif()
    if(fault)
      list(APPEND faults "${index}|${fault}")
    endif()
    math(EXPR index "${index} + 1")
  endforeach()

  if(faults)
    set(include_lines)
    foreach(text IN LISTS lines)
      if(text MATCHES "${include_regex}")
        list(APPEND include_lines "${text}")
      endif()
    endforeach()
    include_line_numbers("${root}/${rel}" "${include_lines}" numbers)
    foreach(f IN LISTS faults)
      string(REGEX MATCH "^([0-9]+)\\|(.*)$" _ "${f}")
      list(GET numbers ${CMAKE_MATCH_1} line)
      message(NOTICE "${root_name}/${rel}:${line}: error: ${CMAKE_MATCH_2}")
      math(EXPR broken "${broken} + 1")
    endforeach()
  endif()
endforeach()

if(broken GREATER 0)
  message(FATAL_ERROR "${broken} include(s) break the layers (docs/ARCHITECTURE.md, \"Layers\")")
endif()

list(REMOVE_DUPLICATES used_back_arrows)
foreach(arrow IN LISTS known_back_arrows)
  if(NOT arrow IN_LIST used_back_arrows)
    message(NOTICE "check_layers: \"${arrow}\" is gone, delete it from known_back_arrows")
  endif()
endforeach()

if(STAMP)
  file(TOUCH "${STAMP}")
endif()

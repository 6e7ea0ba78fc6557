# The page: pizza.html/.js/.wasm with the data folder preloaded as
# pizza.data, the shell of web/ around it.
set_target_properties(pizza PROPERTIES SUFFIX ".js")
set(PIZZA_WEB_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
target_link_options(pizza PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sFETCH=1 -sFORCE_FILESYSTEM=1
  -sENVIRONMENT=web -sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_pizza_where','_pizza_scene','_pizza_time','_pizza_host_choice','_pizza_print'] -sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','dynCall'] -sDYNCALLS=1
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/data@/data"
  # The game's font, at the path the game reads it from.
  "SHELL:--preload-file ${PIZZA_WEB_FONT}@${PIZZA_WEB_FONT}")
# The data goes into the package once it is complete.
add_dependencies(pizza pizza_data pizza_art)
file(GLOB pizza_web_shell CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
set(pizza_web_copies)
foreach(f ${pizza_web_shell})
  get_filename_component(n ${f} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${n}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${CMAKE_BINARY_DIR}/${n}
    DEPENDS ${f} COMMENT "Page ${n}" VERBATIM)
  list(APPEND pizza_web_copies ${CMAKE_BINARY_DIR}/${n})
endforeach()
add_custom_target(pizza_page ALL DEPENDS ${pizza_web_copies})
set_property(TARGET pizza APPEND PROPERTY LINK_DEPENDS ${pizza_data_copies} ${PIZZA_PNGS})

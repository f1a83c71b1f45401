# The world map compiler and its content step: content/worlds holds the country map's land and
# the world maps' sources, compiled into the records the country-map and world-map levels load.
add_executable(world_compiler ${CMAKE_SOURCE_DIR}/tools/world_compiler/main.cpp ${CUBEFRONT_MAPS_SOURCES})
target_compile_options(world_compiler PRIVATE ${CUBEFRONT_WARNINGS})
target_link_libraries(world_compiler PRIVATE cubefront_platform)

file(GLOB_RECURSE CUBEFRONT_WORLD_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/worlds/*.json)
set(CUBEFRONT_WORLDS_STAMP ${CUBEFRONT_GENERATED_DIR}/worlds/.stamp)
add_custom_command(
  OUTPUT ${CUBEFRONT_WORLDS_STAMP}
  COMMAND world_compiler --worlds ${CMAKE_SOURCE_DIR}/content/worlds --out ${CUBEFRONT_GENERATED_DIR}/worlds --quiet
  COMMAND ${CMAKE_COMMAND} -E touch ${CUBEFRONT_WORLDS_STAMP}
  DEPENDS world_compiler ${CUBEFRONT_WORLD_CONTENT}
  COMMENT "Compiling the country map and the world maps"
  VERBATIM)
add_custom_target(worlds_content ALL DEPENDS ${CUBEFRONT_WORLDS_STAMP})
add_dependencies(cubefront worlds_content)

function(cubefront_worlds_link_tests)
  if(TARGET cubefront_tests)
    add_dependencies(cubefront_tests worlds_content)
  endif()
endfunction()
cmake_language(DEFER CALL cubefront_worlds_link_tests)

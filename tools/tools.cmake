# Content tools and the content build step: the bitmap map compiler turns the map sources of
# content/maps into records under the build tree, which the game reads at start.

file(GLOB CUBEFRONT_MAPS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/maps/*.cpp)
add_executable(map_compiler
  ${CMAKE_SOURCE_DIR}/tools/map_compiler/main.cpp
  ${CMAKE_SOURCE_DIR}/tools/map_compiler/board_preview.cpp
  ${CUBEFRONT_MAPS_SOURCES})
target_compile_options(map_compiler PRIVATE ${CUBEFRONT_WARNINGS})
target_include_directories(map_compiler PRIVATE ${CMAKE_SOURCE_DIR}/tools/map_compiler)
target_link_libraries(map_compiler PRIVATE cubefront_platform)

file(GLOB_RECURSE CUBEFRONT_MAP_CONTENT CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/content/maps/*.json ${CMAKE_SOURCE_DIR}/content/maps/*.png)
# The list of sources is itself a dependency, so removing a list or a source rebuilds the maps
# too (a file that is gone has no time stamp to compare); it is rewritten only when it changes.
string(REPLACE ";" "\n" CUBEFRONT_MAP_LISTING "${CUBEFRONT_MAP_CONTENT}")
file(CONFIGURE OUTPUT ${CUBEFRONT_GENERATED_DIR}/map_sources.txt CONTENT "${CUBEFRONT_MAP_LISTING}\n")
set(CUBEFRONT_MAPS_STAMP ${CUBEFRONT_GENERATED_DIR}/maps/.stamp)
add_custom_command(
  OUTPUT ${CUBEFRONT_MAPS_STAMP}
  COMMAND map_compiler --maps ${CMAKE_SOURCE_DIR}/content/maps --out ${CUBEFRONT_GENERATED_DIR}/maps --game-lists --quiet
  COMMAND ${CMAKE_COMMAND} -E touch ${CUBEFRONT_MAPS_STAMP}
  DEPENDS map_compiler ${CUBEFRONT_MAP_CONTENT} ${CUBEFRONT_GENERATED_DIR}/map_sources.txt
  COMMENT "Compiling the map records"
  VERBATIM)
add_custom_target(maps_content ALL DEPENDS ${CUBEFRONT_MAPS_STAMP})
add_dependencies(cubefront maps_content)

# The test binary is defined after this file is read, so its links are made at the end.
function(cubefront_tools_link_tests)
  if(TARGET cubefront_tests)
    add_dependencies(cubefront_tests maps_content map_compiler challenge_content pixelart_content)
    target_compile_definitions(cubefront_tests PRIVATE CUBEFRONT_MAP_COMPILER="$<TARGET_FILE:map_compiler>")
  endif()
endfunction()
cmake_language(DEFER CALL cubefront_tools_link_tests)

# The challenge picture compiler and its content step: content/challenge holds the authored
# pictures, compiled into the records the challenge levels load.
# The picture compilers share one driver for their lists, outputs and index.
add_library(picture_list_tool STATIC ${CMAKE_SOURCE_DIR}/tools/picture_list/picture_list_tool.cpp)
target_include_directories(picture_list_tool PUBLIC ${CMAKE_SOURCE_DIR}/tools)
target_compile_options(picture_list_tool PRIVATE ${CUBEFRONT_WARNINGS})
target_link_libraries(picture_list_tool PUBLIC cubefront_platform)

add_executable(challenge_compiler
  ${CMAKE_SOURCE_DIR}/tools/challenge_compiler/main.cpp
  ${CMAKE_SOURCE_DIR}/src/modes/challenge/challenge_source.cpp
  ${CMAKE_SOURCE_DIR}/src/modes/challenge/level_data.cpp)
target_compile_options(challenge_compiler PRIVATE ${CUBEFRONT_WARNINGS})
target_link_libraries(challenge_compiler PRIVATE picture_list_tool)

file(GLOB CUBEFRONT_CHALLENGE_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/challenge/*.json)
set(CUBEFRONT_CHALLENGE_STAMP ${CUBEFRONT_GENERATED_DIR}/challenge/.stamp)
add_custom_command(
  OUTPUT ${CUBEFRONT_CHALLENGE_STAMP}
  COMMAND challenge_compiler --pictures ${CMAKE_SOURCE_DIR}/content/challenge --out ${CUBEFRONT_GENERATED_DIR}/challenge --quiet
  COMMAND ${CMAKE_COMMAND} -E touch ${CUBEFRONT_CHALLENGE_STAMP}
  DEPENDS challenge_compiler ${CUBEFRONT_CHALLENGE_CONTENT}
  COMMENT "Compiling the challenge pictures"
  VERBATIM)
add_custom_target(challenge_content ALL DEPENDS ${CUBEFRONT_CHALLENGE_STAMP})
add_dependencies(cubefront challenge_content)

include(${CMAKE_SOURCE_DIR}/tools/sound_synth/sound_synth.cmake)
include(${CMAKE_SOURCE_DIR}/tools/icon_painter/icon_painter.cmake)
include(${CMAKE_SOURCE_DIR}/tools/colour_vision/colour_vision.cmake)
include(${CMAKE_SOURCE_DIR}/tools/world_compiler/world_compiler.cmake)

# The pixel-art picture compiler and its content step: content/pixelart holds the authored text-art
# pictures of the pixel-art bonus, compiled into the PNG pictures it lays out.
add_executable(pixelart_compiler
  ${CMAKE_SOURCE_DIR}/tools/pixelart_compiler/main.cpp
  ${CMAKE_SOURCE_DIR}/src/modes/pixelart/pixel_art_source.cpp
  ${CUBEFRONT_MAPS_SOURCES})
target_compile_options(pixelart_compiler PRIVATE ${CUBEFRONT_WARNINGS})
target_link_libraries(pixelart_compiler PRIVATE picture_list_tool)

file(GLOB CUBEFRONT_PIXELART_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/pixelart/*.json)
set(CUBEFRONT_PIXELART_STAMP ${CUBEFRONT_GENERATED_DIR}/pixelart/.stamp)
add_custom_command(
  OUTPUT ${CUBEFRONT_PIXELART_STAMP}
  COMMAND pixelart_compiler --pictures ${CMAKE_SOURCE_DIR}/content/pixelart --out ${CUBEFRONT_GENERATED_DIR}/pixelart --quiet
  COMMAND ${CMAKE_COMMAND} -E touch ${CUBEFRONT_PIXELART_STAMP}
  DEPENDS pixelart_compiler ${CUBEFRONT_PIXELART_CONTENT}
  COMMENT "Compiling the pixel-art pictures"
  VERBATIM)
add_custom_target(pixelart_content ALL DEPENDS ${CUBEFRONT_PIXELART_STAMP})
add_dependencies(cubefront pixelart_content)

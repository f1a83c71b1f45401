# The sound effects: synthesised by our own tool into WAV files under the build tree.
add_executable(sound_synth
  ${CMAKE_SOURCE_DIR}/tools/sound_synth/main.cpp
  ${CMAKE_SOURCE_DIR}/tools/sound_synth/sound_recipes.cpp)
target_compile_options(sound_synth PRIVATE ${CUBEFRONT_WARNINGS})
target_include_directories(sound_synth PRIVATE ${CMAKE_SOURCE_DIR}/src)

set(CUBEFRONT_SOUNDS_STAMP ${CUBEFRONT_GENERATED_DIR}/sounds/.stamp)
add_custom_command(
  OUTPUT ${CUBEFRONT_SOUNDS_STAMP}
  COMMAND sound_synth --out ${CUBEFRONT_GENERATED_DIR}/sounds
  COMMAND ${CMAKE_COMMAND} -E touch ${CUBEFRONT_SOUNDS_STAMP}
  DEPENDS sound_synth
  COMMENT "Synthesising the sound effects"
  VERBATIM)
add_custom_target(sounds_content ALL DEPENDS ${CUBEFRONT_SOUNDS_STAMP})
add_dependencies(cubefront sounds_content)

function(cubefront_sounds_link_tests)
  if(TARGET cubefront_tests)
    add_dependencies(cubefront_tests sounds_content)
    target_sources(cubefront_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/sound_synth/sound_recipes.cpp)
    target_include_directories(cubefront_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/sound_synth)
  endif()
endfunction()
cmake_language(DEFER CALL cubefront_sounds_link_tests)

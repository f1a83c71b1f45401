# The sound effects: synthesised by our own tool into WAV files under the build tree.
add_executable(sound_synth
  ${CMAKE_SOURCE_DIR}/tools/sound_synth/main.cpp
  ${CMAKE_SOURCE_DIR}/tools/sound_synth/sound_recipes.cpp)
target_compile_options(sound_synth PRIVATE ${CUBEFRONT_WARNINGS})
target_include_directories(sound_synth PRIVATE ${CMAKE_SOURCE_DIR}/src)

include(${CMAKE_SOURCE_DIR}/tools/content_step.cmake)
cubefront_content_step(NAME sounds TOOL sound_synth COMMENT "Synthesising the sound effects"
  ARGS --out ${CUBEFRONT_GENERATED_DIR}/sounds)

function(cubefront_sounds_link_tests)
  if(TARGET cubefront_tests)
    add_dependencies(cubefront_tests sounds_content)
    target_sources(cubefront_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/sound_synth/sound_recipes.cpp)
    target_include_directories(cubefront_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/sound_synth)
  endif()
endfunction()
cmake_language(DEFER CALL cubefront_sounds_link_tests)

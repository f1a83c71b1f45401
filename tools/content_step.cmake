# A content step: runs one of our tools into a folder of the generated content whenever the tool
# changes, and makes the game (and what else needs it) wait for the result.
#   cubefront_content_step(NAME sounds TOOL sound_synth COMMENT "..." ARGS --out DIR)
function(cubefront_content_step)
  cmake_parse_arguments(STEP "" "NAME;TOOL;COMMENT" "ARGS" ${ARGN})
  set(stamp ${CUBEFRONT_GENERATED_DIR}/${STEP_NAME}/.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${STEP_TOOL} ${STEP_ARGS}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${STEP_TOOL}
    COMMENT "${STEP_COMMENT}"
    VERBATIM)
  add_custom_target(${STEP_NAME}_content ALL DEPENDS ${stamp})
  add_dependencies(cubefront ${STEP_NAME}_content)
endfunction()

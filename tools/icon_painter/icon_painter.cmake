# The application icon: painted by our own tool at the hicolor theme's sizes under the build tree.
add_executable(icon_painter ${CMAKE_SOURCE_DIR}/tools/icon_painter/main.cpp)
target_compile_options(icon_painter PRIVATE ${CUBEFRONT_WARNINGS})
target_link_libraries(icon_painter PRIVATE cubefront_platform)

set(CUBEFRONT_ICONS_STAMP ${CUBEFRONT_GENERATED_DIR}/icons/.stamp)
add_custom_command(
  OUTPUT ${CUBEFRONT_ICONS_STAMP}
  COMMAND icon_painter --out ${CUBEFRONT_GENERATED_DIR}/icons --id ${CUBEFRONT_APP_ID}
  COMMAND ${CMAKE_COMMAND} -E touch ${CUBEFRONT_ICONS_STAMP}
  DEPENDS icon_painter
  COMMENT "Painting the application icon"
  VERBATIM)
add_custom_target(icons_content ALL DEPENDS ${CUBEFRONT_ICONS_STAMP})
add_dependencies(cubefront icons_content)

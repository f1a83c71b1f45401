# The application icon: painted by our own tool at the hicolor theme's sizes under the build tree.
add_executable(icon_painter ${CMAKE_SOURCE_DIR}/tools/icon_painter/main.cpp)
target_compile_options(icon_painter PRIVATE ${CUBEFRONT_WARNINGS})
target_link_libraries(icon_painter PRIVATE cubefront_platform)

include(${CMAKE_SOURCE_DIR}/tools/content_step.cmake)
cubefront_content_step(NAME icons TOOL icon_painter COMMENT "Painting the application icon"
  ARGS --out ${CUBEFRONT_GENERATED_DIR}/icons --id ${CUBEFRONT_APP_ID})

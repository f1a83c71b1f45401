# Checks pictures and palettes for readers with colour-vision deficiencies (not part of the build
# of the game's content; run it by hand on screenshots).
add_executable(colour_vision
  ${CMAKE_SOURCE_DIR}/tools/colour_vision/main.cpp
  ${CMAKE_SOURCE_DIR}/src/board/owner_marks.cpp)
target_compile_options(colour_vision PRIVATE ${CUBEFRONT_WARNINGS})
target_link_libraries(colour_vision PRIVATE cubefront_platform)

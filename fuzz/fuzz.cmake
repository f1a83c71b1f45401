# libFuzzer targets, one per parser of outside input, built only in a fuzzing build
# (scripts/fuzz configures build-fuzz/ with clang and CUBEFRONT_FUZZ=ON).
file(GLOB CUBEFRONT_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
add_custom_target(fuzz_targets)
foreach(src ${CUBEFRONT_FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_compile_options(${name} PRIVATE ${CUBEFRONT_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz)
  target_link_libraries(${name} PRIVATE cubefront_app PkgConfig::SQLITE3)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_targets ${name})
endforeach()

# The soak test: long seeded autoplay runs, labelled "soak" so the default test run leaves it
# out (scripts/test runs ctest -LE soak); scripts/soak runs it in the sanitizer build.
add_executable(cubefront_soak ${CMAKE_SOURCE_DIR}/tests/soak/soak_run.cpp)
target_compile_options(cubefront_soak PRIVATE ${CUBEFRONT_WARNINGS})
target_compile_definitions(cubefront_soak PRIVATE CUBEFRONT_BINARY="$<TARGET_FILE:cubefront>")
target_link_libraries(cubefront_soak PRIVATE nlohmann_json::nlohmann_json GTest::gtest GTest::gtest_main)
add_dependencies(cubefront_soak cubefront)
add_test(NAME soak COMMAND cubefront_soak)
set_tests_properties(soak PROPERTIES LABELS soak TIMEOUT 7200)

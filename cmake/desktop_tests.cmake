# Tests of the game as a desktop application, run by CTest beside the unit tests:
# - the install test installs into a fresh prefix, checks every file and plays the installed game;
# - the full-screen test presses F11 on a bare X display (Xvfb, no window manager);
# - the framed-window test opens the window under a window manager (openbox) on a short screen.
# The test binary is defined after this file is read, so the tests are added at the end.
function(cubefront_desktop_tests)
  add_test(NAME InstallTest.InstallsToAPrefixAndTheInstalledGamePlays
    COMMAND ${CMAKE_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_BINARY_DIR} ${CUBEFRONT_APP_ID}
            ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR})
  set_tests_properties(InstallTest.InstallsToAPrefixAndTheInstalledGamePlays PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen" ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy")
  add_test(NAME DesktopTest.F11FillsABareXDisplayAndGivesTheWindowBack
    COMMAND ${CMAKE_SOURCE_DIR}/tests/desktop/fullscreen_test.sh $<TARGET_FILE:cubefront>)
  add_test(NAME DesktopTest.AFramedWindowLiesWhollyOnAShortScreen
    COMMAND ${CMAKE_SOURCE_DIR}/tests/desktop/framed_window_test.sh $<TARGET_FILE:cubefront>)
  set_tests_properties(DesktopTest.AFramedWindowLiesWhollyOnAShortScreen PROPERTIES SKIP_RETURN_CODE 77)
  # Each starts its own Xvfb on the first free display. A suite run once saw one test's server
  # gone just after its first client got in; one at a time, their servers never start together.
  set_tests_properties(DesktopTest.F11FillsABareXDisplayAndGivesTheWindowBack
                       DesktopTest.AFramedWindowLiesWhollyOnAShortScreen PROPERTIES RESOURCE_LOCK x_display)
endfunction()
cmake_language(DEFER CALL cubefront_desktop_tests)

# `cmake --install BUILD [--prefix DIR]` lays the game out the freedesktop way (GNUInstallDirs):
#   bin/cubefront
#   share/cubefront/content     the designers' values and name lists
#   share/cubefront/generated   compiled map and challenge records, sounds, the window icon
#   share/applications, share/icons/hicolor, share/metainfo
# The binary finds share/cubefront relative to itself, so the tree works under any prefix.
install(TARGETS cubefront RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CUBEFRONT_DATA_DEST ${CMAKE_INSTALL_DATADIR}/cubefront)
# The authored pictures (maps, world maps, challenge and pixel-art pictures) are compiled at build
# time; only their records in the generated folder are read at run time.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CUBEFRONT_DATA_DEST}/content
  PATTERN "maps" EXCLUDE PATTERN "worlds" EXCLUDE PATTERN "challenge" EXCLUDE PATTERN "pixelart" EXCLUDE)
install(DIRECTORY ${CUBEFRONT_GENERATED_DIR}/ DESTINATION ${CUBEFRONT_DATA_DEST}/generated
  PATTERN ".stamp" EXCLUDE PATTERN "icons" EXCLUDE)
install(FILES ${CUBEFRONT_GENERATED_DIR}/icons/hicolor/128x128/apps/${CUBEFRONT_APP_ID}.png
  DESTINATION ${CUBEFRONT_DATA_DEST}/generated/icons/hicolor/128x128/apps)

install(DIRECTORY ${CUBEFRONT_GENERATED_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
  PATTERN ".stamp" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/${CUBEFRONT_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/${CUBEFRONT_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Install rules and the Debian package (CPack), used by scripts/package.
#
# Installed layout: the program and its assets together, as the game finds its assets next to
# itself, with a command on the games path and a menu entry:
#   /usr/lib/escape-room/escape-room      the program
#   /usr/lib/escape-room/assets           -> /usr/share/games/escape-room (a link)
#   /usr/share/games/escape-room/         pictures, sounds, the font, scenes, settings
#   /usr/games/escape-room                -> the program (a link)
#   /usr/share/applications/escape-room.desktop, the icon in /usr/share/icons/hicolor

include(GNUInstallDirs)
set(ESCAPE_INSTALL_PROGRAM_DIR lib/escape-room)
set(ESCAPE_INSTALL_DATA_DIR share/games/escape-room)

install(TARGETS escape-room RUNTIME DESTINATION ${ESCAPE_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${ESCAPE_ASSET_DIR}/ DESTINATION ${ESCAPE_INSTALL_DATA_DIR})
# Relative links, so that the layout works unpacked under any root.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-links)
file(CREATE_LINK ../../${ESCAPE_INSTALL_DATA_DIR} ${CMAKE_BINARY_DIR}/install-links/assets SYMBOLIC)
file(CREATE_LINK ../${ESCAPE_INSTALL_PROGRAM_DIR}/escape-room ${CMAKE_BINARY_DIR}/install-links/escape-room SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/install-links/assets DESTINATION ${ESCAPE_INSTALL_PROGRAM_DIR})
install(FILES ${CMAKE_BINARY_DIR}/install-links/escape-room DESTINATION games)

configure_file(${CMAKE_SOURCE_DIR}/packaging/escape-room.desktop.in ${CMAKE_BINARY_DIR}/escape-room.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/escape-room.desktop DESTINATION share/applications)
install(FILES ${ESCAPE_ICON_SVG} DESTINATION share/icons/hicolor/scalable/apps RENAME escape-room.svg)
set(icon_png ${CMAKE_BINARY_DIR}/escape-room-256.png)
add_custom_command(OUTPUT ${icon_png}
  COMMAND ${ESCAPE_RSVG_CONVERT} --format=png --width=256 --height=256 --keep-aspect-ratio
          --output=${icon_png} ${ESCAPE_ICON_SVG}
  DEPENDS ${ESCAPE_ICON_SVG} VERBATIM)
add_custom_target(desktop_icon ALL DEPENDS ${icon_png})
install(FILES ${icon_png} DESTINATION share/icons/hicolor/256x256/apps RENAME escape-room.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME escape-room)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${ESCAPE_GAME_NAME}: a point-and-click room escape")
set(CPACK_PACKAGE_DESCRIPTION "One room seen through 120 views, ten items to find and use, five dial locks and two endings.")
set(CPACK_PACKAGE_CONTACT "The Locked Study developers <games@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries' packages are computed from the program (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

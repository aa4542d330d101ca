# Install rules and the Debian package (CPack), used by scripts/package.
#
# Installed layout: the program and its assets together, as the game finds its assets next to
# itself, with a command on the games path and a menu entry:
#   /usr/lib/escape-room/escape-room      the program
#   /usr/lib/escape-room/assets           -> /usr/share/games/escape-room (a link)
#   /usr/share/games/escape-room/         pictures, sounds, the font, scenes, settings
#   /usr/games/escape-room                -> the program (a link)
#   /usr/share/applications/escape-room.desktop, the icon in /usr/share/icons/hicolor
#   /usr/share/doc/escape-room/           copyright, changelog.gz
#   /usr/share/man/man6/escape-room.6.gz  the manual page

include(GNUInstallDirs)
# Who makes the game, and the address the package, its changelog, copyright and manual give.
set(ESCAPE_STUDIO "Lamplight Rooms")
set(ESCAPE_MAINTAINER "${ESCAPE_STUDIO} <games@studio.example>"
    CACHE STRING "The package's maintainer, as \"Name <address>\"")
# One line of a name and one address: it is written into the package's control file as it is.
if(NOT ESCAPE_MAINTAINER MATCHES "^[^<>@\n]+ <[^<>@ \n]+@[^<>@ \n]+>$")
  message(FATAL_ERROR "ESCAPE_MAINTAINER is not \"Name <address>\": \"${ESCAPE_MAINTAINER}\"")
endif()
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

# The changelog's latest entry names the package's version and the manual's date.
set(changelog_in ${CMAKE_SOURCE_DIR}/packaging/changelog.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog_in})
file(STRINGS ${changelog_in} changelog_top LIMIT_COUNT 1)
file(STRINGS ${changelog_in} changelog_dates REGEX "^ -- ")
list(GET changelog_dates 0 changelog_date)
if(NOT changelog_top MATCHES "^escape-room \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog.in: its latest entry is not for version ${PROJECT_VERSION}: "
                      "\"${changelog_top}\"")
endif()
if(NOT changelog_date MATCHES "  [A-Z][a-z][a-z], ([0-9]+ [A-Z][a-z][a-z] [0-9]+) ")
  message(FATAL_ERROR "packaging/changelog.in: no date in \"${changelog_date}\"")
endif()
set(ESCAPE_RELEASE_DATE ${CMAKE_MATCH_1})

# Debian's documents, compressed as Debian compresses them (the best ratio, no name or time in the
# file, so that two builds give the same package).
find_program(ESCAPE_GZIP gzip REQUIRED)
set(doc_dir ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${doc_dir}/copyright @ONLY)
configure_file(${changelog_in} ${doc_dir}/changelog @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/escape-room.6.in ${doc_dir}/escape-room.6 @ONLY)
set(gzipped)
foreach(doc changelog escape-room.6)
  add_custom_command(OUTPUT ${doc_dir}/${doc}.gz
    COMMAND ${ESCAPE_GZIP} -9nkf ${doc_dir}/${doc}
    DEPENDS ${doc_dir}/${doc} VERBATIM)
  list(APPEND gzipped ${doc_dir}/${doc}.gz)
endforeach()
add_custom_target(package_docs ALL DEPENDS ${gzipped})
install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz DESTINATION share/doc/escape-room)
install(FILES ${doc_dir}/escape-room.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME escape-room)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "point-and-click room escape game in a locked study")
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION "${ESCAPE_GAME_NAME} is a point-and-click room escape: one room seen through
120 views, ten items to find, inspect and use, five dial locks, two timed
picture sequences and two endings, with save and continue, music and sound.")
set(CPACK_PACKAGE_CONTACT "${ESCAPE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries' packages are computed from the program (dpkg-shlibdeps), but for the font library,
# which the program loads itself once it is running (platform/sdl/font_library.h): its package from
# the version that brought the newest function the game calls (TTF_SetFontSize).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-ttf-2.0-0 (>= 2.0.18)")
set(CPACK_STRIP_FILES ON)
include(CPack)

# Unpacks the .deb that package.deb_builds made into an empty root, as dpkg would install it, and
# plays a script with the installed command, which must find its assets in the installed layout.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/root ${WORK}/prefs)
file(GLOB debs ${DEB_DIR}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "no single package in ${DEB_DIR}: ${debs}")
endif()

execute_process(COMMAND ${DPKG_DEB} -f ${debs} Depends OUTPUT_VARIABLE depends RESULT_VARIABLE rc)
foreach(lib libsdl2-2.0-0 libsdl2-ttf-2.0-0 libvorbisfile3 libstdc++6)
  string(FIND "${depends}" "${lib}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package does not depend on ${lib}: Depends: ${depends}")
  endif()
endforeach()
# The game decodes its pictures and sounds itself: the image and mixer libraries, with the codecs and
# synthesizers they bring along, stay off the player's machine.
foreach(lib libsdl2-image libsdl2-mixer)
  string(FIND "${depends}" "${lib}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the package depends on ${lib}, which the game does not use: Depends: ${depends}")
  endif()
endforeach()

execute_process(COMMAND ${DPKG_DEB} -x ${debs} ${WORK}/root RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the package does not unpack: ${err}")
endif()
foreach(f usr/games/escape-room usr/share/applications/escape-room.desktop
          usr/share/icons/hicolor/256x256/apps/escape-room.png usr/share/games/escape-room/fonts/game.otf
          usr/share/games/escape-room/scenes/title.json)
  if(NOT EXISTS ${WORK}/root/${f})
    message(FATAL_ERROR "the package does not install ${f}")
  endif()
endforeach()
file(STRINGS ${WORK}/root/usr/share/applications/escape-room.desktop entry)
list(FIND entry "Name=${GAME_NAME}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the menu entry is not named ${GAME_NAME}:\n${entry}")
endif()

execute_process(COMMAND ${WORK}/root/usr/games/escape-room --headless --script ${SCRIPT} --prefs ${WORK}/prefs
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "[1-9][0-9]* passed, 0 failed")
  message(FATAL_ERROR "the installed game did not play the script (exit ${rc}):\n${out}${err}")
endif()
message(STATUS "${out}")

# Started as a player would start it, in a window (on SDL's offscreen display here): it runs until
# it is told to stop, then ends cleanly. The display libraries SDL loads for a window keep memory
# to the end, which a sanitizer build's leak check would count against the game.
execute_process(COMMAND timeout --preserve-status -s TERM 3
                        env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
                        ${WORK}/root/usr/games/escape-room --prefs ${WORK}/prefs
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game did not start and stop cleanly in a window (exit ${rc}):\n${out}${err}")
endif()

# A copy of the cooked assets with a damaged picture (the title's, its header overwritten), a damaged
# sound (the title music, a page of its headers overwritten) and the font cut short, played in the
# window from the splash into the room: each damage gives one error line naming its file, the game
# goes on without what it lost and reaches the room, and nothing crashes (under the sanitizers in
# that build, which end the program on a fault).
set(dir ${WORK}/assets)
file(REMOVE_RECURSE ${WORK})
file(COPY ${ASSETS}/ DESTINATION ${dir})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${rc}): ${err}")
  endif()
endfunction()
run(dd if=/dev/zero of=${dir}/pictures/screen_title.jpg bs=1 count=64 conv=notrunc)
run(dd if=/dev/zero of=${dir}/sounds/title.ogg bs=1 seek=100 count=50 conv=notrunc)
# Cut among the last tables, past those the font library reads when it opens a font: it would open
# this one and draw without what was lost.
file(SIZE ${dir}/fonts/game.otf font_size)
math(EXPR cut "${font_size} * 31 / 32")
run(truncate -s ${cut} ${dir}/fonts/game.otf)

execute_process(COMMAND timeout -s KILL 120 env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
                        ${WINDOW} ${dir} ${WORK}/prefs
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game did not reach the room on damaged assets (exit ${rc}):\n${out}${err}")
endif()

string(REGEX MATCHALL "escape-room: [^\n]*" lines "${err}")
foreach(file screen_title.jpg title.ogg game.otf)
  set(about "")
  foreach(line IN LISTS lines)
    string(FIND "${line}" "${file}" at)
    if(NOT at EQUAL -1)
      list(APPEND about "${line}")
    endif()
  endforeach()
  list(LENGTH about count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${count} error lines name ${file}, not 1:\n${err}")
  endif()
endforeach()
list(LENGTH lines count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "${count} error lines, not one for each of the three damaged files:\n${err}")
endif()

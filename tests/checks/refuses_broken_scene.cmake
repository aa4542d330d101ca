# A scene with an unknown operation is refused at start: the message names the file, the object and
# the word, the program exits non-zero and nothing of the game runs.
set(dir ${WORK}/broken-assets)
file(REMOVE_RECURSE ${dir})
file(COPY ${ASSETS}/ DESTINATION ${dir})
file(READ ${dir}/scenes/title.json text)
string(REPLACE "MovesTitle.NewScene" "MovesTitle.NewScen" text "${text}")
file(WRITE ${dir}/scenes/title.json "${text}")
execute_process(COMMAND ${GAME} --headless --script ${FIXTURES}/start_only.script --assets ${dir} --prefs ${WORK}/broken-prefs
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "a broken scene was accepted:\n${out}${err}")
endif()
foreach(word "title.json" "NewGameButton" "NewScen")
  string(FIND "${out}${err}" "${word}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the refusal does not name ${word}:\n${out}${err}")
  endif()
endforeach()
string(FIND "${out}" "1 passed" passed)
if(NOT passed EQUAL -1)
  message(FATAL_ERROR "the game ran although a scene was broken:\n${out}")
endif()

# The same in a window (SDL's offscreen display): the scenes are checked while the display opens,
# and the game ends with the same refusal instead of starting. A game that started anyway would run
# until the timeout stops it.
execute_process(COMMAND timeout -s KILL 60
                        env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
                        ${GAME} --assets ${dir} --prefs ${WORK}/broken-window-prefs
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "the window did not refuse the broken scene with exit 1 (exit ${rc}):\n${out}${err}")
endif()
foreach(word "title.json" "NewGameButton" "NewScen")
  string(FIND "${err}" "${word}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the window's refusal does not name ${word}:\n${err}")
  endif()
endforeach()

# The game's command line refuses an empty value and a repeated option with a usage line and exit 2,
# before anything runs: an empty --prefs or --assets must never fall back to the player's own
# folders, which here are a scratch home that has to stay empty.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home ${WORK}/xdg)
set(script ${FIXTURES}/start_only.script)
set(prefs ${WORK}/prefs)

# arguments (as the shell reads them) | what the error says
set(cases
  "--prefs ''|--prefs needs a value, not an empty one"
  "--assets ''|--assets needs a value, not an empty one"
  "--headless --script ${script} --prefs ''|--prefs needs a value, not an empty one"
  "--headless --script ${script} --prefs ${prefs} --assets ''|--assets needs a value, not an empty one"
  "--headless --script '' --prefs ${prefs}|--script needs a value, not an empty one"
  "--headless --script ${script} --prefs ${prefs} --out ''|--out needs a value, not an empty one"
  "--headless --script ${script} --prefs ${prefs} --prefs ${WORK}/other|--prefs is given twice"
  "--headless --script ${script} --script ${script} --prefs ${prefs}|--script is given twice"
  "--headless --headless --script ${script} --prefs ${prefs}|--headless is given twice"
  "--headless --script ${script} --trace --prefs ${prefs} --trace|--trace is given twice"
  "--headless --script ${script} --prefs|--prefs needs a value"
  "--headless --script ${script} --prefs ${prefs} --speed 2|unknown argument \"--speed\"")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 arguments)
  list(GET parts 1 expected)
  execute_process(COMMAND env HOME=${WORK}/home XDG_DATA_HOME=${WORK}/xdg SDL_VIDEODRIVER=offscreen
                          SDL_AUDIODRIVER=dummy sh -c "exec \"$0\" ${arguments}" ${GAME}
                  TIMEOUT 30 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "${arguments}: exit ${rc}, not 2:\n${out}${err}")
  endif()
  foreach(line "${expected}\n" "usage: escape-room")
    string(FIND "${err}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${arguments}: the error does not say \"${line}\":\n${err}")
    endif()
  endforeach()
  file(GLOB_RECURSE written ${WORK}/home/* ${WORK}/xdg/*)
  if(written OR EXISTS ${prefs})
    message(FATAL_ERROR "${arguments}: the refused run wrote files: ${written}")
  endif()
endforeach()

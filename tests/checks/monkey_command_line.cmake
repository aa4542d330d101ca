# The monkey's command line follows the game's rules: a value that is not a whole number in range, an
# empty value or a repeated option is refused with a usage line and exit 2; a guide is read like a
# script (a regular file within the bound, every line well formed) and one that cannot be read is
# refused, never ignored. A run that hangs is ended by the timeout and fails the check.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND mkfifo ${WORK}/pipe.play RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot make a pipe for the check")
endif()
set(prefs ${WORK}/prefs)
# arguments (as the shell reads them) | what the error says | whether the usage line follows
set(cases
  "--prefs ${prefs} --seed abc|--seed needs a whole number from 0 to 4294967295, not \"abc\"|usage"
  "--prefs ${prefs} --seed 99999999999999999999|--seed needs a whole number from 0 to 4294967295, not \"99999999999999999999\"|usage"
  "--prefs ${prefs} --seed 4294967296|--seed needs a whole number from 0 to 4294967295|usage"
  "--prefs ${prefs} --seed -1|--seed needs a whole number from 0 to 4294967295, not \"-1\"|usage"
  "--prefs ${prefs} --events many|--events needs a whole number from 1 to 1000000000, not \"many\"|usage"
  "--prefs ${prefs} --events 1e9|--events needs a whole number from 1 to 1000000000, not \"1e9\"|usage"
  "--prefs ${prefs} --events 0|--events needs a whole number from 1 to 1000000000, not \"0\"|usage"
  "--prefs ${prefs} --guide-bias 2|--guide-bias needs a number from 0 to 1, not \"2\"|usage"
  "--prefs ${prefs} --require-endings 3|--require-endings needs a whole number from 0 to 2, not \"3\"|usage"
  "--prefs ''|--prefs needs a value, not an empty one|usage"
  "--prefs ${prefs} --seed 1 --seed 2|--seed is given twice|usage"
  "--prefs ${prefs} --events|--events needs a value|usage"
  "--seed 1|--prefs DIR is needed|usage"
  "--prefs ${prefs} --guide-skip Box|--guide-skip needs --guide|usage"
  "--prefs ${prefs} --speed 2|unknown argument \"--speed\"|usage"
  "--prefs ${prefs} --guide ${WORK}/missing.play|missing.play: cannot read the guide: cannot be read|no usage"
  "--prefs ${prefs} --guide ${WORK}/pipe.play|pipe.play: cannot read the guide: not a regular file (a pipe)|no usage"
  "--prefs ${prefs} --guide ${WORK}|cannot read the guide: not a regular file (a folder)|no usage"
  "--prefs ${prefs} --guide ${FIXTURES}/malformed.script|malformed.script:3: unknown command \"jump\"|no usage")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 arguments)
  list(GET parts 1 expected)
  list(GET parts 2 shows)
  set(follows "")
  if(shows STREQUAL "usage")
    set(follows "usage: escape-monkey")
  endif()
  execute_process(COMMAND env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy sh -c "exec \"$0\" ${arguments}" ${MONKEY}
                  TIMEOUT 30 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "${arguments}: exit ${rc}, not 2:\n${out}${err}")
  endif()
  foreach(line "${expected}" "${follows}")
    string(FIND "${err}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${arguments}: the error does not say \"${line}\":\n${err}")
    endif()
  endforeach()
  if(EXISTS ${prefs})
    message(FATAL_ERROR "${arguments}: the refused run made the preference folder")
  endif()
endforeach()

# A script that is not a regular file within the size bound is refused at once with one clear line
# and exit 2: nothing blocks on a pipe, reads a device without end, or takes a folder for an empty
# script. A hung run is ended by the timeout and fails the check.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/folder.play)
execute_process(COMMAND mkfifo ${WORK}/pipe.play RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot make a pipe for the check")
endif()
execute_process(COMMAND truncate -s 16777217 ${WORK}/huge.play RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot make a large file for the check")
endif()
file(WRITE ${WORK}/at_bound.play "start\n")
execute_process(COMMAND truncate -s 16777216 ${WORK}/at_bound.play)

# script | what the line says
set(cases
  "${WORK}/pipe.play|cannot read the script: not a regular file (a pipe)"
  "/dev/zero|cannot read the script: not a regular file (a device)"
  "${WORK}/folder.play|cannot read the script: not a regular file (a folder)"
  "${WORK}/huge.play|cannot read the script: larger than 16777216 bytes"
  "${WORK}/missing.play|cannot read the script: cannot be read"
  # At the bound the script is read: the NUL bytes that fill it are a malformed second line.
  "${WORK}/at_bound.play|at_bound.play:2: unknown command \"\\x00\\x00")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 script)
  list(GET parts 1 expected)
  execute_process(COMMAND ${GAME} --headless --script ${script} --prefs ${WORK}/prefs
                  TIMEOUT 30 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "${script}: exit ${rc}, not 2:\n${out}${err}")
  endif()
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${script}: the error does not say \"${expected}\":\n${err}")
  endif()
  string(LENGTH "${err}" length)
  if(length GREATER 600)
    message(FATAL_ERROR "${script}: the error is ${length} characters long")
  endif()
endforeach()

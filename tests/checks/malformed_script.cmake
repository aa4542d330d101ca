# A malformed play script exits with 2 and names the line.
execute_process(COMMAND ${GAME} --headless --script ${FIXTURES}/malformed.script --prefs ${WORK}/malformed-prefs
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "exit ${rc}, not 2:\n${out}${err}")
endif()
string(FIND "${err}" ":3:" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the line number is missing:\n${err}")
endif()

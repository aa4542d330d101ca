# Runs one play script on an empty preference folder; a script may ask for a second program run on
# the same folder with a "<name>.then" script next to it. Screenshots go to OUT.
file(REMOVE_RECURSE ${PREFS})
execute_process(COMMAND ${GAME} --headless --script ${SCRIPT} --prefs ${PREFS} --out ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "play script failed (exit ${rc})")
endif()
string(REGEX REPLACE "\\.play$" ".then" second ${SCRIPT})
if(EXISTS ${second})
  execute_process(COMMAND ${GAME} --headless --script ${second} --prefs ${PREFS} --out ${OUT} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "second run failed (exit ${rc})")
  endif()
endif()

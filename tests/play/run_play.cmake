# Runs one play script on an empty preference folder; a script may ask for a second program run on
# the same folder with a "<name>.then.play" script next to it.
file(REMOVE_RECURSE ${PREFS})
execute_process(COMMAND ${GAME} --headless --script ${SCRIPT} --prefs ${PREFS} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "play script failed (exit ${rc})")
endif()
string(REGEX REPLACE "\\.play$" ".then" second ${SCRIPT})
if(EXISTS ${second})
  execute_process(COMMAND ${GAME} --headless --script ${second} --prefs ${PREFS} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "second run failed (exit ${rc})")
  endif()
endif()

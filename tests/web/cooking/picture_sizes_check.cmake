# The drawn sizes found in a small scene: direct pictures take their object's size, the largest
# width and height win, pictures listed together share it, unsized and unnamed uses count for nothing.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PYTHON} ${SCRIPT} ${WORK}/sizes.txt ${FIXTURE}/names.txt ${FIXTURE}/scene.json
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "picture_sizes.py failed (exit ${rc}): ${err}")
endif()
file(READ ${WORK}/sizes.txt got)
file(READ ${FIXTURE}/expected.txt want)
if(NOT got STREQUAL want)
  message(FATAL_ERROR "sizes:\n${got}\nexpected:\n${want}")
endif()

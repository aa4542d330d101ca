# Runs the scene generators into OUT and fails when any scene file differs from the committed one.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env ESCAPE_GAME_TABLES=${TABLES} ESCAPE_SCENE_OUT=${OUT}
                        "${SOURCE}/tools/scenegen/generate"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the scene generators failed")
endif()
file(GLOB_RECURSE written RELATIVE "${OUT}" "${OUT}/*.json")
file(GLOB_RECURSE committed RELATIVE "${SOURCE}/assets/scenes" "${SOURCE}/assets/scenes/*.json")
list(SORT written)
list(SORT committed)
if(NOT written STREQUAL committed)
  message(FATAL_ERROR "the generators write ${written}\nbut assets/scenes holds ${committed}")
endif()
foreach(f IN LISTS written)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/${f}" "${SOURCE}/assets/scenes/${f}"
    RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "assets/scenes/${f} differs from what its generator writes: run tools/scenegen/generate")
  endif()
endforeach()

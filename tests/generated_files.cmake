# Shared by the checks that the committed generated files are what their generators write.

# Runs every generator (tools/scenegen/generate) with the game's tables TABLES, writing the scenes to
# OUT/scenes and the play scripts to OUT/plays.
function(run_generators)
  file(REMOVE_RECURSE "${OUT}")
  file(MAKE_DIRECTORY "${OUT}/scenes" "${OUT}/plays")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ESCAPE_GAME_TABLES=${TABLES} ESCAPE_SCENE_OUT=${OUT}/scenes
                          ESCAPE_PLAY_OUT=${OUT}/plays "${SOURCE}/tools/scenegen/generate"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the generators failed")
  endif()
endfunction()

# Fails unless WRITTEN (files below WRITTEN_DIR) and COMMITTED (below COMMITTED_DIR, shown as SHOWN)
# are the same files with the same bytes.
function(compare_generated written_dir written committed_dir committed shown)
  list(SORT written)
  list(SORT committed)
  if(NOT written STREQUAL committed)
    message(FATAL_ERROR "the generators write ${written}\nbut ${shown} holds ${committed}")
  endif()
  foreach(f IN LISTS written)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${written_dir}/${f}" "${committed_dir}/${f}"
      RESULT_VARIABLE differs)
    if(differs)
      message(FATAL_ERROR "${shown}/${f} differs from what its generator writes: run tools/scenegen/generate")
    endif()
  endforeach()
endfunction()

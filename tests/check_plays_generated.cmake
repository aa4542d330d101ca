# Runs the generators into OUT and fails when a generated play script differs from the committed
# one. The committed scripts that count as generated are those whose first line names a generator,
# so that a script left behind by a generator that no longer writes it fails too.
include(${CMAKE_CURRENT_LIST_DIR}/generated_files.cmake)
run_generators()
set(plays "${SOURCE}/tests/play")
file(GLOB written RELATIVE "${OUT}/plays" "${OUT}/plays/*")
file(GLOB scripts RELATIVE "${plays}" "${plays}/*.play" "${plays}/*.then")
set(committed "")
foreach(f IN LISTS scripts)
  file(STRINGS "${plays}/${f}" first LIMIT_COUNT 1)
  if(first MATCHES "^# Written by tests/play/gen_")
    list(APPEND committed "${f}")
  endif()
endforeach()
compare_generated("${OUT}/plays" "${written}" "${plays}" "${committed}" "tests/play")

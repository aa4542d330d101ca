# Runs the generators into OUT and fails when any scene file differs from the committed one.
include(${CMAKE_CURRENT_LIST_DIR}/generated_files.cmake)
run_generators()
file(GLOB_RECURSE written RELATIVE "${OUT}/scenes" "${OUT}/scenes/*.json")
file(GLOB_RECURSE committed RELATIVE "${SOURCE}/assets/scenes" "${SOURCE}/assets/scenes/*.json")
compare_generated("${OUT}/scenes" "${written}" "${SOURCE}/assets/scenes" "${committed}" "assets/scenes")

# Runs cook_countries on one kind of broken input (CASE) and checks that it fails with the message
# that names the fault, and that it leaves no table behind.
# Inputs: TOOL, CASE, ISO_JSON (a good country list), FLAG_DIR (good flags), WORK_DIR.

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(json ${WORK_DIR}/countries.json)
set(flags ${FLAG_DIR})
file(READ ${ISO_JSON} good)

function(copy_flags_except skipped)
  file(GLOB all ${FLAG_DIR}/*.png)
  list(REMOVE_ITEM all ${FLAG_DIR}/${skipped})
  file(MAKE_DIRECTORY ${WORK_DIR}/flags)
  file(COPY ${all} DESTINATION ${WORK_DIR}/flags)
endfunction()

if(CASE STREQUAL "missing_list")
  set(json ${WORK_DIR}/absent.json)
  set(expected "cannot open .*absent\\.json")
elseif(CASE STREQUAL "broken_json")
  file(WRITE ${json} "{\"3166-1\": [ {\"alpha_2\": \"AD\", ")
  set(expected "countries\\.json: not valid JSON")
elseif(CASE STREQUAL "wrong_count")
  string(JSON short REMOVE "${good}" 3166-1 0)
  file(WRITE ${json} "${short}")
  set(expected "expected 249 country codes, found 248")
elseif(CASE STREQUAL "duplicate_code")
  string(JSON twice SET "${good}" 3166-1 1 alpha_2 "\"AW\"")
  file(WRITE ${json} "${twice}")
  set(expected "code AW appears twice")
elseif(CASE STREQUAL "missing_flag")
  file(COPY_FILE ${ISO_JSON} ${json})
  copy_flags_except(de.png)
  set(flags ${WORK_DIR}/flags)
  set(expected "flag pictures missing or broken:\n  DE: no flag picture [^\n]*de\\.png\n*$")
elseif(CASE STREQUAL "broken_flag")
  file(COPY_FILE ${ISO_JSON} ${json})
  copy_flags_except(fr.png)
  file(WRITE ${WORK_DIR}/flags/fr.png "not a picture")
  set(flags ${WORK_DIR}/flags)
  set(expected "FR: [^\n]*fr\\.png is not a PNG picture")
else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()

execute_process(
  COMMAND ${TOOL} ${json} ${flags} ${WORK_DIR}/out/country_table.cpp ${WORK_DIR}/pictures
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)

if(status EQUAL 0)
  message(FATAL_ERROR "cook_countries accepted ${CASE}; it said: ${out}")
endif()
if(NOT err MATCHES "${expected}")
  message(FATAL_ERROR "cook_countries failed on ${CASE} with exit ${status} but not with "
                      "the expected message \"${expected}\"; it said: ${err}")
endif()
if(EXISTS ${WORK_DIR}/out/country_table.cpp)
  message(FATAL_ERROR "cook_countries wrote a table despite ${CASE}")
endif()

# Writes the service worker with the list of the site's files and a version from their contents.
# Expects SITE (the site folder), TEMPLATE and FILES (names inside SITE); FILE_LIST, when given, is a
# file that names more of them, one a line.
if(DEFINED FILE_LIST)
  file(STRINGS "${FILE_LIST}" listed)
  list(APPEND FILES ${listed})
endif()
set(digest "")
foreach(name IN LISTS FILES)
  file(SHA256 "${SITE}/${name}" one)
  string(APPEND digest "${one}")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING "${version}" 0 16 ESCAPE_WEB_VERSION)
set(ESCAPE_WEB_FILES "'./'")
foreach(name IN LISTS FILES)
  string(APPEND ESCAPE_WEB_FILES ", './${name}'")
endforeach()
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)

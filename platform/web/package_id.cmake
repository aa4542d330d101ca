# Gives the packed assets' loader (assets.js) an id made from the packed file's contents instead of
# the packer's random one, so that the same assets always give the same loader, and the same site
# the same name for its offline cache. Expects JS and DATA (the loader and the packed file).
file(SHA256 "${DATA}" digest)
# A name-based UUID keeps the form the packer writes; any fixed namespace will do.
string(UUID id NAMESPACE 6ba7b811-9dad-11d1-80b4-00c04fd430c8 NAME "${digest}" TYPE SHA1)
file(READ "${JS}" loader)
string(REGEX REPLACE "\"package_uuid\": \"[0-9a-f-]+\"" "\"package_uuid\": \"${id}\"" fixed "${loader}")
if(fixed STREQUAL loader)
  message(FATAL_ERROR "${JS}: no package id to replace")
endif()
file(WRITE "${JS}" "${fixed}")

# The browser build (emscripten), configured by scripts/web:
#   ESCAPE_WEB_PREFIX   the SDL2 libraries, freetype, libogg and libvorbis built for the browser
#   ESCAPE_WEB_OUTPUT   where the site (site/) and the node harness (escape-room-node.js) land
#   ESCAPE_COOK_COUNTRIES  the country cooking tool built for this machine (it runs during the build)
#
# The font is cooked as on the desktop (cmake/cook_assets.cmake): cut to the scenes' texts and to
# the program's own, which tools/texts exports with the exporter built for the browser, run by node.
#
# Gives the imported targets the game links against (SDL2::SDL2 and the others, nlohmann_json)
# and the compile options every browser object needs.

foreach(var ESCAPE_WEB_PREFIX ESCAPE_WEB_OUTPUT ESCAPE_COOK_COUNTRIES)
  if(NOT ${var})
    message(FATAL_ERROR "The browser build needs -D${var}=...; scripts/web sets it")
  endif()
endforeach()

# The toolchain's libc++ keeps coroutines under std::experimental; a one-header shim maps them.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/platform/web/include)
# Scenes that fail to load are reported through exceptions: catching must work in the browser too.
# WebAssembly's own exceptions: smaller and faster than emscripten's emulation, which sends every
# call that may throw through JavaScript.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

function(_escape_web_library name file)
  if(NOT EXISTS ${ESCAPE_WEB_PREFIX}/lib/${file})
    message(FATAL_ERROR "${ESCAPE_WEB_PREFIX}/lib/${file} is missing: run scripts/web")
  endif()
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    IMPORTED_LOCATION ${ESCAPE_WEB_PREFIX}/lib/${file}
    INTERFACE_INCLUDE_DIRECTORIES "${ESCAPE_WEB_PREFIX}/include/SDL2;${ESCAPE_WEB_PREFIX}/include")
  set(_escape_deps ${ARGN})
  if(_escape_deps)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${_escape_deps}")
  endif()
endfunction()

# Targets of the same names as the packages' own configurations, so the shared CMake files link
# the same way on both builds.
_escape_web_library(freetype_web libfreetype.a)
# SDL as the page links it: its lean build (no software renderer, no blitters beyond the generic
# one) for a target with the property ESCAPE_PAGE_SDL, the whole one for the others (the node
# harness draws its screenshots with the software renderer).
_escape_web_library(escape_sdl_whole libSDL2.a)
_escape_web_library(escape_sdl_page libSDL2-page.a)
add_library(SDL2::SDL2 INTERFACE IMPORTED GLOBAL)
set_target_properties(SDL2::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES
  "$<IF:$<BOOL:$<TARGET_PROPERTY:ESCAPE_PAGE_SDL>>,escape_sdl_page,escape_sdl_whole>")
_escape_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a SDL2::SDL2 freetype_web)
# The sound decoder, under the name the desktop build's pkg-config lookup gives it.
_escape_web_library(ogg_web libogg.a)
_escape_web_library(vorbis_web libvorbis.a ogg_web)
_escape_web_library(PkgConfig::VORBISFILE libvorbisfile.a vorbis_web)

# nlohmann_json is header-only; only its folder is made visible, not the rest of /usr/include.
find_path(ESCAPE_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(_escape_json_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${_escape_json_include})
file(CREATE_LINK ${ESCAPE_NLOHMANN_DIR}/nlohmann ${_escape_json_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_escape_json_include})

# Programs built for the browser that run during the build (the export of the program's own texts,
# which the font is cut to) run under node with the host's files. Node is called directly: the
# toolchain's emulator line carries an option that newer node refuses.
find_program(ESCAPE_NODE node REQUIRED)

add_executable(cook_countries IMPORTED GLOBAL)
set_target_properties(cook_countries PROPERTIES IMPORTED_LOCATION ${ESCAPE_COOK_COUNTRIES})

# The .deb that package.deb_builds made, as Debian's tools judge it: lintian reports no error and
# no warning; in a hardened build the program has the hardening features hardening-check knows;
# the manual page documents every option of the usage text and only options the program takes;
# and the copyright file gives the notice of the font the package carries.
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/root)
file(GLOB debs ${DEB_DIR}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "no single package in ${DEB_DIR}: ${debs}")
endif()

# A missing tool is a failure, never a pass: these checks are what the package is held to.
function(require_tool var name package)
  find_program(${var} ${name})
  if(NOT ${var})
    message(FATAL_ERROR "${name} is not installed (Debian package ${package}; scripts/deps installs it)")
  endif()
endfunction()

require_tool(LINTIAN lintian lintian)
execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${debs}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR out MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian does not accept the package (exit ${rc}):\n${out}${err}")
endif()
message(STATUS "lintian: no error and no warning\n${out}")

execute_process(COMMAND ${DPKG_DEB} -x ${debs} ${WORK}/root RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the package does not unpack: ${err}")
endif()
set(program ${WORK}/root/usr/lib/escape-room/escape-room)

if(HARDENED)
  require_tool(HARDENING_CHECK hardening-check devscripts)
  # Control-flow protection is left out: Debian's C library starts programs from objects without
  # it, so the linker drops it from every program on this system.
  execute_process(COMMAND ${HARDENING_CHECK} --nocfprotection ${program} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the program lacks hardening (exit ${rc}):\n${out}${err}")
  endif()
  message(STATUS "${out}")
endif()

# The options, as the usage text and the manual page write them.
execute_process(COMMAND ${program} --help RESULT_VARIABLE rc OUTPUT_VARIABLE usage ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "escape-room --help failed (exit ${rc}):\n${usage}${err}")
endif()
string(REGEX MATCHALL "--[a-z]+" usage_options "${usage}")
list(REMOVE_DUPLICATES usage_options)
execute_process(COMMAND gzip -dc ${WORK}/root/usr/share/man/man6/escape-room.6.gz
                RESULT_VARIABLE rc OUTPUT_VARIABLE manual ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the manual page does not unpack: ${err}")
endif()
string(REGEX MATCHALL "[ (|]\\\\-(\\\\-)?[a-z]+" manual_options "${manual}")
list(TRANSFORM manual_options REPLACE "^[ (|]|\\\\" "")
list(REMOVE_DUPLICATES manual_options)
if(NOT usage_options OR NOT manual_options)
  message(FATAL_ERROR "no options found in the usage text (${usage_options}) or the manual (${manual_options})")
endif()
foreach(option ${usage_options})
  if(NOT option IN_LIST manual_options)
    message(FATAL_ERROR "the manual page does not document ${option}, which the usage text lists:\n${usage}")
  endif()
endforeach()
# The program reads the whole command line before it acts on --help, so an option it does not
# take is refused by name.
foreach(option ${manual_options})
  if(option STREQUAL "--help")
    continue()
  endif()
  execute_process(COMMAND ${program} --help ${option} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(err MATCHES "unknown argument")
    message(FATAL_ERROR "the manual page documents ${option}, which the program does not take:\n${err}")
  endif()
endforeach()

# The font's own copyright notice (its name table's first entry), without the sign in front.
file(GLOB fonts ${WORK}/root/usr/share/games/escape-room/fonts/*)
file(READ ${WORK}/root/usr/share/doc/escape-room/copyright copyright)
foreach(font ${fonts})
  execute_process(COMMAND ${PYTHON} -c
      "import sys; from fontTools.ttLib import TTFont; print(TTFont(sys.argv[1])['name'].getDebugName(0))" ${font}
    RESULT_VARIABLE rc OUTPUT_VARIABLE notice ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0 OR notice STREQUAL "" OR notice STREQUAL "None")
    message(FATAL_ERROR "no copyright notice read from ${font} (exit ${rc}): ${err}")
  endif()
  string(REGEX REPLACE "^(© *|\\(c\\) *|Copyright *)" "" holder "${notice}")
  string(REGEX REPLACE "\\.$" "" holder "${holder}")
  string(FIND "${copyright}" "Copyright: ${holder}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the copyright file does not give the font's notice \"${notice}\" (${font})")
  endif()
endforeach()

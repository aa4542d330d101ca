# Cooks the country data at build time: the cook_countries tool turns the iso-codes list into
# ${CMAKE_BINARY_DIR}/generated/country_table.cpp and copies every code's flag from
# iso-flags-png-320x240 to ${ESCAPE_ASSET_DIR}/pictures/flag_<code>.png, then reduces the flags to
# palettes (pngquant, through cook_assets.cmake) and re-encodes them smaller without a change of
# pixel (optipng). They stay at the package's 320 x 240, the size the consent scene draws its flag
# at (FlagImage); the drop-down's rows draw them smaller. Their glossy shading keeps its look at a
# lower palette quality than the game's own art needs.
#
# Gives ESCAPE_COUNTRY_TABLE_SOURCE (the generated source), the target cooked_flags (the table and
# the flag pictures), and escape_add_country_table(<target>), which compiles the table into
# <target> and makes it wait for the cooking. Needs ESCAPE_ASSET_DIR and the cook_countries target.

if(NOT ESCAPE_ASSET_DIR)
  message(FATAL_ERROR "countries.cmake: set ESCAPE_ASSET_DIR before including it")
endif()

set(ESCAPE_ISO_3166_JSON /usr/share/iso-codes/json/iso_3166-1.json
    CACHE FILEPATH "ISO 3166-1 country list (Debian package iso-codes)")
set(ESCAPE_FLAG_PICTURE_DIR /usr/share/iso-flags-png-320x240
    CACHE PATH "Flag pictures named <code>.png (Debian package iso-flags-png-320x240)")

if(NOT EXISTS ${ESCAPE_ISO_3166_JSON})
  message(FATAL_ERROR "Country list ${ESCAPE_ISO_3166_JSON} not found: install the package "
                      "iso-codes or set ESCAPE_ISO_3166_JSON")
endif()
if(NOT IS_DIRECTORY ${ESCAPE_FLAG_PICTURE_DIR})
  message(FATAL_ERROR "Flag folder ${ESCAPE_FLAG_PICTURE_DIR} not found: install the package "
                      "iso-flags-png-320x240 or set ESCAPE_FLAG_PICTURE_DIR")
endif()

find_program(ESCAPE_PNGQUANT pngquant)
if(NOT ESCAPE_PNGQUANT)
  message(FATAL_ERROR "pngquant was not found; it shrinks the flag pictures. "
                      "Install the Debian package 'pngquant' (apt-get install pngquant).")
endif()
find_program(ESCAPE_OPTIPNG optipng)
if(NOT ESCAPE_OPTIPNG)
  message(FATAL_ERROR "optipng was not found; it shrinks the flag pictures. "
                      "Install the Debian package 'optipng' (apt-get install optipng).")
endif()

# The flag pictures' names (platform/services/country_data.cpp names them so).
set(ESCAPE_FLAG_PICTURES flag_*)
set(ESCAPE_COUNTRY_TABLE_SOURCE ${CMAKE_BINARY_DIR}/generated/country_table.cpp)
# Re-globbed at build time, so an added or removed flag re-runs the cooking rather than leaving a
# dependency on a file that is gone.
file(GLOB _escape_flag_sources CONFIGURE_DEPENDS ${ESCAPE_FLAG_PICTURE_DIR}/*.png)

add_custom_command(
  OUTPUT ${ESCAPE_COUNTRY_TABLE_SOURCE}
  COMMAND cook_countries ${ESCAPE_ISO_3166_JSON} ${ESCAPE_FLAG_PICTURE_DIR}
          ${ESCAPE_COUNTRY_TABLE_SOURCE} ${ESCAPE_ASSET_DIR}/pictures
  COMMAND ${CMAKE_COMMAND} -DESCAPE_PNGQUANT=${ESCAPE_PNGQUANT} -DESCAPE_OPTIPNG=${ESCAPE_OPTIPNG} -DQUANTIZE_DIR=${ESCAPE_ASSET_DIR}/pictures
          -DQUANTIZE_GLOB=${ESCAPE_FLAG_PICTURES}.png -DQUANTIZE_QUALITY=40-70 -P ${CMAKE_CURRENT_LIST_DIR}/cook_assets.cmake
  DEPENDS cook_countries ${ESCAPE_ISO_3166_JSON} ${_escape_flag_sources} ${CMAKE_CURRENT_LIST_DIR}/cook_assets.cmake
  COMMENT "Cooking the country table and flag pictures"
  VERBATIM)
add_custom_target(cooked_flags DEPENDS ${ESCAPE_COUNTRY_TABLE_SOURCE})

function(escape_add_country_table target)
  target_sources(${target} PRIVATE ${ESCAPE_COUNTRY_TABLE_SOURCE})
  # The custom command lives in another directory than most users of the table; the target
  # dependency is what makes the generated source exist before they compile it.
  add_dependencies(${target} cooked_flags)
endfunction()

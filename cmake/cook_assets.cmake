# Asset cooking: sound recipes become Ogg Vorbis files with sox, SVG art becomes PNG or JPEG with
# rsvg-convert and netpbm, and the CJK font is cut down to the characters of every text the game
# draws.
#
# Use from a CMakeLists.txt that has set ESCAPE_ASSET_DIR:
#
#   include(cmake/cook_assets.cmake)
#   escape_cook_assets(${CMAKE_SOURCE_DIR}/assets)   # defines the target cooked_assets
#   add_dependencies(<game target> cooked_assets)
#
# Inputs, found again on every configure and on every build (CONFIGURE_DEPENDS):
#   <assets>/sounds/effects/*.sox  ->  ${ESCAPE_ASSET_DIR}/sounds/<name>.ogg  (mono)
#   <assets>/sounds/music/*.sox    ->  ${ESCAPE_ASSET_DIR}/sounds/<name>.ogg  (stereo)
#   <assets>/art/**/*.svg          ->  ${ESCAPE_ASSET_DIR}/pictures/<name>.png or .jpg (opaque), at
#                                      the size the scenes draw it (cmake/picture_sizes.py)
#   <assets>/scenes/**/*.json and
#   ${ESCAPE_PROGRAM_TEXTS}        ->  ${ESCAPE_ASSET_DIR}/fonts/game.otf (see _escape_cook_font)
#
# Every sound is Ogg Vorbis at 44100 Hz, the rate the mixer opens on the desktop, so nothing is
# resampled while playing; Vorbis keeps the download a tenth of 16-bit PCM. Effects are mono: they
# are not placed in space, and half the size. Music is stereo so that its reverb and water noise
# have width.
#
# Every file cooked here is listed in the global property ESCAPE_ASSET_FILES.
#
# The recipe format is described in assets/sounds/README.md. This same file is also the recipe
# runner: the build calls it in script mode (cmake -P) once per recipe, and it runs sox through
# execute_process, which hands sox an argument vector and never involves a shell.

set(ESCAPE_SOUND_RATE 44100)
# Vorbis quality (sox -C): effects are short and plain, music carries reverb and noise.
set(ESCAPE_EFFECT_QUALITY 1)
set(ESCAPE_MUSIC_QUALITY -1)
# JPEG quality of the opaque pictures.
set(ESCAPE_JPEG_QUALITY 65)

# Turns one recipe into one Ogg Vorbis file. Expects RECIPE, OUTPUT, CHANNELS, QUALITY and ESCAPE_SOX.
function(_escape_run_sound_recipe)
  foreach(var RECIPE OUTPUT CHANNELS QUALITY ESCAPE_SOX)
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "cook_assets.cmake in script mode needs -D${var}=...")
    endif()
  endforeach()

  file(READ "${RECIPE}" text)
  string(REPLACE "\r" "" text "${text}")
  # Comments go first, so that they may hold any character; the line breaks stay for line numbers.
  string(REGEX REPLACE "#[^\n]*" "" text "${text}")
  foreach(ch ";" "[" "]" "\\")
    string(FIND "${text}" "${ch}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${RECIPE}: the character '${ch}' is not allowed outside comments")
    endif()
  endforeach()
  string(REPLACE "\n" ";" lines "${text}")

  set(voices 0)
  set(have_master FALSE)
  set(master_words "")
  set(line_no 0)
  foreach(line IN LISTS lines)
    math(EXPR line_no "${line_no} + 1")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" words "${line}")
    foreach(word IN LISTS words)
      if(NOT word MATCHES "^[A-Za-z0-9.:%+/_-]+$")
        message(FATAL_ERROR "${RECIPE}:${line_no}: unexpected character in '${word}'")
      endif()
    endforeach()
    list(POP_FRONT words keyword)
    if(keyword STREQUAL "voice")
      if(words STREQUAL "")
        message(FATAL_ERROR "${RECIPE}:${line_no}: 'voice' needs sox effects after it")
      endif()
      set(voice_${voices} "${words}")
      set(voice_line_${voices} ${line_no})
      math(EXPR voices "${voices} + 1")
    elseif(keyword STREQUAL "master")
      if(have_master)
        message(FATAL_ERROR "${RECIPE}:${line_no}: only one 'master' line is allowed")
      endif()
      set(have_master TRUE)
      set(master_words "${words}")
    else()
      message(FATAL_ERROR "${RECIPE}:${line_no}: expected 'voice' or 'master', found '${keyword}'")
    endif()
  endforeach()
  if(voices EQUAL 0)
    message(FATAL_ERROR "${RECIPE}: no 'voice' line")
  endif()

  get_filename_component(out_dir "${OUTPUT}" DIRECTORY)
  file(MAKE_DIRECTORY "${out_dir}")

  # Voices are kept in 32-bit float so that mixing and the master effects work before the
  # final rounding to 16 bits.
  set(temps "")
  set(mix_inputs "")
  math(EXPR last "${voices} - 1")
  foreach(i RANGE ${last})
    set(temp "${OUTPUT}.voice${i}")
    list(APPEND temps "${temp}")
    list(APPEND mix_inputs -v 1 -t wav "${temp}")
    execute_process(
      COMMAND "${ESCAPE_SOX}" -R -r ${ESCAPE_SOUND_RATE} -c ${CHANNELS} -n
              -t wav -e floating-point -b 32 "${temp}" ${voice_${i}}
      RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
    _escape_check_sox("${RECIPE}:${voice_line_${i}}" "${rc}" "${err}" "${temps}")
  endforeach()

  # Every voice enters the mix at its own level: levels in a recipe are absolute. The mix is
  # rounded to 16 bits, where sox reports clipping, before it is encoded.
  set(part "${OUTPUT}.part")
  if(voices EQUAL 1)
    set(mix_inputs -t wav "${OUTPUT}.voice0")
  else()
    list(PREPEND mix_inputs -m)
  endif()
  execute_process(
    COMMAND "${ESCAPE_SOX}" -R ${mix_inputs} -t wav -e signed-integer -b 16 "${part}" ${master_words}
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  _escape_check_sox("${RECIPE} (mix and master)" "${rc}" "${err}" "${temps};${part}")
  set(encoded "${OUTPUT}.encoded")
  execute_process(
    COMMAND "${ESCAPE_SOX}" -R -t wav "${part}" -t ogg -C ${QUALITY} "${encoded}"
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  _escape_check_sox("${RECIPE} (encoding)" "${rc}" "${err}" "${temps};${part};${encoded}")

  file(REMOVE ${temps} "${part}")
  file(RENAME "${encoded}" "${OUTPUT}")
endfunction()

# Any warning fails the recipe: sox warns about clipping, which must never reach the game.
function(_escape_check_sox where rc err temps)
  if(NOT rc EQUAL 0)
    file(REMOVE ${temps})
    message(FATAL_ERROR "${where}: sox failed (exit ${rc}):\n${err}")
  elseif(err MATCHES "WARN|FAIL")
    file(REMOVE ${temps})
    message(FATAL_ERROR "${where}: sox warned, and a warning fails the recipe:\n${err}")
  endif()
endfunction()

# Reduces PNG files to 256-colour palettes in place (pngquant) at a quality in the range given
# ("70-100"): they look the same at a third of the bytes or less. A file that would grow, or lose
# more than the range allows, stays as it was. Expects ESCAPE_PNGQUANT.
function(_escape_quantize quality)
  execute_process(COMMAND "${ESCAPE_PNGQUANT}" --quality=${quality} --speed 11 --force --ext .png --skip-if-larger ${ARGN}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  # 98: a file would grow, 99: it cannot keep the quality; both leave the file as it was.
  if(NOT rc MATCHES "^(0|98|99)$")
    message(FATAL_ERROR "pngquant failed (exit ${rc}): ${err}")
  endif()
endfunction()

# Draws SVG into the PNG `png`, at the size the further arguments give (--width, --height) or at
# its own. Expects SVG and ESCAPE_RSVG_CONVERT.
function(_escape_rasterize png)
  execute_process(COMMAND "${ESCAPE_RSVG_CONVERT}" --format=png ${ARGN} "--output=${png}" "${SVG}"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    file(REMOVE "${png}")
    message(FATAL_ERROR "${SVG}: rsvg-convert failed (exit ${rc}):\n${err}")
  endif()
endfunction()

# Turns one SVG into one picture at the size the scenes draw it (a line "name width height" of
# SIZES), or at its own size when they never do: a PNG where it has transparent parts, a JPEG where
# it is opaque all over (painted views and screens are a third of the bytes so). The other kind's
# file of the same name is removed, and STAMP is touched. Expects SVG, OUTPUT_DIR, SIZES, STAMP,
# ESCAPE_RSVG_CONVERT, ESCAPE_PNGTOPNM, ESCAPE_PAMSUMM, ESCAPE_PPMHIST, ESCAPE_PNMTOJPEG and
# ESCAPE_PNGQUANT.
function(_escape_run_picture)
  get_filename_component(name "${SVG}" NAME_WLE)
  file(STRINGS "${SIZES}" lines)
  set(size_args "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+) ([0-9]+) ([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL name)
      set(size_args "--width=${CMAKE_MATCH_2}" "--height=${CMAKE_MATCH_3}")
    endif()
  endforeach()
  set(base "${OUTPUT_DIR}/${name}")
  set(part "${base}.part.png")
  _escape_rasterize("${part}" ${size_args})
  execute_process(COMMAND "${ESCAPE_PNGTOPNM}" -alpha "${part}" COMMAND "${ESCAPE_PAMSUMM}" -min -brief
                  RESULT_VARIABLE rc OUTPUT_VARIABLE least ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    file(REMOVE "${part}")
    message(FATAL_ERROR "${SVG}: cannot read back the cooked picture:\n${err}")
  endif()
  # An opaque picture of one colour scales without loss: drawn at the SVG's own size, it costs the
  # game a few bytes to read instead of a screenful (the first picture of all is plain white).
  if(size_args AND least STREQUAL "255")
    execute_process(COMMAND "${ESCAPE_PNGTOPNM}" "${part}" COMMAND "${ESCAPE_PPMHIST}" -noheader
                    RESULT_VARIABLE rc OUTPUT_VARIABLE colours ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT rc EQUAL 0)
      file(REMOVE "${part}")
      message(FATAL_ERROR "${SVG}: cannot count the cooked picture's colours:\n${err}")
    endif()
    if(NOT colours MATCHES "\n")
      _escape_rasterize("${part}")
    endif()
  endif()
  # Written aside and renamed, so that a failed conversion never leaves a picture that looks cooked.
  if(least STREQUAL "255")
    execute_process(COMMAND "${ESCAPE_PNGTOPNM}" "${part}" COMMAND "${ESCAPE_PNMTOJPEG}" --quality=${ESCAPE_JPEG_QUALITY} --optimize
                    OUTPUT_FILE "${base}.part.jpg" RESULT_VARIABLE rc ERROR_VARIABLE err)
    file(REMOVE "${part}")
    if(NOT rc EQUAL 0)
      file(REMOVE "${base}.part.jpg")
      message(FATAL_ERROR "${SVG}: cannot write the JPEG:\n${err}")
    endif()
    file(RENAME "${base}.part.jpg" "${base}.jpg")
    file(REMOVE "${base}.png")
  else()
    _escape_quantize(70-100 "${part}")
    file(RENAME "${part}" "${base}.png")
    file(REMOVE "${base}.jpg")
  endif()
  file(TOUCH "${STAMP}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(DEFINED QUANTIZE_DIR)
    file(GLOB pictures "${QUANTIZE_DIR}/${QUANTIZE_GLOB}")
    if(NOT pictures)
      message(FATAL_ERROR "no pictures ${QUANTIZE_GLOB} in ${QUANTIZE_DIR}")
    endif()
    _escape_quantize(${QUANTIZE_QUALITY} ${pictures})
    # pngquant writes quickly rather than small; optipng finds a third smaller encodings of the
    # same pixels.
    if(DEFINED ESCAPE_OPTIPNG)
      execute_process(COMMAND "${ESCAPE_OPTIPNG}" -quiet -o1 ${pictures} RESULT_VARIABLE rc ERROR_VARIABLE err)
      if(NOT rc EQUAL 0)
        message(FATAL_ERROR "optipng failed (exit ${rc}): ${err}")
      endif()
    endif()
  elseif(DEFINED SVG)
    _escape_run_picture()
  else()
    _escape_run_sound_recipe()
  endif()
  return()
endif()

# Fails with both paths when two inputs would cook to the same file. Names are compared without
# case, because a case-insensitive file system would otherwise let one overwrite the other.
function(_escape_check_unique kind)
  set(seen "")
  foreach(path IN LISTS ARGN)
    get_filename_component(name "${path}" NAME_WLE)
    string(TOLOWER "${name}" key)
    list(FIND seen "${key}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "Two ${kind} files cook to the same name '${name}':\n"
                          "  ${seen_path_${key}}\n  ${path}\nRename one of them.")
    endif()
    list(APPEND seen "${key}")
    set(seen_path_${key} "${path}")
  endforeach()
endfunction()

function(escape_cook_assets assets_dir)
  if(NOT ESCAPE_ASSET_DIR)
    message(FATAL_ERROR "escape_cook_assets: set ESCAPE_ASSET_DIR before calling it")
  endif()
  find_program(ESCAPE_SOX sox)
  if(NOT ESCAPE_SOX)
    message(FATAL_ERROR "sox was not found; it cooks the game's sounds. "
                        "Install the Debian package 'sox' (apt-get install sox).")
  endif()
  find_program(ESCAPE_RSVG_CONVERT rsvg-convert)
  if(NOT ESCAPE_RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert was not found; it cooks the game's pictures. "
                        "Install the Debian package 'librsvg2-bin' (apt-get install librsvg2-bin).")
  endif()
  find_program(ESCAPE_PNGQUANT pngquant)
  if(NOT ESCAPE_PNGQUANT)
    message(FATAL_ERROR "pngquant was not found; it shrinks the game's pictures. "
                        "Install the Debian package 'pngquant' (apt-get install pngquant).")
  endif()
  foreach(tool pngtopnm pamsumm ppmhist pnmtojpeg)
    string(TOUPPER "${tool}" var)
    find_program(ESCAPE_${var} ${tool})
    if(NOT ESCAPE_${var})
      message(FATAL_ERROR "${tool} was not found; it sorts and converts the cooked pictures. "
                          "Install the Debian package 'netpbm' (apt-get install netpbm).")
    endif()
  endforeach()

  set(runner "${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
  set(outputs "")

  file(GLOB effects CONFIGURE_DEPENDS "${assets_dir}/sounds/effects/*.sox")
  file(GLOB music CONFIGURE_DEPENDS "${assets_dir}/sounds/music/*.sox")
  _escape_check_unique("sound recipe" ${effects} ${music})
  foreach(kind effects music)
    if(kind STREQUAL "effects")
      set(channels 1)
      set(quality ${ESCAPE_EFFECT_QUALITY})
    else()
      set(channels 2)
      set(quality ${ESCAPE_MUSIC_QUALITY})
    endif()
    foreach(recipe IN LISTS ${kind})
      get_filename_component(name "${recipe}" NAME_WLE)
      set(sound "${ESCAPE_ASSET_DIR}/sounds/${name}.${ESCAPE_CLIP_FORMAT}")
      add_custom_command(
        OUTPUT "${sound}"
        COMMAND "${CMAKE_COMMAND}" "-DESCAPE_SOX=${ESCAPE_SOX}" "-DRECIPE=${recipe}"
                "-DOUTPUT=${sound}" "-DCHANNELS=${channels}" "-DQUALITY=${quality}" -P "${runner}"
        DEPENDS "${recipe}" "${runner}"
        COMMENT "Cooking sound ${name}.${ESCAPE_CLIP_FORMAT}"
        VERBATIM)
      list(APPEND outputs "${sound}")
    endforeach()
  endforeach()

  _escape_find_python()
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS "${assets_dir}/art/*.svg")
  file(GLOB_RECURSE scenes CONFIGURE_DEPENDS "${assets_dir}/scenes/*.json")
  _escape_check_unique("SVG" ${svgs})
  file(MAKE_DIRECTORY "${ESCAPE_ASSET_DIR}/pictures")
  # The size each picture is drawn at, found in the scenes at build time (cmake/picture_sizes.py).
  set(names "")
  foreach(svg IN LISTS svgs)
    get_filename_component(name "${svg}" NAME_WLE)
    string(APPEND names "${name}\n")
  endforeach()
  set(names_file "${CMAKE_CURRENT_BINARY_DIR}/picture_names.txt")
  set(sizes "${CMAKE_CURRENT_BINARY_DIR}/picture_sizes.txt")
  file(CONFIGURE OUTPUT "${names_file}" CONTENT "${names}")
  add_custom_command(
    OUTPUT "${sizes}"
    COMMAND ${ESCAPE_PYTHON3} "${CMAKE_SOURCE_DIR}/cmake/picture_sizes.py" "${sizes}" "${names_file}" ${scenes}
    DEPENDS "${CMAKE_SOURCE_DIR}/cmake/picture_sizes.py" "${names_file}" ${scenes}
    COMMENT "Finding the size each picture is drawn at"
    VERBATIM)
  # Which kind a picture becomes is known only once it is drawn, so each one's step leaves a stamp.
  set(stamps "${CMAKE_CURRENT_BINARY_DIR}/cooked-pictures")
  file(MAKE_DIRECTORY "${stamps}")
  foreach(svg IN LISTS svgs)
    get_filename_component(name "${svg}" NAME_WLE)
    add_custom_command(
      OUTPUT "${stamps}/${name}"
      COMMAND "${CMAKE_COMMAND}" "-DESCAPE_RSVG_CONVERT=${ESCAPE_RSVG_CONVERT}" "-DESCAPE_PNGTOPNM=${ESCAPE_PNGTOPNM}"
              "-DESCAPE_PAMSUMM=${ESCAPE_PAMSUMM}" "-DESCAPE_PPMHIST=${ESCAPE_PPMHIST}" "-DESCAPE_PNMTOJPEG=${ESCAPE_PNMTOJPEG}" "-DESCAPE_PNGQUANT=${ESCAPE_PNGQUANT}"
              "-DESCAPE_JPEG_QUALITY=${ESCAPE_JPEG_QUALITY}" "-DSVG=${svg}"
              "-DOUTPUT_DIR=${ESCAPE_ASSET_DIR}/pictures" "-DSIZES=${sizes}" "-DSTAMP=${stamps}/${name}" -P "${runner}"
      DEPENDS "${svg}" "${sizes}" "${runner}"
      COMMENT "Cooking picture ${name}"
      VERBATIM)
    list(APPEND outputs "${stamps}/${name}")
  endforeach()

  _escape_cook_font("${assets_dir}" font)
  list(APPEND outputs "${font}")

  set_property(GLOBAL APPEND PROPERTY ESCAPE_ASSET_FILES ${outputs})
  add_custom_target(cooked_assets ALL DEPENDS ${outputs})
endfunction()

# Debian's Python (with python3-fonttools) runs the cooking scripts, whatever python3 comes first
# on PATH.
function(_escape_find_python)
  find_program(ESCAPE_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
  if(NOT ESCAPE_PYTHON3)
    message(FATAL_ERROR "/usr/bin/python3 was not found; it cooks the game's pictures and font. "
                        "Install the Debian packages 'python3' and 'python3-fonttools'.")
  endif()
endfunction()

# The CJK font, cut down at build time to the characters of every text the game can draw: every
# scene's texts, the texts the program draws itself (hint steps, the desktop's stand-in ads, the
# country names of the consent list; exported by tools/texts as ESCAPE_PROGRAM_TEXTS) and the
# settings, so that the download carries only glyphs the game can show. Scenes are found again on
# every build and the program's texts exported again whenever the program changes, so a new text
# brings its characters along. Sets out_var to the cooked font's path.
function(_escape_cook_font assets_dir out_var)
  set(ESCAPE_CJK_FONT /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
      CACHE FILEPATH "The CJK font the game's font is cut from (Debian package fonts-noto-cjk)")
  if(NOT EXISTS ${ESCAPE_CJK_FONT})
    message(FATAL_ERROR "Font ${ESCAPE_CJK_FONT} not found: install the package fonts-noto-cjk "
                        "or set ESCAPE_CJK_FONT")
  endif()
  if(NOT ESCAPE_PROGRAM_TEXTS)
    message(FATAL_ERROR "_escape_cook_font: add tools/texts before the assets (ESCAPE_PROGRAM_TEXTS is not set)")
  endif()
  execute_process(COMMAND ${ESCAPE_PYTHON3} -c "import fontTools.subset" RESULT_VARIABLE rc
                  OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "fontTools was not found for ${ESCAPE_PYTHON3}; it cuts the game's font. "
                        "Install the Debian package 'python3-fonttools'.")
  endif()
  file(GLOB_RECURSE scenes CONFIGURE_DEPENDS "${assets_dir}/scenes/*.json")
  set(texts ${scenes} "${assets_dir}/settings.json" "${ESCAPE_PROGRAM_TEXTS}")
  set(font "${ESCAPE_ASSET_DIR}/fonts/game.otf")
  set(script "${CMAKE_SOURCE_DIR}/cmake/font_subset.py")
  file(MAKE_DIRECTORY "${ESCAPE_ASSET_DIR}/fonts")
  add_custom_command(
    OUTPUT "${font}"
    COMMAND ${ESCAPE_PYTHON3} "${script}" "${ESCAPE_CJK_FONT}" "${font}" ${texts}
    DEPENDS "${script}" "${ESCAPE_CJK_FONT}" ${texts} program_texts
    COMMENT "Cutting the font down to the characters of the game's texts"
    VERBATIM)
  set(${out_var} "${font}" PARENT_SCOPE)
endfunction()

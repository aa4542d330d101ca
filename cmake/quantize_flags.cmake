# Reduces the cooked flag pictures to 256-colour palettes (pngquant), which keeps them looking the
# same at a third of the bytes: they are most of the download. Expects PNGQUANT and DIR.
file(GLOB flags "${DIR}/flag_*.png")
if(NOT flags)
  message(FATAL_ERROR "no flag pictures in ${DIR}")
endif()
execute_process(COMMAND "${PNGQUANT}" --quality=80-100 --speed 11 --force --ext .png --skip-if-larger ${flags}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
# 98: a picture would grow, 99: it cannot keep the quality; both leave the picture as it was.
if(NOT rc MATCHES "^(0|98|99)$")
  message(FATAL_ERROR "pngquant failed (exit ${rc}): ${err}")
endif()

/* The picture decoders and the PNG writer the game uses, from the single-file stb libraries
   (Debian's libstb-dev headers, which carry their implementation), compiled once here. */
#include <stddef.h>
#include <stdlib.h>

/* No allocation of the picture decoder may pass this bound. A picture within the size bound
   (4096 x 4096, at most 16 bits a channel) never needs more; a damaged file (a chunk that claims
   gigabytes, pixel data that unpacks without end) is refused as out of memory instead. */
#define ESCAPE_DECODER_MAX_BYTES ((size_t)256 << 20)
/* Zeroed: a damaged JPEG whose scans leave part of the picture unwritten reads as black there, the
   same every time, instead of as whatever the heap held before. */
static void *escape_decoder_malloc(size_t bytes) { return bytes > ESCAPE_DECODER_MAX_BYTES ? NULL : calloc(1, bytes); }
static void *escape_decoder_realloc(void *p, size_t bytes) {
  return bytes > ESCAPE_DECODER_MAX_BYTES ? NULL : realloc(p, bytes);
}
#define STBI_MALLOC(bytes) escape_decoder_malloc(bytes)
#define STBI_REALLOC(p, bytes) escape_decoder_realloc(p, bytes)
#define STBI_FREE(p) free(p)

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

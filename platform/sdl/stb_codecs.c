/* The picture decoders and the PNG writer the game uses, from the single-file stb libraries
   (Debian's libstb-dev headers, which carry their implementation), compiled once here. */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

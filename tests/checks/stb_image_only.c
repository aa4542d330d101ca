/* The PNG reader for the test tools, built apart from the game's own decoders. */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#pragma once
// The game's picture files in and out of SDL surfaces: a cooked PNG or JPEG read into 32-bit ARGB,
// and a surface written as a PNG (the harness's screenshots).
#include <SDL.h>

#include <filesystem>
#include <string>

namespace engine {

// An SDL_PIXELFORMAT_ARGB8888 surface the caller frees; null with the reason when the file is not
// a picture that can be read.
SDL_Surface* readPictureFile(const std::filesystem::path& file, std::string& why);

// The pixels of an ARGB8888 surface, without their alpha, as the bytes of a PNG file.
bool encodePng(const SDL_Surface& surface, std::string& png, std::string& why);

}  // namespace engine

#pragma once
// The browser's own picture decoder on a worker of the page (picture_worker.js), for the window's
// pictures: the game hands over a file, takes what is finished in a later frame and copies its pixels.
#include <cstdint>
#include <string_view>

namespace engine {

// Hands over a PNG or JPEG file, its pixels to be made `shrink` times smaller a side; false when the
// page has no such decoder.
bool browserPictureStart(int ticket, std::string_view bytes, int shrink);
// The ticket of the next finished picture (0: none) with what it is: its size (0 x 0 when the browser
// could not decode it), whether some pixel is not opaque, whether all are one colour, the first (ARGB).
int browserPictureNext(int& width, int& height, bool& alpha, bool& solid, std::uint32_t& colour);
// The finished picture's ARGB pixels copied to `to` (width * height * 4 bytes), or none when `to` is
// null, and the picture let go.
void browserPictureTake(int ticket, void* to);

}  // namespace engine

#pragma once
// The marker structure of a JPEG file, looked over before the picture decoder sees it. The stb
// decoder of Debian's headers trusts two things it should not: a Huffman table's code counts (more
// than 256 codes overrun its tables) and that a scan's tables were defined (an undefined one is read
// from uninitialised memory). Files that break either, or whose markers do not follow one another
// as they should, are refused here.
#include <string>
#include <string_view>

namespace engine {

// Whether the bytes begin as the decoder takes a JPEG file to: with its start-of-image marker,
// after any number of fill bytes.
bool looksLikeJpeg(std::string_view bytes);

// Why the JPEG file is not sound; empty when it is.
std::string jpegFault(std::string_view bytes);

}  // namespace engine

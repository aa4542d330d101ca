#pragma once
// The page structure of an Ogg file, looked over before any decoder sees it: one logical stream,
// every page whole, in sequence and with its checksum, from the page that begins the stream to the
// one that ends it. A damaged byte anywhere, a cut or a second stream shows here.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Ogg's page checksum (CRC-32, polynomial 0x04C11DB7, not reflected) over `page` with its checksum
// field taken as zero.
std::uint32_t oggPageChecksum(std::string_view page);

// Why the bytes are not one whole Ogg stream; empty when they are.
std::string oggStreamFault(std::string_view bytes);

}  // namespace engine

#pragma once
// An Ogg file as its pages, to change a field of one and write them back with the checksums an
// encoder would have written: a changed header then reaches the decoder instead of stopping at the
// page check. Whatever does not parse as a whole page is kept as it was, after the pages.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/ogg_pages.h"

namespace test_ogg {

struct Pages {
    std::vector<std::string> pages;
    std::string rest;

    explicit Pages(std::string_view ogg) {
        std::size_t at = 0;
        while (ogg.size() - at >= 27 && ogg.substr(at, 4) == "OggS") {
            const std::size_t segments = static_cast<unsigned char>(ogg[at + 26]);
            if (ogg.size() - at < 27 + segments) break;
            std::size_t size = 27 + segments;
            for (std::size_t i = 0; i < segments; ++i) size += static_cast<unsigned char>(ogg[at + 27 + i]);
            if (ogg.size() - at < size) break;
            pages.emplace_back(ogg.substr(at, size));
            at += size;
        }
        rest = ogg.substr(at);
    }
    // Where a page's first packet begins: after its segment table.
    static std::size_t body(const std::string& page) { return 27 + static_cast<unsigned char>(page[26]); }

    std::string joined() const {
        std::string out;
        for (std::string page : pages) {
            const std::uint32_t crc = engine::oggPageChecksum(page);
            for (std::size_t i = 0; i < 4; ++i) page[22 + i] = static_cast<char>(crc >> (8 * i));
            out += page;
        }
        return out + rest;
    }
};

}  // namespace test_ogg

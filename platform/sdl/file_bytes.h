#pragma once
// A whole asset file read into memory for its decoder, refused when it is far larger than any
// picture or sound of the game could be (so a stray huge file costs no memory).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace engine {

inline constexpr std::uintmax_t kMaxAssetFileBytes = std::uintmax_t{64} << 20;

// The file's bytes; false with the reason (which names the file) when they cannot be had.
inline bool readAssetFile(const std::filesystem::path& file, std::string& bytes, std::string& why) {
    const std::string name = file.filename().string();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        why = "cannot read " + name + ": " + ec.message();
        return false;
    }
    if (size > kMaxAssetFileBytes) {
        why = "cannot read " + name + ": " + std::to_string(size >> 20) + " MB is more than an asset may be";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot read " + name;
        return false;
    }
    // In one read: a character at a time was an eighth of the browser's first picture decoding.
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // A file cut meanwhile gives what it still holds, for the decoder to refuse.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

}  // namespace engine

#pragma once
// A test's fixture or cooked asset read whole, to be damaged or fed to a decoder.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace test_files {

inline std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace test_files

// Cooks the engine's country data at build time. It reads the ISO 3166-1 list of the iso-codes
// package, writes it as a C++ table in code order (the ISO English names with one leading space; a
// game hands its own names for some countries over at run time), and copies the flag picture of every code into the cooked pictures as
// flag_<code>.png. Any gap in the data stops the build, so the game never shows a blank country.
//
//   cook_countries ISO_3166_1_JSON FLAG_DIR OUT_SOURCE PICTURE_DIR
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/country_data.h"

namespace fs = std::filesystem;

namespace {

struct CookError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Entry {
    std::string code;
    std::string name;  // with its leading space
};

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string lowerCode(std::string_view code) {
    std::string lower(code);
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool isCode(std::string_view text) {
    return text.size() == 2 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'A' && text[1] <= 'Z';
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CookError("cannot open " + path.string() + ": " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw CookError("cannot read " + path.string());
    return text.str();
}

std::string stringField(const nlohmann::json& item, const char* key, const std::string& where) {
    const auto field = item.find(key);
    if (field == item.end() || !field->is_string()) {
        throw CookError(where + " has no text field " + inQuotes(key));
    }
    return field->get<std::string>();
}

std::vector<Entry> loadCountries(const fs::path& path) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(readFile(path));
    } catch (const nlohmann::json::parse_error& e) {
        throw CookError(path.string() + ": not valid JSON: " + e.what());
    }
    const auto list = doc.find("3166-1");
    if (list == doc.end() || !list->is_array()) {
        throw CookError(path.string() + ": no \"3166-1\" list of countries");
    }

    std::vector<Entry> entries;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& item = (*list)[i];
        const std::string where = path.string() + ": country " + std::to_string(i);
        if (!item.is_object()) throw CookError(where + " is not an object");
        std::string code = stringField(item, "alpha_2", where);
        if (!isCode(code))
            throw CookError(where + ": alpha_2 " + inQuotes(code) + " is not two capital letters");
        std::string name = stringField(item, "name", where + " (" + code + ")");
        if (name.empty() || name.front() == ' ') {
            throw CookError(where + " (" + code + "): name " + inQuotes(name) +
                            " is empty or begins with a space");
        }
        entries.push_back({std::move(code), " " + name});
    }

    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.code < b.code; });
    const auto twice =
        std::adjacent_find(entries.begin(), entries.end(),
                           [](const Entry& a, const Entry& b) { return a.code == b.code; });
    if (twice != entries.end())
        throw CookError(path.string() + ": code " + twice->code + " appears twice");
    if (entries.size() != engine::kCountryCount) {
        throw CookError(path.string() + ": expected " + std::to_string(engine::kCountryCount) +
                        " country codes, found " + std::to_string(entries.size()));
    }
    return entries;
}

bool isPng(const fs::path& path) {
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P',  'N',  'G',
                                                             '\r', '\n', 0x1a, '\n'};
    std::ifstream in(path, std::ios::binary);
    std::array<char, 8> head{};
    if (!in.read(head.data(), head.size())) return false;
    return std::equal(head.begin(), head.end(), kSignature.begin(),
                      [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

// Checks every flag before anything is copied, and names all that are missing at once.
void checkFlags(const std::vector<Entry>& entries, const fs::path& flagDir) {
    std::string problems;
    for (const Entry& entry : entries) {
        const fs::path source = flagDir / (lowerCode(entry.code) + ".png");
        if (!fs::is_regular_file(source)) {
            problems += "\n  " + entry.code + ": no flag picture " + source.string();
        } else if (!isPng(source)) {
            problems += "\n  " + entry.code + ": " + source.string() + " is not a PNG picture";
        }
    }
    if (!problems.empty()) throw CookError("flag pictures missing or broken:" + problems);
}

std::size_t copyFlags(const std::vector<Entry>& entries, const fs::path& flagDir,
                      const fs::path& pictureDir) {
    fs::create_directories(pictureDir);
    for (const Entry& entry : entries) {
        const std::string lower = lowerCode(entry.code);
        fs::copy_file(flagDir / (lower + ".png"), pictureDir / ("flag_" + lower + ".png"),
                      fs::copy_options::overwrite_existing);
    }
    return entries.size();
}

// A C++ string literal of any bytes; octal escapes never swallow the characters after them.
std::string literal(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            out += '\\';
            out += static_cast<char>('0' + (byte >> 6));
            out += static_cast<char>('0' + ((byte >> 3) & 7));
            out += static_cast<char>('0' + (byte & 7));
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Written beside the target and renamed over it, so an interrupted build never leaves half a table.
void writeTable(const std::vector<Entry>& entries, const fs::path& outSource) {
    std::string text =
        "// Cooked at build time by cook_countries from the ISO 3166-1 data of iso-codes; "
        "rewritten by\n"
        "// every build that changes its inputs, so edits here are lost.\n"
        "#include \"platform/services/country_data.h\"\n\n"
        "namespace engine::detail {\n\n"
        "constinit const Country cookedCountries[] = {\n";
    for (const Entry& entry : entries) {
        text += "    {" + literal(entry.code) + ", " + literal(entry.name) + "},\n";
    }
    text += "};\n\n";
    // The declared bound would quietly pad a short table with blank countries; the count written
    // here must match it.
    text += "static_assert(" + std::to_string(entries.size()) +
            " == kCountryCount, \"the cooked table and the country count disagree\");\n\n";
    text += "}  // namespace engine::detail\n";

    if (outSource.has_parent_path()) fs::create_directories(outSource.parent_path());
    const fs::path temporary = outSource.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            throw CookError("cannot create " + temporary.string() + ": " + std::strerror(errno));
        out << text;
        out.close();
        if (!out) throw CookError("cannot write " + temporary.string());
    }
    fs::rename(temporary, outSource);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: cook_countries ISO_3166_1_JSON FLAG_DIR OUT_SOURCE PICTURE_DIR\n";
        return 2;
    }
    const fs::path isoJson = argv[1];
    const fs::path flagDir = argv[2];
    const fs::path outSource = argv[3];
    const fs::path pictureDir = argv[4];
    try {
        const std::vector<Entry> entries = loadCountries(isoJson);
        checkFlags(entries, flagDir);
        const std::size_t copied = copyFlags(entries, flagDir, pictureDir);
        // The table goes last: it is the build's sign that the flags are in place too.
        writeTable(entries, outSource);

        std::cout << "cook_countries: " << entries.size() << " countries, " << copied << " flags copied\n";
    } catch (const std::exception& e) {
        std::cerr << "cook_countries: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

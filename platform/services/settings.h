#pragma once
// The game's fixed settings (outbound addresses, ad identifiers), read from assets/settings.json.
#include <filesystem>
#include <map>
#include <string>

namespace engine {

class Settings {
public:
    Settings() = default;
    // Throws std::runtime_error naming the file and the key at fault.
    static Settings load(const std::filesystem::path& file);
    // The value of `key`; a missing key is a fault of the build and throws.
    const std::string& get(const std::string& key) const;
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    const std::map<std::string, std::string>& values() const { return values_; }
    void set(const std::string& key, std::string value) { values_[key] = std::move(value); }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace engine

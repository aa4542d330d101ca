#pragma once
// Scene files: JSON documents that list objects with their components and field values. Every type,
// field, operation and reference is resolved when the scene is built; a scene that does not resolve
// is refused whole with the file, the object and the word at fault.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/scene_object.h"

namespace engine {

class Registry;
class World;

struct SceneError : std::runtime_error {
    std::string file, object, word;
    SceneError(std::string file, std::string object, std::string word, const std::string& message);
};

class SceneLoader {
public:
    SceneLoader(Registry& registry, std::filesystem::path sceneDir);
    ~SceneLoader();

    // Names that must exist among the cooked assets; without a check every name is accepted.
    void setPictureCheck(std::function<bool(const std::string&)> check) { pictureCheck_ = std::move(check); }
    void setClipCheck(std::function<bool(const std::string&)> check) { clipCheck_ = std::move(check); }

    // The scene's objects, built and resolved but not yet alive in the world. Throws SceneError.
    std::vector<std::unique_ptr<SceneObject>> build(World& world, const std::string& scene);
    // The scene's objects for its load: those built ahead (buildAhead), else built now.
    std::vector<std::unique_ptr<SceneObject>> load(World& world, const std::string& scene);
    // The work of a load done ahead of it, a step a call for a frame with time to spare: the
    // scene's files read and parsed one a call (true while a step was taken); false once they all
    // are, or a file is at fault, which the scene's build then tells as it would have.
    bool parseAhead(const std::string& scene);
    // Then the scene built, a slice of its objects a call, and kept for its next load: true while
    // more is left to build. Throws SceneError. A scene the load builds meanwhile is built anew.
    bool buildAhead(World& world, const std::string& scene);
    // The objects built ahead and not yet loaded, by scene.
    const std::map<std::string, std::vector<std::unique_ptr<SceneObject>>>& builtAhead() const { return built_; }
    // The scenes of the folder (every *.json directly in it), for checking them all at start.
    std::vector<std::string> sceneNames() const;
    const std::filesystem::path& folder() const { return dir_; }

private:
    struct Document {
        std::string file;
        nlohmann::json json;
    };
    const std::vector<Document>& documents(const std::string& scene);
    // What one scene has read so far: the files that include the current one, and the totals.
    struct IncludeWalk {
        std::vector<std::filesystem::path> chain;
        std::size_t files = 0;
        std::size_t bytes = 0;
    };
    // Reads the file that `from` names as `word`, within the scene's bounds.
    static std::string readText(const std::filesystem::path& path, const std::string& from, const std::string& word,
                                IncludeWalk& walk);
    void readDocument(const std::filesystem::path& path, const std::string& text, std::vector<Document>& out,
                      IncludeWalk& walk);

    // A file parsed ahead, kept with its text: the load uses it while the file reads the same.
    struct Parsed {
        std::string text;
        nlohmann::json json;
    };
    struct AheadWalk {
        std::vector<std::filesystem::path> files;  // the scene's files met so far, in the order met
        std::size_t next = 0;                       // the next one to parse
    };

    struct Building;

    Registry& registry_;
    std::filesystem::path dir_;
    std::function<bool(const std::string&)> pictureCheck_, clipCheck_;
    std::map<std::string, std::vector<Document>> cache_;
    std::map<std::string, std::size_t> objectCounts_;
    std::map<std::string, AheadWalk> aheadWalks_;
    std::map<std::filesystem::path, Parsed> parsed_;  // by the file's identity
    std::map<std::string, std::vector<std::unique_ptr<SceneObject>>> built_;
    std::unique_ptr<Building> building_;  // the build ahead under way
};

}  // namespace engine

#pragma once
// A scene as its files describe it: the objects with their own places, sizes, activity and
// components, with includes read and `parent` applied the way the game's loader does.
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace roomcheck {

struct SceneNode {
    std::string name;
    std::string file;
    int parent = -1;
    std::vector<int> children;
    float x = 0, y = 0, w = 0, h = 0;
    bool active = true;
    std::vector<nlohmann::json> components;

    const nlohmann::json* component(const std::string& type) const;
};

struct SceneFiles {
    std::vector<SceneNode> nodes;
    std::vector<int> roots;
    std::map<std::string, int> byName;

    int find(const std::string& name) const;
    // The node's place on the canvas with every panel where the scene file puts it.
    float canvasX(int node) const;
    float canvasY(int node) const;
    bool isUnder(int node, int ancestor) const;
    // Hierarchy order: the order of drawing (later on top).
    std::vector<int> drawOrder() const;
};

// A button's bound operation as "Type.Operation", whether written as text or with its target.
std::string bindingOf(const nlohmann::json& button);

struct SceneFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws SceneFileError naming the file, the object and the word at fault.
SceneFiles readSceneFiles(const std::filesystem::path& root);

}  // namespace roomcheck

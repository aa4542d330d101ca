/*
 * Turns a scene file and its includes into one flat array of nodes that refer to each other by
 * index, then answers questions on place, nesting and drawing order from it. Reading takes two
 * passes: readFile goes through the files depth first while add stores each object with its nested
 * children, then applyParents moves top-level objects under the parents they name. The second pass
 * needs the name index complete. Bad content ends the read with a SceneFileError.
 */
#include "tools/roomcheck/scene_files.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "platform/core/json_error.h"
#include "platform/core/quote.h"
#include "platform/core/regular_file.h"

namespace roomcheck {
namespace {

using nlohmann::json;
using engine::quote;

// The game's loader reads no more of one scene.
constexpr std::size_t kMaxFileBytes = 32u * 1024 * 1024;

[[noreturn]] void fail(const std::string& file, const std::string& object, const std::string& what) {
    std::string s = engine::printablePath(file);
    if (!object.empty()) s += ": object " + quote(object);
    throw SceneFileError(s + ": " + what);
}

// A place or size number, refused past a float's range as the game's loader refuses it.
float number(const json& j) {
    const double d = j.get<double>();
    // 1e39 fits a double but not a float, whose largest is about 3.4e38, so the test comes before
    // the cast. The negated form refuses a NaN too.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) throw std::out_of_range("number out of range: " + j.dump());
    return static_cast<float>(d);
}

// The working state of one read. Ids are indexes into scene.nodes; reparent keeps a child's id
// with its parent's name, since that parent may stand in a file not read yet.
struct Reader {
    SceneFiles scene;
    std::vector<std::pair<int, std::string>> reparent;

    int add(const json& j, const std::string& file, int parent) {
        if (!j.is_object()) fail(file, "", "an object must be a JSON object");
        auto name = j.find("name");
        if (name == j.end() || !name->is_string() || name->get<std::string>().empty())
            fail(file, "", "every object needs a name (\"name\")");
        SceneNode n;
        n.name = name->get<std::string>();
        n.file = file;
        n.parent = parent;
        // The index holds one id per name over all files together, so including a file with
        // objects twice ends here as well.
        if (scene.byName.count(n.name)) fail(file, n.name, "two objects share the name (" + quote(n.name) + ")");
        // json::exception covers wrong types and missing elements, std::out_of_range comes from
        // number(). A SceneFileError from fail is neither, so it passes both handlers unchanged.
        try {
            if (auto p = j.find("pos"); p != j.end()) {
                n.x = number((*p).at(0));
                n.y = number((*p).at(1));
            }
            if (auto s = j.find("size"); s != j.end()) {
                n.w = number((*s).at(0));
                n.h = number((*s).at(1));
            }
            if (auto a = j.find("active"); a != j.end()) n.active = a->get<bool>();
            if (auto c = j.find("components"); c != j.end())
                for (const json& cj : *c) {
                    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                        fail(file, n.name, "every component needs a \"type\"");
                    n.components.push_back(cj);
                }
        } catch (const json::exception& e) {
            fail(file, n.name, "bad value: " + engine::jsonReason(e));
        } catch (const std::out_of_range& e) {
            fail(file, n.name, std::string("bad value: ") + e.what());
        }
        int id = static_cast<int>(scene.nodes.size());
        scene.byName[n.name] = id;
        scene.nodes.push_back(std::move(n));
        // Looked up by index, since the push_back above may have moved the nodes in memory.
        if (parent >= 0) scene.nodes[static_cast<std::size_t>(parent)].children.push_back(id);
        if (auto c = j.find("children"); c != j.end()) {
            if (!c->is_array()) fail(file, scene.nodes[static_cast<std::size_t>(id)].name, "children is a list");
            for (const json& child : *c) add(child, file, id);
        }
        return id;
    }

    void readFile(const std::filesystem::path& path, int depth) {
        std::string file = path.string();
        // The root has depth 0, so eight levels of includes may follow it. This also ends a circle
        // of files without objects, which the check for equal names cannot catch.
        if (depth > 8) fail(file, "", "includes nest too deep (\"include\")");
        std::string text;
        if (std::optional<engine::FileProblem> problem = engine::readRegularFile(path, kMaxFileBytes, text))
            fail(file, "", "cannot read the scene file: " + problem->describe(kMaxFileBytes));
        json j;
        try {
            j = json::parse(text);
        } catch (const json::exception& e) {
            fail(file, engine::objectWhereParseStops(text), "not valid JSON: " + engine::jsonReason(e));
        }
        if (!j.is_object()) fail(file, "", "a scene file is a JSON object");
        // A file's own objects come before those of its includes, which fixes the order of the
        // roots and so of drawing.
        if (auto objects = j.find("objects"); objects != j.end()) {
            if (!objects->is_array()) fail(file, "", "objects is a list (\"objects\")");
            for (const json& oj : *objects) {
                int id = add(oj, file, -1);
                if (auto p = oj.find("parent"); p != oj.end()) {
                    if (!p->is_string()) fail(file, scene.nodes[static_cast<std::size_t>(id)].name, "parent is an object name");
                    reparent.emplace_back(id, p->get<std::string>());
                }
                scene.roots.push_back(id);
            }
        }
        if (auto inc = j.find("include"); inc != j.end()) {
            if (!inc->is_array()) fail(file, "", "include is a list of files (\"include\")");
            for (const json& name : *inc) {
                if (!name.is_string()) fail(file, "", "include is a list of files (\"include\")");
                std::filesystem::path rel = name.get<std::string>();
                // The test looks at the text, so ".." is refused wherever it stands in the name.
                if (rel.is_absolute() || rel.string().find("..") != std::string::npos)
                    fail(file, "", "an included file must lie inside the scene folder (" + quote(rel.string()) + ")");
                readFile(path.parent_path() / rel, depth + 1);
            }
        }
    }

    void applyParents() {
        for (auto& [id, parentName] : reparent) {
            SceneNode& n = scene.nodes[static_cast<std::size_t>(id)];
            auto it = scene.byName.find(parentName);
            if (it == scene.byName.end()) fail(n.file, n.name, "no object named " + quote(parentName) + " to be placed under");
            // Climbs from the new parent; meeting id would close a loop, and the upward walks and
            // drawOrder would never end. Earlier links count: once A is under B, B under A is
            // refused, because the climb from A reaches B.
            for (int a = it->second; a >= 0; a = scene.nodes[static_cast<std::size_t>(a)].parent)
                if (a == id) fail(n.file, n.name, "an object cannot be placed under itself (" + quote(parentName) + ")");
            std::erase(scene.roots, id);
            n.parent = it->second;
            scene.nodes[static_cast<std::size_t>(it->second)].children.push_back(id);
        }
    }
};

}  // namespace

// The first match wins; nullptr means none. The pointer looks into this node's own list and holds
// only while that list is unchanged.
const nlohmann::json* SceneNode::component(const std::string& type) const {
    for (const nlohmann::json& c : components)
        if (c["type"] == type) return &c;
    return nullptr;
}

std::string bindingOf(const nlohmann::json& button) {
    auto it = button.find("onTap");
    if (it == button.end()) return "";
    if (it->is_string()) return it->get<std::string>();
    if (it->is_object() && it->contains("op") && (*it)["op"].is_string()) return (*it)["op"].get<std::string>();
    return "";
}

int SceneFiles::find(const std::string& name) const {
    auto it = byName.find(name);
    return it == byName.end() ? -1 : it->second;
}

// Each x is relative to the parent: 30 inside a root panel at 1080 gives 1110. A node of -1,
// find's answer for an unknown name, gives 0.
float SceneFiles::canvasX(int node) const {
    float x = 0;
    for (int a = node; a >= 0; a = nodes[static_cast<std::size_t>(a)].parent) x += nodes[static_cast<std::size_t>(a)].x;
    return x;
}

float SceneFiles::canvasY(int node) const {
    float y = 0;
    for (int a = node; a >= 0; a = nodes[static_cast<std::size_t>(a)].parent) y += nodes[static_cast<std::size_t>(a)].y;
    return y;
}

// The climb starts at the node itself, so a node counts as under itself.
bool SceneFiles::isUnder(int node, int ancestor) const {
    for (int a = node; a >= 0; a = nodes[static_cast<std::size_t>(a)].parent)
        if (a == ancestor) return true;
    return false;
}

// A parent comes before its children, and a child's whole subtree before the next child. Inactive
// nodes are listed too.
std::vector<int> SceneFiles::drawOrder() const {
    std::vector<int> order;
    std::function<void(int)> walk = [&](int n) {
        order.push_back(n);
        for (int c : nodes[static_cast<std::size_t>(n)].children) walk(c);
    };
    for (int r : roots) walk(r);
    return order;
}

SceneFiles readSceneFiles(const std::filesystem::path& root) {
    Reader r;
    r.readFile(root, 0);
    r.applyParents();
    return std::move(r.scene);
}

}  // namespace roomcheck

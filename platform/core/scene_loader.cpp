#include "platform/core/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace engine {
namespace {

bool validSceneName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

std::string describe(const std::string& file, const std::string& object, const std::string& word,
                     const std::string& message) {
    std::string s = file;
    if (!object.empty()) s += ": object \"" + object + "\"";
    s += ": " + message;
    if (!word.empty() && message.find('"' + word + '"') == std::string::npos) s += " (\"" + word + "\")";
    return s;
}

// One object being built, with where it came from.
struct Pending {
    SceneObject* object;
    const std::string* file;
    const nlohmann::json* json;
};

class Builder : public FieldContext {
public:
    Builder(Registry& registry, World& world, const std::function<bool(const std::string&)>& pictureCheck,
            const std::function<bool(const std::string&)>& clipCheck)
        : registry_(registry), world_(world), pictureCheck_(pictureCheck), clipCheck_(clipCheck) {}

    std::vector<std::unique_ptr<SceneObject>> roots;
    std::map<std::string, SceneObject*> byName;
    std::vector<Pending> pending;
    std::vector<std::pair<Pending, std::string>> reparent;  // objects placed under one from another file

    std::unique_ptr<SceneObject> makeObject(const nlohmann::json& j, const std::string& file, const std::string& scene,
                                            bool topLevel) {
        if (!j.is_object()) throw SceneError(file, "", "", "an object must be a JSON object");
        auto nameIt = j.find("name");
        if (nameIt == j.end() || !nameIt->is_string() || nameIt->get<std::string>().empty())
            throw SceneError(file, "", "name", "every object needs a name");
        std::string name = nameIt->get<std::string>();
        if (byName.count(name)) throw SceneError(file, name, name, "two objects share the name \"" + name + "\"");
        auto object = std::make_unique<SceneObject>(world_, name);
        object->setSceneName(scene);
        byName[name] = object.get();
        for (auto& [key, value] : j.items()) {
            try {
                if (key == "name") {
                } else if (key == "active") {
                    bool b;
                    detail::loadValue(b, value);
                    object->setActive(b);
                } else if (key == "pos") {
                    if (!value.is_array() || value.size() < 2 || value.size() > 3)
                        throw FieldError(key, "pos is [x, y] or [x, y, z]");
                    Vec3 p;
                    detail::loadValue(p.x, value[0]);
                    detail::loadValue(p.y, value[1]);
                    if (value.size() == 3) detail::loadValue(p.z, value[2]);
                    object->setLocalPosition(p);
                } else if (key == "size") {
                    if (!value.is_array() || value.size() != 2) throw FieldError(key, "size is [width, height]");
                    Vec2 s;
                    detail::loadValue(s.x, value[0]);
                    detail::loadValue(s.y, value[1]);
                    object->setSize(s);
                } else if (key == "rotation") {
                    float r;
                    detail::loadValue(r, value);
                    object->setRotationZ(r);
                } else if (key == "clip") {
                    bool b;
                    detail::loadValue(b, value);
                    object->setClipsChildren(b);
                } else if (key == "parent") {
                    if (!topLevel) throw FieldError(key, "only objects at the top of a file can name a parent");
                } else if (key == "components") {
                    if (!value.is_array()) throw FieldError(key, "components is a list");
                } else if (key == "children") {
                    if (!value.is_array()) throw FieldError(key, "children is a list");
                } else {
                    throw FieldError(key, "unknown key \"" + key + "\" of an object");
                }
            } catch (const FieldError& e) {
                throw SceneError(file, name, e.word, e.what());
            }
        }
        if (auto c = j.find("components"); c != j.end()) {
            for (auto& cj : *c) {
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                    throw SceneError(file, name, "type", "every component needs a \"type\"");
                std::string typeName = cj["type"].get<std::string>();
                const TypeInfo* type = registry_.find(typeName);
                if (!type) throw SceneError(file, name, typeName, "unknown component type \"" + typeName + "\"");
                object->addComponent(type->factory(), *type);
            }
        }
        pending.push_back(Pending{object.get(), &file, &j});
        if (auto c = j.find("children"); c != j.end())
            for (auto& child : *c) object->addChild(makeObject(child, file, scene, false));
        return object;
    }

    void loadFields(const Pending& p) {
        current_ = p.object;
        auto c = p.json->find("components");
        if (c == p.json->end()) return;
        for (std::size_t i = 0; i < c->size(); ++i) {
            const nlohmann::json& cj = (*c)[i];
            Component& component = *p.object->components()[i];
            const TypeInfo& type = component.type();
            for (auto& [key, value] : cj.items()) {
                if (key == "type") continue;
                const FieldInfo* field = type.field(key);
                if (!field)
                    throw SceneError(*p.file, p.object->name(), key,
                                     "unknown field \"" + key + "\" of " + type.name);
                try {
                    field->load(component, value, *this);
                } catch (const FieldError& e) {
                    throw SceneError(*p.file, p.object->name(), e.word,
                                     type.name + "." + key + ": " + e.what());
                } catch (const nlohmann::json::exception& e) {
                    throw SceneError(*p.file, p.object->name(), key, type.name + "." + key + ": " + e.what());
                }
            }
        }
    }

    SceneObject& object(const std::string& name) override {
        auto it = byName.find(name);
        if (it == byName.end()) throw FieldError(name, "no object named \"" + name + "\" in this scene");
        return *it->second;
    }
    Component& component(const std::string& objectName, const TypeInfo& type) override {
        SceneObject& o = object(objectName);
        Component* c = o.component(type);
        if (!c) throw FieldError(objectName, "object \"" + objectName + "\" has no " + type.name);
        return *c;
    }
    void checkPicture(const std::string& name) override {
        if (pictureCheck_ && !pictureCheck_(name)) throw FieldError(name, "no picture named \"" + name + "\"");
    }
    void checkClip(const std::string& name) override {
        if (clipCheck_ && !clipCheck_(name)) throw FieldError(name, "no sound clip named \"" + name + "\"");
    }
    SceneObject& self() override { return *current_; }
    Component* findInScene(const TypeInfo& type) override {
        for (auto& p : pending)
            if (Component* c = p.object->component(type)) return c;
        return nullptr;
    }
    const TypeInfo* typeByName(const std::string& name) override { return registry_.find(name); }
    const TypeInfo* typeOf(std::type_index type) override { return registry_.find(type); }

private:
    Registry& registry_;
    World& world_;
    const std::function<bool(const std::string&)>& pictureCheck_;
    const std::function<bool(const std::string&)>& clipCheck_;
    SceneObject* current_ = nullptr;
};

}  // namespace

SceneError::SceneError(std::string f, std::string o, std::string w, const std::string& message)
    : std::runtime_error(describe(f, o, w, message)), file(std::move(f)), object(std::move(o)), word(std::move(w)) {}

SceneLoader::SceneLoader(Registry& registry, std::filesystem::path sceneDir)
    : registry_(registry), dir_(std::move(sceneDir)) {}

void SceneLoader::readDocument(const std::filesystem::path& path, std::vector<Document>& out, int depth) {
    std::string file = path.string();
    if (depth > 8) throw SceneError(file, "", "include", "includes nest too deep");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SceneError(file, "", "", "cannot read the scene file");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw SceneError(file, "", "", std::string("not valid JSON: ") + e.what());
    }
    if (!j.is_object()) throw SceneError(file, "", "", "a scene file is a JSON object");
    for (auto& [key, value] : j.items())
        if (key != "include" && key != "objects" && key != "comment")
            throw SceneError(file, "", key, "unknown key \"" + key + "\" of a scene file");
    out.push_back(Document{file, j});
    if (auto inc = j.find("include"); inc != j.end()) {
        if (!inc->is_array()) throw SceneError(file, "", "include", "include is a list of files");
        for (auto& name : *inc) {
            if (!name.is_string()) throw SceneError(file, "", "include", "include is a list of files");
            std::filesystem::path rel = name.get<std::string>();
            // Fragments stay inside the scene folder.
            if (rel.is_absolute() || rel.string().find("..") != std::string::npos)
                throw SceneError(file, "", rel.string(), "an included file must lie inside the scene folder");
            readDocument(path.parent_path() / rel, out, depth + 1);
        }
    }
}

const std::vector<SceneLoader::Document>& SceneLoader::documents(const std::string& scene) {
    auto it = cache_.find(scene);
    if (it != cache_.end()) return it->second;
    if (!validSceneName(scene)) throw SceneError(scene, "", scene, "not a scene name");
    std::vector<Document> docs;
    readDocument(dir_ / (scene + ".json"), docs, 0);
    return cache_.emplace(scene, std::move(docs)).first->second;
}

std::vector<std::unique_ptr<SceneObject>> SceneLoader::build(World& world, const std::string& scene) {
    const std::vector<Document>& docs = documents(scene);
    Builder b(registry_, world, pictureCheck_, clipCheck_);
    for (const Document& d : docs) {
        auto objects = d.json.find("objects");
        if (objects == d.json.end()) continue;
        if (!objects->is_array()) throw SceneError(d.file, "", "objects", "objects is a list");
        for (auto& oj : *objects) {
            auto object = b.makeObject(oj, d.file, scene, true);
            if (auto parent = oj.find("parent"); parent != oj.end()) {
                if (!parent->is_string()) throw SceneError(d.file, object->name(), "parent", "parent is an object name");
                b.reparent.push_back({Pending{object.get(), &d.file, &oj}, parent->get<std::string>()});
            }
            b.roots.push_back(std::move(object));
        }
    }
    for (auto& [p, parentName] : b.reparent) {
        auto it = b.byName.find(parentName);
        if (it == b.byName.end())
            throw SceneError(*p.file, p.object->name(), parentName, "no object named \"" + parentName + "\" to be placed under");
        for (SceneObject* a = it->second; a; a = a->parent())
            if (a == p.object) throw SceneError(*p.file, p.object->name(), parentName, "an object cannot be placed under itself");
        auto rootIt = std::find_if(b.roots.begin(), b.roots.end(), [&](auto& r) { return r.get() == p.object; });
        std::unique_ptr<SceneObject> moved = std::move(*rootIt);
        b.roots.erase(rootIt);
        it->second->addChild(std::move(moved));
    }
    for (const Pending& p : b.pending) b.loadFields(p);
    return std::move(b.roots);
}

std::vector<std::string> SceneLoader::sceneNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(dir_, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine

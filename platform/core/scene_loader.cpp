#include "platform/core/scene_loader.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "platform/core/json_error.h"
#include "platform/core/quote.h"
#include "platform/core/regular_file.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace engine {
namespace {

// Bounds on what one scene may read. The room is under half a megabyte in seven files and nests
// twelve levels deep; a file far beyond these is damaged or hostile and is refused before it is
// built (the object builder recurses once per level).
constexpr int kMaxJsonNesting = 64;
constexpr std::size_t kMaxIncludeDepth = 8;
constexpr std::size_t kMaxSceneFiles = 256;
constexpr std::size_t kMaxSceneBytes = 32u * 1024 * 1024;
// Objects a step of a build ahead makes: the room's 910 in eight steps, a few milliseconds each.
constexpr std::size_t kAheadSlice = 128;

bool validSceneName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

std::string describe(const std::string& file, const std::string& object, const std::string& word,
                     const std::string& message) {
    std::string s = printablePath(file);
    if (!object.empty()) s += ": object " + quote(object);
    s += ": " + message;
    if (!word.empty() && message.find(quote(word)) == std::string::npos) s += " (" + quote(word) + ")";
    return s;
}

// The same file reached by two spellings of its path is one file.
std::filesystem::path identity(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
    return ec ? path.lexically_normal() : canonical;
}

// Refuses nesting beyond `limit` before any parser or builder recurses that deep. Brackets inside
// strings do not count.
void checkNesting(const std::string& file, std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                throw SceneError(file, "", "", "nests lists and objects deeper than " + std::to_string(limit) + " levels");
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
}

// Fragments stay inside the scene folder.
bool insideSceneFolder(const std::string& name) {
    return !name.empty() && !std::filesystem::path(name).is_absolute() && name.find("..") == std::string::npos;
}

nlohmann::json parseJson(const std::string& file, const std::string& text) {
    checkNesting(file, text, kMaxJsonNesting);
    // Every error of the library is the file's: a syntax error, a number too large for any type.
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw SceneError(file, objectWhereParseStops(text), "", "not valid JSON: " + jsonReason(e));
    }
}

// One object being built, with where it came from.
struct Pending {
    SceneObject* object;
    const std::string* file;
    const nlohmann::json* components;  // its list in the file, or null
};

class Builder : public FieldContext {
public:
    Builder(Registry& registry, World& world, const std::function<bool(const std::string&)>& pictureCheck,
            const std::function<bool(const std::string&)>& clipCheck)
        : registry_(registry), world_(world), pictureCheck_(pictureCheck), clipCheck_(clipCheck) {}

    std::vector<std::unique_ptr<SceneObject>> roots;
    std::unordered_map<std::string, SceneObject*> byName;
    // A field that names other objects, left for when every object of the scene exists.
    struct NamingField {
        Pending pending;
        Component* component;
        const FieldInfo* field;
        const nlohmann::json* value;
    };
    std::vector<NamingField> naming;
    // The first field a component cannot do without that the scene leaves out.
    std::optional<SceneError> missing;
    // The first component of each type in file order, for bindings that name only a type.
    std::unordered_map<const TypeInfo*, Component*> firstOfType;
    // Objects placed under one from another file, with their place in `roots`.
    struct Reparent {
        Pending pending;
        std::string parent;
        std::size_t root;
    };
    std::vector<Reparent> reparent;

    // Builds the object and its children; `parent` is set to the object's "parent" entry, if any.
    std::unique_ptr<SceneObject> makeObject(const nlohmann::json& j, const std::string& file, const std::string& scene,
                                            bool topLevel, const nlohmann::json** parent = nullptr) {
        if (!j.is_object()) throw SceneError(file, "", "", "an object must be a JSON object");
        auto nameIt = j.find("name");
        if (nameIt == j.end() || !nameIt->is_string() || nameIt->get<std::string>().empty())
            throw SceneError(file, "", "name", "every object needs a name");
        const std::string& name = nameIt->get_ref<const std::string&>();
        auto [slot, fresh] = byName.try_emplace(name, nullptr);
        if (!fresh) throw SceneError(file, name, name, "two objects share the name " + quote(name));
        auto object = std::make_unique<SceneObject>(world_, name);
        object->setSceneName(scene);
        slot->second = object.get();
        const nlohmann::json* components = nullptr;
        const nlohmann::json* children = nullptr;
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
                    if (parent) *parent = &value;
                } else if (key == "components") {
                    if (!value.is_array()) throw FieldError(key, "components is a list");
                    components = &value;
                } else if (key == "children") {
                    if (!value.is_array()) throw FieldError(key, "children is a list");
                    children = &value;
                } else {
                    throw FieldError(key, "unknown key " + quote(key) + " of an object");
                }
            } catch (const FieldError& e) {
                throw SceneError(file, name, e.word, e.what());
            } catch (const nlohmann::json::exception& e) {
                throw SceneError(file, name, key, jsonReason(e));
            }
        }
        if (components) {
            for (auto& cj : *components) {
                auto typeIt = cj.is_object() ? cj.find("type") : cj.end();
                if (typeIt == cj.end() || !typeIt->is_string())
                    throw SceneError(file, name, "type", "every component needs a \"type\"");
                const std::string& typeName = typeIt->get_ref<const std::string&>();
                const TypeInfo* type = registry_.find(typeName);
                if (!type) throw SceneError(file, name, typeName, "unknown component type " + quote(typeName));
                object->addComponent(type->factory(), *type);
            }
        }
        loadFields(Pending{object.get(), &file, components});
        for (auto& component : object->components()) firstOfType.try_emplace(&component->type(), component.get());
        if (children)
            for (auto& child : *children) object->addChild(makeObject(child, file, scene, false));
        return object;
    }

    // Loads the object's fields that stand alone while its file is at hand, and keeps those that
    // name other objects for finishFields: the files are walked once more only for those.
    void loadFields(const Pending& p) {
        if (!p.components) return;
        for (std::size_t i = 0; i < p.components->size(); ++i) {
            const nlohmann::json& cj = (*p.components)[i];
            Component& component = *p.object->components()[i];
            const TypeInfo& type = component.type();
            for (auto& [key, value] : cj.items()) {
                if (key == "type") continue;
                const FieldInfo* field = type.field(key);
                if (!field)
                    throw SceneError(*p.file, p.object->name(), key,
                                     "unknown field " + quote(key) + " of " + type.name);
                if (field->namesObjects) naming.push_back(NamingField{p, &component, field, &value});
                else load(p, component, *field, value);
            }
            for (const FieldInfo& field : type.fields)
                if (field.required && !missing && !cj.contains(field.name))
                    missing.emplace(*p.file, p.object->name(), field.name,
                                    type.name + " cannot work without its field " + quote(field.name));
        }
    }

    // The fields left for when every object exists. A field left out is told after them, so that a
    // wrong name in a field that is there comes first.
    void finishFields() {
        for (const NamingField& f : naming) load(f.pending, *f.component, *f.field, *f.value);
        if (missing) throw *missing;
    }

    SceneObject& object(const std::string& name) override {
        auto it = byName.find(name);
        if (it == byName.end()) throw FieldError(name, "no object named " + quote(name) + " in this scene");
        return *it->second;
    }
    Component& component(const std::string& objectName, const TypeInfo& type) override {
        SceneObject& o = object(objectName);
        Component* c = o.component(type);
        if (!c) throw FieldError(objectName, "object " + quote(objectName) + " has no " + type.name);
        return *c;
    }
    void checkPicture(const std::string& name) override {
        if (pictureCheck_ && !pictureCheck_(name)) throw FieldError(name, "no picture named " + quote(name));
    }
    void checkClip(const std::string& name) override {
        if (clipCheck_ && !clipCheck_(name)) throw FieldError(name, "no sound clip named " + quote(name));
    }
    SceneObject& self() override { return *current_; }
    Component* findInScene(const TypeInfo& type) override {
        auto it = firstOfType.find(&type);
        return it == firstOfType.end() ? nullptr : it->second;
    }
    const TypeInfo* typeByName(const std::string& name) override { return registry_.find(name); }
    const TypeInfo* typeOf(std::type_index type) override { return registry_.find(type); }

private:
    void load(const Pending& p, Component& component, const FieldInfo& field, const nlohmann::json& value) {
        current_ = p.object;
        const std::string& type = component.type().name;
        try {
            field.load(component, value, *this);
        } catch (const FieldError& e) {
            throw SceneError(*p.file, p.object->name(), e.word, type + "." + field.name + ": " + e.what());
        } catch (const nlohmann::json::exception& e) {
            throw SceneError(*p.file, p.object->name(), field.name, type + "." + field.name + ": " + jsonReason(e));
        }
    }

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

std::string SceneLoader::readText(const std::filesystem::path& path, const std::string& from, const std::string& word,
                                  IncludeWalk& walk) {
    if (++walk.files > kMaxSceneFiles)
        throw SceneError(from, "", word, "the scene is made of more than " + std::to_string(kMaxSceneFiles) + " files");
    // A special file (a pipe, a device) could block or never end: only plain files are read.
    std::string text;
    if (std::optional<FileProblem> problem = readRegularFile(path, kMaxSceneBytes - walk.bytes, text)) {
        if (problem->kind == FileProblem::Kind::TooLarge)
            throw SceneError(from, "", word,
                             "the scene is larger than " + std::to_string(kMaxSceneBytes) + " bytes in all");
        const std::string why = problem->kind == FileProblem::Kind::NotRegular ? "not a plain file" : problem->detail;
        throw SceneError(from, "", word, "cannot read the scene file " + printablePath(path) + " (" + why + ")");
    }
    walk.bytes += text.size();
    return text;
}

void SceneLoader::readDocument(const std::filesystem::path& path, const std::string& text, std::vector<Document>& out,
                               IncludeWalk& walk) {
    namespace fs = std::filesystem;
    const std::string file = path.string();
    nlohmann::json j;
    if (auto ahead = parsed_.find(identity(path)); ahead != parsed_.end() && ahead->second.text == text) {
        j = std::move(ahead->second.json);
        parsed_.erase(ahead);
    } else {
        j = parseJson(file, text);
    }
    if (!j.is_object()) throw SceneError(file, "", "", "a scene file is a JSON object");
    for (auto& [key, value] : j.items())
        if (key != "include" && key != "objects" && key != "comment")
            throw SceneError(file, "", key, "unknown key " + quote(key) + " of a scene file");
    std::vector<std::string> includes;
    if (auto inc = j.find("include"); inc != j.end()) {
        if (!inc->is_array()) throw SceneError(file, "", "include", "include is a list of files");
        for (auto& name : *inc) {
            if (!name.is_string()) throw SceneError(file, "", "include", "include is a list of files");
            includes.push_back(name.get<std::string>());
        }
    }
    out.push_back(Document{file, std::move(j)});
    walk.chain.push_back(identity(path));
    for (const std::string& name : includes) {
        if (!insideSceneFolder(name))
            throw SceneError(file, "", name, "an included file must lie inside the scene folder");
        const fs::path included = path.parent_path() / name;
        if (walk.chain.size() > kMaxIncludeDepth)
            throw SceneError(file, "", name, "includes nest deeper than " + std::to_string(kMaxIncludeDepth) + " files");
        const fs::path id = identity(included);
        if (auto at = std::find(walk.chain.begin(), walk.chain.end(), id); at != walk.chain.end()) {
            std::string cycle;
            for (auto it = at; it != walk.chain.end(); ++it) cycle += it->filename().string() + " -> ";
            throw SceneError(file, "", name, "an include cycle (" + cycle + id.filename().string() + ")");
        }
        readDocument(included, readText(included, file, name, walk), out, walk);
    }
    walk.chain.pop_back();
}

const std::vector<SceneLoader::Document>& SceneLoader::documents(const std::string& scene) {
    auto it = cache_.find(scene);
    if (it != cache_.end()) return it->second;
    if (!validSceneName(scene)) throw SceneError(scene, "", scene, "not a scene name");
    std::vector<Document> docs;
    IncludeWalk walk;
    const std::filesystem::path top = dir_ / (scene + ".json");
    readDocument(top, readText(top, top.string(), "", walk), docs, walk);
    return cache_.emplace(scene, std::move(docs)).first->second;
}

// A scene's build in steps: the objects of its files made a slice at a time, in file order, then
// placed under their parents and given the fields that name other objects.
struct SceneLoader::Building {
    Building(SceneLoader& loader, World& world, const std::string& scene)
        : loader(loader), b(loader.registry_, world, loader.pictureCheck_, loader.clipCheck_),
          docs(loader.documents(scene)), scene(scene) {
        // The scene's size from its last build, so that the name table is not rebuilt as it grows.
        b.byName.reserve(loader.objectCounts_[scene]);
    }

    // Makes the files' objects until `most` are made (with their children; one at least) or all are;
    // true when all are.
    bool make(std::size_t most) {
        std::size_t made = 0;
        for (; doc < docs.size(); ++doc, index = 0) {
            const Document& d = docs[doc];
            auto objects = d.json.find("objects");
            if (objects == d.json.end()) continue;
            if (!objects->is_array()) throw SceneError(d.file, "", "objects", "objects is a list");
            for (; index < objects->size(); ++index) {
                if (made >= most) return false;
                const std::size_t before = b.byName.size();
                const nlohmann::json* parent = nullptr;
                auto object = b.makeObject((*objects)[index], d.file, scene, true, &parent);
                if (parent) {
                    if (!parent->is_string()) throw SceneError(d.file, object->name(), "parent", "parent is an object name");
                    b.reparent.push_back({Pending{object.get(), &d.file, nullptr}, parent->get<std::string>(), b.roots.size()});
                }
                b.roots.push_back(std::move(object));
                made += b.byName.size() - before;
            }
        }
        return true;
    }

    std::vector<std::unique_ptr<SceneObject>> finish() {
        for (const auto& move : b.reparent) {
            const Pending& p = move.pending;
            auto it = b.byName.find(move.parent);
            if (it == b.byName.end())
                throw SceneError(*p.file, p.object->name(), move.parent,
                                 "no object named " + quote(move.parent) + " to be placed under");
            for (SceneObject* a = it->second; a; a = a->parent())
                if (a == p.object)
                    throw SceneError(*p.file, p.object->name(), move.parent, "an object cannot be placed under itself");
            it->second->addChild(std::move(b.roots[move.root]));
        }
        // Moved roots leave empty places; one pass keeps the load linear in the number of objects.
        std::erase(b.roots, nullptr);
        b.finishFields();
        loader.objectCounts_[scene] = b.byName.size();
        return std::move(b.roots);
    }

    SceneLoader& loader;
    Builder b;
    const std::vector<Document>& docs;
    std::string scene;
    std::size_t doc = 0, index = 0;  // the next object to make
};

std::vector<std::unique_ptr<SceneObject>> SceneLoader::build(World& world, const std::string& scene) {
    Building building(*this, world, scene);
    building.make(SIZE_MAX);
    return building.finish();
}

std::vector<std::unique_ptr<SceneObject>> SceneLoader::load(World& world, const std::string& scene) {
    if (building_ && building_->scene == scene) building_.reset();
    if (auto it = built_.find(scene); it != built_.end()) {
        std::vector<std::unique_ptr<SceneObject>> objects = std::move(it->second);
        built_.erase(it);
        return objects;
    }
    return build(world, scene);
}

bool SceneLoader::parseAhead(const std::string& scene) {
    if (cache_.count(scene) || !validSceneName(scene)) return false;
    AheadWalk& walk = aheadWalks_[scene];
    if (walk.files.empty()) walk.files.push_back(dir_ / (scene + ".json"));
    if (walk.next == walk.files.size()) return false;
    const std::filesystem::path path = walk.files[walk.next++];
    // A fault ends the walk here: the build meets it again and tells it with its file and word.
    auto stop = [&] {
        walk.next = walk.files.size();
        return false;
    };
    std::string text;
    if (readRegularFile(path, kMaxSceneBytes, text)) return stop();
    nlohmann::json j;
    try {
        j = parseJson(path.string(), text);
    } catch (const std::exception&) {
        return stop();
    }
    if (auto inc = j.is_object() ? j.find("include") : j.end(); inc != j.end() && inc->is_array())
        for (const auto& name : *inc) {
            if (!name.is_string()) continue;
            const std::string& rel = name.get_ref<const std::string&>();
            if (!insideSceneFolder(rel)) continue;
            const std::filesystem::path included = path.parent_path() / rel;
            if (walk.files.size() < kMaxSceneFiles &&
                std::find(walk.files.begin(), walk.files.end(), included) == walk.files.end())
                walk.files.push_back(included);
        }
    parsed_.insert_or_assign(identity(path), Parsed{std::move(text), std::move(j)});
    return true;
}

bool SceneLoader::buildAhead(World& world, const std::string& scene) {
    // A file parsed ahead that the build did not take (it changed since) is not kept.
    auto done = [&] {
        if (auto walk = aheadWalks_.find(scene); walk != aheadWalks_.end()) {
            for (const auto& file : walk->second.files) parsed_.erase(identity(file));
            aheadWalks_.erase(walk);
        }
        building_.reset();
    };
    try {
        if (!building_ || building_->scene != scene) building_ = std::make_unique<Building>(*this, world, scene);
        if (!building_->make(kAheadSlice)) return true;
        built_.insert_or_assign(scene, building_->finish());
    } catch (...) {
        done();
        throw;
    }
    done();
    return false;
}

SceneLoader::~SceneLoader() = default;

std::vector<std::string> SceneLoader::sceneNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(dir_, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine

#pragma once
// Which cooked pictures a folder holds, answered from one listing of it.
#include <filesystem>
#include <string>
#include <unordered_set>

namespace engine {

// A scene names hundreds of pictures, and a look-up of each file (two for a JPEG) costs a call
// into the file system every time; in the browser every one of them goes through the page's
// script. The folder is listed once instead, and again when a name is not in the listing: the
// browser unpacks a scene's pictures only when its package arrives.
class PictureFolder {
public:
    explicit PictureFolder(std::filesystem::path dir) : dir_(std::move(dir)) {}

    // Whether the folder holds a cooked picture of that name (see pictureFile).
    bool has(const std::string& name);

private:
    void list();

    std::filesystem::path dir_;
    std::unordered_set<std::string> names_;
};

}  // namespace engine

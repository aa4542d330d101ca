/*
 * Answers picture look-ups from a set of file names without their extensions. A name that is not
 * plain is refused before the disk is touched, and a miss reads the folder again.
 */
#include "platform/core/picture_folder.h"

#include <algorithm>
#include <system_error>

#include "platform/core/assets.h"

namespace engine {

bool PictureFolder::has(const std::string& name) {
    if (!plainAssetName(name)) return false;
    if (names_.contains(name)) return true;
    list();
    return names_.contains(name);
}

void PictureFolder::list() {
    names_.clear();
    // Errors land in `ec` instead of being thrown: a folder that is not there gives an empty
    // listing.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& file = it->path();
        const std::string ext = file.extension().string();
        bool cooked = std::find(kPictureExtensions.begin(), kPictureExtensions.end(), ext) != kPictureExtensions.end();
        std::error_code typeError;
        if (cooked && it->is_regular_file(typeError)) names_.insert(file.stem().string());
    }
}

}  // namespace engine

/*
 * Passes pictures to the page's decoder and back. A ticket ties the calls together:
 * browserPictureStart sends the file under it, browserPictureNext returns it when done, and
 * browserPictureTake uses it to fetch the pixels.
 */
#include "platform/web/browser_pictures.h"

#include <emscripten.h>

namespace engine {

bool browserPictureStart(int ticket, std::string_view bytes, int shrink) {
    // The bytes are copied out of the game's memory into a buffer of their own, which moves to the worker.
    return EM_ASM_INT({
               var pictures = Module.escapePictures;
               return pictures && pictures.start($0, HEAPU8.slice($1, $1 + $2), $3) ? 1 : 0;
           },
                      ticket, bytes.data(), bytes.size(), shrink) != 0;
}

int browserPictureNext(int& width, int& height, bool& alpha, bool& solid, std::uint32_t& colour) {
    int facts[5] = {};
    // HEAP32 is indexed in 4-byte units, hence the shift: address 1024 is index 256.
    int ticket = EM_ASM_INT({
        var done = Module.escapePictures && Module.escapePictures.next();
        if (!done) return 0;
        HEAP32.set([done.width | 0, done.height | 0, done.alpha ? 1 : 0, done.solid ? 1 : 0, done.colour | 0], $0 >> 2);
        return done.ticket;
    }, facts);
    // With no picture finished the facts are still zero, so the outputs are overwritten with
    // zeros.
    width = facts[0];
    height = facts[1];
    alpha = facts[2] != 0;
    solid = facts[3] != 0;
    // The colour crosses as a signed int: 0xFF000000 arrives as -16777216 and the cast restores
    // it.
    colour = static_cast<std::uint32_t>(facts[4]);
    return ticket;
}

void browserPictureTake(int ticket, void* to) {
    EM_ASM({ if (Module.escapePictures) Module.escapePictures.take($0, $1); }, ticket, to);
}

}  // namespace engine

#include "platform/sdl/picture_rows.h"

#include <png.h>

#include <cstddef>
#include <cstring>

namespace engine {
namespace {

constexpr std::size_t kMessageBytes = 200;

struct Source {
    std::string_view bytes;
    std::size_t at = 0;
};

// libpng tells a fault by calling the error function, which must not return: it jumps back to the
// decode with the decoder's own words for it. Its warnings are of what the picture does not need
// (an ancillary chunk's checksum or profile), which the stb decoder never read either.
struct Errors {
    char message[kMessageBytes] = {};
};

[[noreturn]] void fail(png_structp png, png_const_charp message) {
    auto* errors = static_cast<Errors*>(png_get_error_ptr(png));
    std::strncpy(errors->message, message, kMessageBytes - 1);
    png_longjmp(png, 1);
}

void warned(png_structp, png_const_charp) {}

void readSource(png_structp png, png_bytep to, std::size_t bytes) {
    auto* s = static_cast<Source*>(png_get_io_ptr(png));
    if (bytes > s->bytes.size() - s->at) png_error(png, "the file is cut short");
    std::memcpy(to, s->bytes.data() + s->at, bytes);
    s->at += bytes;
}

// Holds nothing with a destructor across the jump's mark, as C's jump would pass over it; the sink
// is called between the decoder's calls, never from inside them.
bool decode(Source& source, RowSink& sink, Errors& errors, std::string& why) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, fail, warned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        why = "the decoder could not start";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        why = errors.message;
        return false;
    }
    png_set_read_fn(png, &source, readSource);
    png_read_info(png, info);
    // Every kind of PNG as the stb decoder gives it: palette and grey made RGB, a transparent
    // colour made alpha, 16 bits a channel cut to 8, an opaque picture given opaque alpha.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(w) * 4) png_error(png, "its rows are not 8-bit RGBA");
    unsigned char* row = sink.begin(static_cast<int>(w), static_cast<int>(h), why);
    if (!row) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    for (png_uint_32 y = 0; y < h; ++y) {
        png_read_row(png, row, nullptr);
        sink.row();
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool pngByRows(std::string_view bytes) {
    constexpr std::size_t kInterlace = 28;  // in the header chunk, which comes first
    return bytes.size() > kInterlace && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0 &&
           bytes.substr(12, 4) == "IHDR" && bytes[kInterlace] == 0;
}

bool readPngRows(std::string_view bytes, RowSink& sink, std::string& why) {
    Source source{bytes};
    Errors errors;
    return decode(source, sink, errors, why);
}

}  // namespace engine

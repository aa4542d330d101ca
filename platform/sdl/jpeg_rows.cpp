#include "platform/sdl/picture_rows.h"

#include <climits>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace engine {
namespace {

// libjpeg tells a fault by calling error_exit, which must not return: it jumps back to the decode
// with the decoder's own words for it. A warning (damaged data the decoder would go on past) is
// taken as a fault too.
struct Errors {
    jpeg_error_mgr manager{};
    jpeg_progress_mgr progress{};
    std::jmp_buf back{};
    char message[JMSG_LENGTH_MAX] = {};
};

// A progressive file may have any number of scans, each a pass over the whole picture: a small file
// could keep the decoder busy for minutes. Encoders write about ten.
constexpr int kMostScans = 100;

[[noreturn]] void fail(j_common_ptr info) {
    auto* errors = reinterpret_cast<Errors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->back, 1);
}

void message(j_common_ptr info, int level) {
    if (level < 0) fail(info);
}

void progressed(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= kMostScans) return;
    auto* errors = reinterpret_cast<Errors*>(info->err);
    std::snprintf(errors->message, sizeof errors->message, "it has more than %d scans", kMostScans);
    std::longjmp(errors->back, 1);
}

// Holds nothing with a destructor across the jump's mark, as C's jump would pass over it; the sink
// is called between the decoder's calls, never from inside them.
bool decode(const unsigned char* data, unsigned long size, RowSink& sink, Errors& errors, std::string& why) {
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = fail;
    errors.manager.emit_message = message;
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&info);
        why = errors.message;
        return false;
    }
    jpeg_create_decompress(&info);
    errors.progress.progress_monitor = progressed;
    info.progress = &errors.progress;
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    unsigned char* row = sink.begin(static_cast<int>(info.output_width), static_cast<int>(info.output_height), why);
    if (!row) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row};
        // From memory the decoder never waits for more bytes; a row it did not give is a fault.
        if (jpeg_read_scanlines(&info, rows, 1) != 1) {
            jpeg_destroy_decompress(&info);
            why = "a row of it could not be decoded";
            return false;
        }
        sink.row();
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

bool readJpegRows(std::string_view bytes, RowSink& sink, std::string& why) {
    if (bytes.size() > ULONG_MAX) {
        why = "the file is too large";
        return false;
    }
    Errors errors;
    return decode(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()), sink,
                  errors, why);
}

}  // namespace engine

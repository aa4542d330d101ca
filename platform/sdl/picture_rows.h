#pragma once
// PNG and JPEG files decoded a row at a time (libpng, libjpeg-turbo), so that a picture at the
// file's size is never held whole: the caller makes each row what it needs (a window at half size
// keeps one pixel of each 2 x 2 block) as it comes. The desktop build's decoders; the browser build
// keeps the stb decoders, which give the whole picture at once.
#include <string>
#include <string_view>

namespace engine {

// Takes the decoded rows, top to bottom, each `width` pixels of red, green, blue and alpha bytes.
class RowSink {
public:
    virtual ~RowSink() = default;
    // Before the first row: room for one row, which the sink keeps; null (with `why` set) stops
    // the decode.
    virtual unsigned char* begin(int width, int height, std::string& why) = 0;
    // The row just written into that room.
    virtual void row() = 0;
};

// Decodes `bytes` (a JPEG whose marker structure has been looked over) into `sink`; false with the
// reason when the decoder finds the file damaged, also where it would only warn and go on (data
// cut short, bytes out of place in a scan): such a file is refused, not drawn in part.
bool readJpegRows(std::string_view bytes, RowSink& sink, std::string& why);

// Whether readPngRows takes the PNG in `bytes`: one that is not interlaced (an interlaced one
// comes in passes over the whole picture).
bool pngByRows(std::string_view bytes);
// Decodes `bytes` (a PNG file) into `sink`, every kind of PNG as 8-bit RGBA; false with the reason
// when it is damaged or cut short.
bool readPngRows(std::string_view bytes, RowSink& sink, std::string& why);

}  // namespace engine

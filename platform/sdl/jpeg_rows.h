#pragma once
// A JPEG file decoded a row at a time by libjpeg-turbo, so that the whole picture at the file's
// size is never held: the caller makes each row what it needs (a window at half size keeps one
// pixel of each 2 x 2 block) as it comes. The desktop build's decoder of JPEGs; the browser build
// keeps the stb decoder, which has no rows of its own.
#include <string>
#include <string_view>

namespace engine {

// Takes the decoded rows, top to bottom, each `width` pixels of red, green, blue and alpha bytes.
class JpegRowSink {
public:
    virtual ~JpegRowSink() = default;
    // Before the first row: room for one row, which the sink keeps; null (with `why` set) stops
    // the decode.
    virtual unsigned char* begin(int width, int height, std::string& why) = 0;
    // The row just written into that room.
    virtual void row() = 0;
};

// Decodes `bytes` (a JPEG whose marker structure has been looked over) into `sink`; false with the
// reason when the decoder finds the file damaged, also where it would only warn and go on (data
// cut short, bytes out of place in a scan): such a file is refused, not drawn in part.
bool readJpegRows(std::string_view bytes, JpegRowSink& sink, std::string& why);

}  // namespace engine

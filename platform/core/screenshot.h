#pragma once
// A picture of the current frame, as a player's window would show it: what the play-script harness
// asks for and a window backend makes.
#include <functional>
#include <string>

namespace engine {

class World;
class OverlayPainter;

// The frame as the bytes of a PNG file; false with a reason. The caller writes the file.
using ScreenshotFn = std::function<bool(World&, const OverlayPainter&, std::string& png, std::string& error)>;

}  // namespace engine

#pragma once
// What the browser tells about the device the page runs on, for the platform checks.
#include <string>

namespace engine {

// Whether the browser reports Android (its user agent says so).
bool browserIsAndroid();
// The phone's model as its browser names it, "Browser" when it names none.
std::string browserDeviceModel();
// Whether the browser believes it is online.
bool browserOnline();
// Whether the page has unpacked the files of the scene (every scene it does not fetch later counts
// as arrived, so that a misnamed scene is still refused by the loader).
bool browserSceneArrived(const std::string& scene);
// Whether a package the page fetches later holds the asset file ("sounds/se01.ogg").
bool browserFileArriving(const std::string& file);

// The model named in an Android user agent ("Linux; Android 10; Pixel 3 XL Build/QQ1A)" names
// "Pixel 3 XL"); Google's phones get the maker's name in front, as the system itself names them.
// Empty when the agent names no model.
std::string modelFromUserAgent(const std::string& agent);

}  // namespace engine

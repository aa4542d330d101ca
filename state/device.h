#pragma once
// What the game asks of the device beyond its own state: the network check that keeps flag 0, and
// the outside pages whose addresses are settings.
#include "platform/core/handle.h"

namespace game {

// Keeps flag 0 (no network) and a notice in step with the network, once per frame; true while a
// network is reachable.
bool followNetwork(const engine::ObjRef& notice);
// Opens the privacy-policy page in Japanese on a Japanese device, else in English.
void openPrivacyPolicy();
// Opens the address kept under a setting key.
void openSetting(const char* key);

}  // namespace game

#pragma once
// The room panel holds the 120 views side by side, 2500 units apart: view N shows when the panel
// stands at local (-(N-1) * 2500, 0, 0).
#include <string>

#include "platform/core/handle.h"

namespace game {

inline constexpr int kViewCount = 120;
inline constexpr float kViewSpacing = 2500;

constexpr float viewPanelX(int view) { return -(view - 1) * kViewSpacing; }

// The name of the operation that shows a view: "STAGE" and three digits.
std::string stageOperation(int view);

// Places the panel at once; y and z go back to 0 every time.
void showView(const engine::ObjRef& panelRooms, int view);

}  // namespace game

#pragma once
// The top and bottom banners as the rest of the game reaches them: through the class-wide banner of
// the two banner components. Each acts on the current banner and does nothing while none exists.

namespace game {

void showTopBanner();
void hideTopBanner();
void showBottomBanner();
void hideBottomBanner();

}  // namespace game

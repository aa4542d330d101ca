#include "ads/banners.h"

// No banner component exists in this build yet, so there is never a current banner to act on.
namespace game {

void showTopBanner() {}
void hideTopBanner() {}
void showBottomBanner() {}
void hideBottomBanner() {}

}  // namespace game

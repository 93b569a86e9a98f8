/*
 * Converts dp to whole pixels: at 240 dpi, 33 dp is 49.5, which becomes 50.
 */
#include "game/camera/DisplayMetricsUtil.h"

namespace game::DisplayMetricsUtil {

int DpToPixel(int dp, float dpi) {
  float d = dpi > 0 ? dpi : static_cast<float>(DEFAULT_DPI);
  float scale = d / static_cast<float>(DEFAULT_DPI);
  return static_cast<int>(scale * static_cast<float>(dp) + 0.5f);
}

}  // namespace game::DisplayMetricsUtil

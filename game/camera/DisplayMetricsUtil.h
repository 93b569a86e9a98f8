#pragma once
// Density-independent pixels (dp) to screen pixels: one dp is one pixel at 160 dpi.
namespace game::DisplayMetricsUtil {

constexpr int DEFAULT_DPI = 160;

// scale = dpi / 160 (a reported density of 0 counts as 160); scale × dp + 0.5 truncated
// toward zero, so for positive values a half goes up.
int DpToPixel(int dp, float dpi);

}  // namespace game::DisplayMetricsUtil

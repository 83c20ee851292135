// Facts every screen shows.
#pragma once

// The version text every screen shows.
inline constexpr const char* kVersionText = "1,2,2,33";

// Resources shared by the screens.
inline constexpr int kSmallIconId = 119;
inline constexpr int kLogoBitmapId = 114;

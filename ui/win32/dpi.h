// Scaling for displays above 100 %: the program declares per-monitor DPI
// awareness in its manifest, so Windows scales the dialogs from their
// templates and leaves the rest to the binding.
#pragma once

#include <windows.h>

inline constexpr int kDefaultDpi = 96;
// WM_DPICHANGED, which older SDK headers lack.
inline constexpr UINT kWmDpiChanged = 0x02E0;

// The DPI `window` is shown at: its monitor's (Windows 10 1607 on), else
// the system's.
UINT WindowDpi(HWND window);

// The small icon's side in pixels at `dpi`.
int SmallIconSize(UINT dpi);

// A new 32-bit DIB section of `width` x `height` pixels drawn from `source`
// by area averaging: each pixel the mean of the source area it covers, so
// a picture shrunk stays sharp without aliasing. Nothing for a size of 0.
HBITMAP ScaledBitmap(HBITMAP source, int width, int height);

#include "ui/win32/dpi.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Looked up at run time: Windows 7 and 8 have neither.
template <typename Function>
Function User32Function(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

UINT SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : kDefaultDpi;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : kDefaultDpi;
}

// The weights of the source pixels that make up each target pixel along
// one axis: the lengths of their overlap with the target pixel's span.
struct Tap {
  int source;
  double weight;
};
std::vector<std::vector<Tap>> AreaTaps(int sourceSize, int targetSize) {
  std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(targetSize));
  const double step = static_cast<double>(sourceSize) / targetSize;
  for (int t = 0; t < targetSize; ++t) {
    const double begin = t * step;
    const double end = begin + step;
    double total = 0;
    for (int s = static_cast<int>(begin); s < sourceSize && s < end; ++s) {
      const double overlap = std::min<double>(end, s + 1) - std::max<double>(begin, s);
      if (overlap <= 0) continue;
      taps[static_cast<std::size_t>(t)].push_back({s, overlap});
      total += overlap;
    }
    for (Tap& tap : taps[static_cast<std::size_t>(t)]) tap.weight /= total;
  }
  return taps;
}

}  // namespace

UINT WindowDpi(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  if (getDpiForWindow != nullptr && window != nullptr) {
    const UINT dpi = getDpiForWindow(window);
    if (dpi != 0) return dpi;
  }
  return SystemDpi();
}

int SmallIconSize(UINT dpi) {
  using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
  static const auto getSystemMetricsForDpi =
      User32Function<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
  if (getSystemMetricsForDpi != nullptr) {
    const int size = getSystemMetricsForDpi(SM_CXSMICON, dpi);
    if (size > 0) return size;
  }
  return MulDiv(GetSystemMetrics(SM_CXSMICON), static_cast<int>(dpi),
                static_cast<int>(SystemDpi()));
}

HBITMAP ScaledBitmap(HBITMAP source, int width, int height) {
  BITMAP info{};
  if (source == nullptr || width <= 0 || height <= 0 ||
      GetObjectW(source, sizeof info, &info) != sizeof info || info.bmWidth <= 0 ||
      info.bmHeight <= 0) {
    return nullptr;
  }
  const int sourceWidth = info.bmWidth;
  const int sourceHeight = info.bmHeight;

  // The source as 32-bit pixels, top row first.
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = sourceWidth;
  format.bmiHeader.biHeight = -sourceHeight;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(sourceWidth) * sourceHeight * 4);
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, source, 0, static_cast<UINT>(sourceHeight), pixels.data(),
                             &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows != sourceHeight) return nullptr;

  // Across, then down, each channel on its own.
  const auto across = AreaTaps(sourceWidth, width);
  const auto down = AreaTaps(sourceHeight, height);
  std::vector<double> wide(static_cast<std::size_t>(width) * sourceHeight * 3);
  for (int y = 0; y < sourceHeight; ++y) {
    for (int x = 0; x < width; ++x) {
      for (const Tap& tap : across[static_cast<std::size_t>(x)]) {
        const std::uint8_t* pixel =
            &pixels[(static_cast<std::size_t>(y) * sourceWidth + tap.source) * 4];
        double* sum = &wide[(static_cast<std::size_t>(y) * width + x) * 3];
        for (int c = 0; c < 3; ++c) sum[c] += pixel[c] * tap.weight;
      }
    }
  }

  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = -height;
  void* bits = nullptr;
  HBITMAP scaled = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (scaled == nullptr || bits == nullptr) return nullptr;
  auto* target = static_cast<std::uint8_t*>(bits);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double sum[3] = {0, 0, 0};
      for (const Tap& tap : down[static_cast<std::size_t>(y)]) {
        const double* row = &wide[(static_cast<std::size_t>(tap.source) * width + x) * 3];
        for (int c = 0; c < 3; ++c) sum[c] += row[c] * tap.weight;
      }
      std::uint8_t* pixel = &target[(static_cast<std::size_t>(y) * width + x) * 4];
      for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>(sum[c] + 0.5);
      pixel[3] = 0;
    }
  }
  GdiFlush();
  return scaled;
}

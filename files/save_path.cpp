#include "files/save_path.h"

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF)
      length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
      length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
      length = 4;
    bool whole = at + length <= text.size();
    for (std::size_t i = 1; whole && i < length; ++i)
      whole = (static_cast<unsigned char>(text[at + i]) & 0xC0) == 0x80;
    if (!whole) length = 1;  // a stray byte: one replacement character
    units += length == 4 ? 2 : 1;
    at += length;
  }
  return units;
}

std::size_t SavePathLength(std::string_view folder) {
#if defined(_WIN32)
  return Utf16Length(folder);
#else
  return folder.size();
#endif
}

bool FitsSavePath(std::string_view folder) {
  return folder.size() <= kSavePathBytes && SavePathLength(folder) <= kSavePathMax;
}

std::string SettingsFilePath(std::string_view folder, std::string_view fileName) {
  std::string path(folder);
  path += kPathSeparator;
  path += fileName;
  return path;
}

#include "files/save_path.h"

#include <cstring>

static_assert(sizeof kStartSavePath == 4);
char SavePath[kSavePathBytes + 1] = {kStartSavePath[0], kStartSavePath[1], kStartSavePath[2]};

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

bool SetSavePath(const char* folder) {
  if (folder == nullptr) return false;
  const std::size_t bytes = std::strlen(folder);
  if (bytes > kSavePathBytes || SavePathLength({folder, bytes}) > kSavePathMax) return false;
  std::memcpy(SavePath, folder, bytes + 1);
  return true;
}

std::string SettingsFilePath(const char* fileName) {
  std::string path(SavePath);
  path += kPathSeparator;
  path += fileName;
  return path;
}

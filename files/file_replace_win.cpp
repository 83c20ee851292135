#include <windows.h>

#include <cstdio>
#include <string>

#include "files/file_replace.h"

namespace {

// Empty for text that is no valid UTF-8: such a path must not reach a file
// of another name.
std::wstring Wide(const char* text) {
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, wide.data(), length) != length)
    return {};
  wide.resize(static_cast<std::size_t>(length) - 1);  // the terminator
  return wide;
}

}  // namespace

bool ReplaceFileWith(const char* temporary, const char* target) {
  const std::wstring from = Wide(temporary);
  const std::wstring to = Wide(target);
  if (from.empty() || to.empty()) return false;
  return MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

std::FILE* OpenFile(const char* path, const char* mode) {
  const std::wstring widePath = Wide(path);
  const std::wstring wideMode = Wide(mode);
  if (widePath.empty() || wideMode.empty()) return nullptr;
  return _wfopen(widePath.c_str(), wideMode.c_str());
}

bool RemoveFile(const char* path) {
  const std::wstring wide = Wide(path);
  return !wide.empty() && _wremove(wide.c_str()) == 0;
}

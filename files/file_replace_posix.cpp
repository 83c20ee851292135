#include <cstdio>

#include "files/file_replace.h"

bool ReplaceFileWith(const char* temporary, const char* target) {
  return std::rename(temporary, target) == 0;
}

std::FILE* OpenFile(const char* path, const char* mode) { return std::fopen(path, mode); }

bool RemoveFile(const char* path) { return std::remove(path) == 0; }

#include <cstdio>

#include "files/file_replace.h"

// Paths are bytes here: UTF-8 goes through unchanged.
std::FILE* OpenFile(const char* path, const char* mode) { return std::fopen(path, mode); }

bool RemoveFile(const char* path) { return std::remove(path) == 0; }

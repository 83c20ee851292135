// Puts a fully written temporary file in place of the target in one step,
// so that the previous target survives any failure before that step.
// Paths are UTF-8; on Windows they reach the file system through the wide
// functions, so any folder name works whatever the ANSI code page.
#pragma once

#include <cstdio>
#include <string>

// The store's temporary beside the target: the target's path with its last
// character replaced ("CFG.BI~", "menu.da~"), never longer than the target,
// so every folder that can hold the target can hold the store.
std::string TemporaryPathFor(const std::string& target);

// Returns true when `target` now is the former `temporary`.
bool ReplaceFileWith(const char* temporary, const char* target);

// std::fopen of a UTF-8 path.
std::FILE* OpenFile(const char* path, const char* mode);

// std::remove of a UTF-8 path; true when it was removed.
bool RemoveFile(const char* path);

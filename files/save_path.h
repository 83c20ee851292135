// The save folder of both settings files and the paths built from it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest save folder, in the units the system counts: UTF-16 units on
// Windows, as MAX_PATH (260 with the terminator) counts them whatever the
// folder's script; bytes elsewhere, where the folder is UTF-8 on the disk
// too and the same 259 keep every path well inside the system's limits.
inline constexpr std::size_t kSavePathMax = 259;

// SavePath holds UTF-8: one UTF-16 unit takes at most three bytes of it.
inline constexpr std::size_t kSavePathBytes = kSavePathMax * 3;

// The save folder at the start of a run.
inline constexpr char kStartSavePath[] = "C:\\";

// How many UTF-16 units the UTF-8 text `text` becomes. A byte that starts no
// valid sequence counts as one unit, as the replacement character it turns
// into.
std::size_t Utf16Length(std::string_view text);

// The length of `folder` as kSavePathMax counts it.
std::size_t SavePathLength(std::string_view folder);

// Whether `folder` may be a save folder: no longer than kSavePathMax, so no
// path built from it can overrun.
bool FitsSavePath(std::string_view folder);

#if defined(_WIN32)
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// "%s\CFG.BIN": the separator is added even when the folder ends in one.
std::string SettingsFilePath(std::string_view folder, std::string_view fileName);

// The settings file codec: the byte transform both files share, the size
// probe, and the load and store procedures every record uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr std::uint8_t ScrambleKey = 0xD4;

// stored = ror2(plain ^ key); plain = rol2(stored) ^ key. In place; a null
// buffer or a length of 0 or below changes nothing.
void ScrambleBytes(std::uint8_t* buffer, std::int32_t length);
void UnscrambleBytes(std::uint8_t* buffer, std::int32_t length);

std::uint8_t ScrambledByte(std::uint8_t plain);
std::uint8_t UnscrambledByte(std::uint8_t stored);

// Size of the file in bytes; 0 for a missing file as for an empty one.
std::int32_t QueryFileSize(const char* path);

// Load steps shared by both records: size probe and check of the file at
// `path`, open, clearing, read and decoding into `record` (of `size` bytes).
// Prints the "_bufsiz" line when asked (CFG.BIN does). Returns 1 when the
// record holds the decoded file; on 0 the record is untouched.
int LoadSettingsFile(const std::string& path, void* record, std::size_t size, bool printBufsiz);

// Store steps shared by both records. After the "success!" line,
// `fillImage` writes the plain image of `record`, stamp included, into the
// buffer it is given; the codec encodes that buffer, never the record.
// The image goes to a temporary file beside `path`, which then replaces
// it. Returns 1 when the file now holds the image; on 0 the previous file is
// as it was.
int StoreSettingsFile(const std::string& path, std::size_t size,
                      void (*fillImage)(void* record, std::uint8_t* image), void* record);

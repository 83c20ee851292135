// The double-byte characters of code page 936, generated from a codec's
// table by scripts/make_cp936_table.py.
#pragma once

#include <cstdint>

// Lead bytes 0x81..0xFE; trail bytes 0x40..0x7E and 0x80..0xFE.
inline constexpr int kCp936Leads = 126;
inline constexpr int kCp936Trails = 190;

// The UTF-16 code of each pair; 0 where code page 936 assigns none.
extern const std::uint16_t kCp936Pairs[kCp936Leads][kCp936Trails];

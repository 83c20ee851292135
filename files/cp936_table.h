// The double-byte characters of code page 936, generated from a codec's
// table by scripts/make_cp936_table.py.
#pragma once

#include <cstddef>
#include <cstdint>

// Lead bytes 0x81..0xFE; trail bytes 0x40..0x7E and 0x80..0xFE.
inline constexpr int kCp936Leads = 126;
inline constexpr int kCp936Trails = 190;

// The UTF-16 code of each pair; 0 where code page 936 assigns none.
extern const std::uint16_t kCp936Pairs[kCp936Leads][kCp936Trails];

// The code of the pair of lead `lead` and trail `trail` (indexes into the
// table's rows and columns); 0 where code page 936 assigns none.
std::uint16_t Cp936Pair(int lead, int trail);

// The page's module carries no table (files/cp936_table_given.cpp): the
// page fetches it once the first screen shows, before any event, and hands
// it in here as the generator's --binary form. False, keeping no table,
// when `bytes` is not a whole table.
bool GiveCp936Table(const std::uint8_t* bytes, std::size_t size);

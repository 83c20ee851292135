// The table as the page hands it in (see cp936_table.h), kept in the
// module's zeroed memory instead of its download.
#include <cstdio>
#include <cstdlib>

#include "files/cp936_table.h"

namespace {

std::uint16_t g_pairs[kCp936Leads][kCp936Trails];
bool g_given = false;

}  // namespace

bool GiveCp936Table(const std::uint8_t* bytes, std::size_t size) {
  if (bytes == nullptr || size != sizeof g_pairs) return false;
  for (int lead = 0; lead < kCp936Leads; ++lead) {
    for (int trail = 0; trail < kCp936Trails; ++trail) {
      const std::uint8_t* code = bytes + 2 * (lead * kCp936Trails + trail);
      g_pairs[lead][trail] = static_cast<std::uint16_t>(code[0] | code[1] << 8);
    }
  }
  g_given = true;
  return true;
}

std::uint16_t Cp936Pair(int lead, int trail) {
  // Read without the table, a card's Chinese text would show (and be
  // stored back) as replacement characters: stop instead.
  if (!g_given) {
    std::fputs("code page 936 table needed before the page gave it\n", stderr);
    std::abort();
  }
  return g_pairs[lead][trail];
}

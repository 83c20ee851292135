#include "tools/camcfg/process_io.h"

std::size_t WholeUtf8Length(std::string_view text) {
  // Look back over at most three continuation bytes for the lead byte of
  // the last sequence; anything else is passed on as it is.
  std::size_t lead = text.size();
  for (int back = 0; back < 4 && lead > 0; ++back) {
    const auto byte = static_cast<unsigned char>(text[--lead]);
    if ((byte & 0xC0) != 0x80) {
      const std::size_t need = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
      return text.size() - lead < need && byte >= 0xC0 && byte < 0xF8 ? lead : text.size();
    }
  }
  return text.size();
}

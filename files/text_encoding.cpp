#include "files/text_encoding.h"

#include <cstdint>

#include "files/cp936_table.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The row of a trail byte in the pair table, or -1 for a byte that cannot
// trail.
int TrailIndex(unsigned trail) {
  if (trail >= 0x40 && trail <= 0x7E) return static_cast<int>(trail - 0x40);
  if (trail >= 0x80 && trail <= 0xFE) return static_cast<int>(trail - 0x41);
  return -1;
}

// The user-defined areas, which Windows maps onto the private use area.
char32_t UserDefined(unsigned lead, unsigned trail, int trailIndex) {
  if (lead >= 0xAA && lead <= 0xAF && trail >= 0xA1)
    return 0xE000 + (lead - 0xAA) * 94 + (trail - 0xA1);
  if (lead >= 0xF8 && lead <= 0xFE && trail >= 0xA1)
    return 0xE234 + (lead - 0xF8) * 94 + (trail - 0xA1);
  if (lead >= 0xA1 && lead <= 0xA7 && trail <= 0xA0)
    return 0xE4C6 + (lead - 0xA1) * 96 + static_cast<unsigned>(trailIndex);
  return kReplacement;
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t minimum = 0;
  std::uint32_t code = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + k) & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string_view WholeCharacterPrefix(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t length = Utf8SequenceLength(text, end);
    const std::size_t step = length == 0 ? 1 : length;
    if (end + step > bytes) break;
    end += step;
  }
  return text.substr(0, end);
}

std::string Cp936ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3 / 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      continue;
    }
    if (lead == 0x80) {  // the euro sign, code page 936's only single high byte
      AppendUtf8(out, 0x20AC);
      continue;
    }
    const int trailIndex = lead < 0xFF && i + 1 < text.size()
                               ? TrailIndex(static_cast<unsigned char>(text[i + 1]))
                               : -1;
    if (trailIndex < 0) {  // the next byte is read on its own
      AppendUtf8(out, kReplacement);
      continue;
    }
    const auto trail = static_cast<unsigned char>(text[i + 1]);
    const std::uint16_t code = Cp936Pair(lead - 0x81, trailIndex);
    AppendUtf8(out, code != 0 ? char32_t{code} : UserDefined(lead, trail, trailIndex));
    ++i;
  }
  return out;
}

TextEncoding RecordTextEncoding(std::string_view bytes) {
  return IsValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Cp936;
}

std::string RecordTextShown(std::string_view bytes) {
  if (RecordTextEncoding(bytes) == TextEncoding::Utf8) return std::string(bytes);
  return Cp936ToUtf8(bytes);
}

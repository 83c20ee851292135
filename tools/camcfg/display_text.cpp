#include "tools/camcfg/display_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "files/text_encoding.h"

namespace {

struct CodeRange {
  char32_t first;
  char32_t last;
};

constexpr CodeRange kHidden[] = {
    {0x00, 0x1F},        // C0 controls
    {0x7F, 0x9F},        // DEL, C1 controls (0x9B alone starts an escape sequence)
    {0xAD, 0xAD},        // soft hyphen
    {0x61C, 0x61C},      // Arabic letter mark
    {0x180E, 0x180E},    // Mongolian vowel separator
    {0x200B, 0x200F},    // zero-width space, non-joiner, joiner; LRM, RLM
    {0x2028, 0x202E},    // line and paragraph separators; embeddings, overrides
    {0x2060, 0x2064},    // word joiner, invisible operators
    {0x2066, 0x206F},    // isolates; deprecated format characters
    {0xFEFF, 0xFEFF},    // zero-width no-break space
    {0xFFF9, 0xFFFB},    // interlinear annotation
    {0xE0000, 0xE007F},  // tags
};

constexpr char kDigits[] = "0123456789abcdef";
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// `prefix` and `digits` lower-case hex digits of `value`: \x1b, \u202e.
void AppendEscape(std::string& out, char prefix, std::uint32_t value, int digits) {
  out += '\\';
  out += prefix;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

// The code point of the valid UTF-8 sequence of `length` bytes at `at`.
char32_t DecodeUtf8(std::string_view text, std::size_t at, std::size_t length) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  if (length == 1) return byte(0);
  char32_t code = byte(0) & (0xFF >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (byte(k) & 0x3F);
  return code;
}

void AppendShown(std::string& out, char32_t code, std::string_view bytes) {
  switch (code) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  if (!IsHiddenCharacter(code))
    out.append(bytes);
  else if (code < 0x80)
    AppendEscape(out, 'x', code, 2);
  else if (code <= 0xFFFF)
    AppendEscape(out, 'u', code, 4);
  else
    AppendEscape(out, 'U', code, 8);
}

}  // namespace

bool IsHiddenCharacter(char32_t code) {
  return std::any_of(std::begin(kHidden), std::end(kHidden),
                     [code](CodeRange range) { return code >= range.first && code <= range.last; });
}

std::string EscapedForTerminal(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      AppendEscape(out, 'x', static_cast<unsigned char>(text[i]), 2);
      ++i;
      continue;
    }
    AppendShown(out, DecodeUtf8(text, i, length), text.substr(i, length));
    i += length;
  }
  return out;
}

std::string ShownFieldText(std::string_view stored) {
  if (RecordTextEncoding(stored) == TextEncoding::Utf8)
    return "\"" + EscapedForTerminal(stored) + "\"";
  // One character at a time, so that what the code page leaves unassigned
  // shows as its bytes rather than as U+FFFD.
  std::string out = "\"";
  for (std::size_t i = 0; i < stored.size();) {
    const std::size_t take = static_cast<unsigned char>(stored[i]) <= 0x80
                                 ? 1
                                 : std::min<std::size_t>(2, stored.size() - i);
    const std::string decoded = Cp936ToUtf8(stored.substr(i, take));
    if (!decoded.starts_with(kReplacementUtf8)) {
      out += EscapedForTerminal(decoded);
      i += take;
      continue;
    }
    // An unassigned pair is one character of two bytes; a lead byte whose
    // next byte cannot trail is one of its own.
    const std::size_t bad = decoded == kReplacementUtf8 ? take : 1;
    for (std::size_t k = 0; k < bad; ++k)
      AppendEscape(out, 'x', static_cast<unsigned char>(stored[i + k]), 2);
    i += bad;
  }
  return out + "\" (code page 936)";
}

std::string JsonEscapedForTerminal(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size();) {
    const std::size_t length = Utf8SequenceLength(json, i);
    if (length == 0) {  // only inside a string, and never from DumpJson
      out += "\\ufffd";
      ++i;
      continue;
    }
    const char32_t code = DecodeUtf8(json, i, length);
    // Raw C0 controls are the layout between tokens: inside a string the
    // serializer has escaped them already.
    if (code < 0x20 || !IsHiddenCharacter(code)) {
      out.append(json.substr(i, length));
    } else if (code <= 0xFFFF) {
      AppendEscape(out, 'u', code, 4);
    } else {
      AppendEscape(out, 'u', 0xD800 + ((code - 0x10000) >> 10), 4);
      AppendEscape(out, 'u', 0xDC00 + ((code - 0x10000) & 0x3FF), 4);
    }
    i += length;
  }
  return out;
}

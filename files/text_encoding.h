// The encodings of the records' texts: this program writes UTF-8; cards
// written by earlier tools on a Chinese system hold code page 936 (GBK).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Length of the UTF-8 sequence that starts at text[at], or 0 when none does
// (a stray byte, an overlong form, a surrogate, a sequence cut short).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

bool IsValidUtf8(std::string_view text);

// The longest start of `text` of at most `bytes` bytes that does not end
// inside a UTF-8 character. A stray byte counts as a character of its own.
std::string_view WholeCharacterPrefix(std::string_view text, std::size_t bytes);

// `text` read as code page 936, in UTF-8. A byte or pair the code page does
// not assign becomes U+FFFD.
std::string Cp936ToUtf8(std::string_view text);

enum class TextEncoding { Utf8, Cp936 };

// How a record's text is read: as UTF-8 when it is valid UTF-8, else as
// code page 936.
TextEncoding RecordTextEncoding(std::string_view bytes);

// A record's text as the screens show it, in UTF-8.
std::string RecordTextShown(std::string_view bytes);

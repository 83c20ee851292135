// Texts from a card made safe to print. A card from another camera can hold
// any bytes in its text fields; printed raw, an escape sequence, a carriage
// return or a direction override would rewrite what the owner sees.
#pragma once

#include <string>
#include <string_view>

// True for the characters a terminal acts on or draws as nothing: C0 and C1
// controls, DEL, the direction marks, overrides and isolates, zero-width and
// other invisible format characters, line and paragraph separators, tags.
bool IsHiddenCharacter(char32_t code);

// `text` with backslash, double quote and every hidden character written
// visibly: \n, \r, \t, \xNN for the other C0 controls and DEL, \uNNNN (or
// \UNNNNNNNN) for the others. A byte that starts no UTF-8 character is
// \xNN; only bytes 80..ff can be such, so \x never means two things.
// Everything else, Chinese included, stays as it is.
std::string EscapedForTerminal(std::string_view text);

// A text field's stored bytes as `show` prints them, in double quotes:
// UTF-8 when they are valid UTF-8, else read as code page 936, as the
// screens read them, and followed by " (code page 936)". A byte or pair that
// code page 936 does not assign is \xNN.
std::string ShownFieldText(std::string_view stored);

// JSON text with every hidden character written as \uNNNN (a surrogate
// pair beyond U+FFFF). Outside its strings JSON text is ASCII without DEL,
// so only string contents change, and the value read back is the same.
std::string JsonEscapedForTerminal(std::string_view json);

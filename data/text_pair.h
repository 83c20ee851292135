// A text in both interface languages, Chinese first. Texts are UTF-8: the
// Windows program runs with the UTF-8 process code page.
#pragma once

#include <string>
#include <string_view>

struct TextPair {
  const char* zh;
  const char* en;
};

// LanguageIndex: 0 Chinese, 1 English.
constexpr const char* PickText(const TextPair& pair, int language) {
  return language == 0 ? pair.zh : pair.en;
}

// A message's CR LF and lone CR line breaks as plain line ends, as a
// terminal or a test compares them.
inline std::string MessageLines(std::string_view message) {
  std::string lines;
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (message[i] == '\r') {
      lines += '\n';
      if (i + 1 < message.size() && message[i + 1] == '\n') ++i;
    } else {
      lines += message[i];
    }
  }
  return lines;
}

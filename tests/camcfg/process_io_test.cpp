#include "tools/camcfg/process_io.h"

#include <gtest/gtest.h>

#include <string>

// A console write takes only whole characters; the rest waits for the next.
TEST(WholeUtf8Length, KeepsBackOnlyAnUnfinishedLastCharacter) {
  const std::string zhong = "\xE4\xB8\xAD";      // 中, three bytes
  const std::string emoji = "\xF0\x9F\x93\xB7";  // a camera, four bytes
  struct Case {
    std::string text;
    std::size_t whole;
  };
  const Case cases[] = {
      {"", 0},
      {"OK\n", 3},
      {zhong, 3},
      {"a" + zhong.substr(0, 1), 1},
      {"a" + zhong.substr(0, 2), 1},
      {"ab" + zhong, 5},
      {emoji, 4},
      {emoji.substr(0, 3), 0},
      {"\xC3\xA9", 2},  // é
      {"x\xC3", 1},     // é's first byte
      {"\x80\x80", 2},  // stray continuation bytes: nothing to wait for
      {"a\xFF", 2},     // never valid: passed on
  };
  for (const Case& c : cases) EXPECT_EQ(WholeUtf8Length(c.text), c.whole) << c.text;
}

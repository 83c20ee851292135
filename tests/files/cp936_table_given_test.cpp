// The code page 936 table as the page hands it in (its module carries
// none): the file the page fetches, made by the same script, checked on its
// way in, and a table needed before it came.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/cp936_table.h"
#include "files/text_encoding.h"

namespace {

std::vector<std::uint8_t> TableFile() {
  std::ifstream in(CAMSETUP_CP936_BIN, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GivenCp936Table, OnlyAWholeTableIsTakenAndNoneIsReadBeforeIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::vector<std::uint8_t> table = TableFile();
  ASSERT_EQ(table.size(), std::size_t{2} * kCp936Leads * kCp936Trails);
  EXPECT_FALSE(GiveCp936Table(nullptr, table.size()));
  for (std::size_t size : {std::size_t{0}, table.size() - 1, table.size() - 2}) {
    EXPECT_FALSE(GiveCp936Table(table.data(), size)) << size;
  }
  std::vector<std::uint8_t> longer = table;
  longer.push_back(0);
  EXPECT_FALSE(GiveCp936Table(longer.data(), longer.size()));
  // Read without its table, a card's text would turn into replacement
  // characters and be stored back so.
  EXPECT_DEATH(Cp936ToUtf8("\xD5\xD5"), "code page 936 table needed");
}

TEST(GivenCp936Table, TheFetchedFileReadsAsTheCodePage) {
  const std::vector<std::uint8_t> table = TableFile();
  ASSERT_TRUE(GiveCp936Table(table.data(), table.size()));
  struct Case {
    const char* gbk;
    const char* utf8;
  };
  // First and last rows, both halves of the trail bytes, a card's texts.
  const Case cases[] = {
      {"\x81\x40", "丂"},
      {"\xB0\xA1", "啊"},
      {"\xF7\xFE", "齄"},
      {"\xC3\xDC\xC2\xEB", "密码"},
      {"/\xD5\xD5\xC6\xAC/", "/照片/"},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp936ToUtf8(c.gbk), c.utf8) << c.utf8;
}

}  // namespace

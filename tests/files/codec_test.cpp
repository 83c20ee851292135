#include "files/codec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "files/save_path.h"
#include "support/test_support.h"

namespace {

// The stored byte of a plain 0: ror2(0x00 ^ 0xD4) = ror2(0xD4) = 0x35.
constexpr std::uint8_t kStoredZero = 0x35;

TEST(Codec, EveryByteValueSurvivesBothWays) {
  std::array<bool, 256> seen{};
  for (int v = 0; v < 256; ++v) {
    const auto b = static_cast<std::uint8_t>(v);
    EXPECT_EQ(UnscrambledByte(ScrambledByte(b)), b) << v;
    EXPECT_EQ(ScrambledByte(UnscrambledByte(b)), b) << v;
    seen[ScrambledByte(b)] = true;
  }
  for (int v = 0; v < 256; ++v) EXPECT_TRUE(seen[v]) << "no plain byte is stored as " << v;
}

TEST(Codec, StoredFormsWorkedOutByHand) {
  // plain, stored: ror2(plain ^ 0xD4)
  const struct {
    std::uint8_t plain, stored;
  } cases[] = {{0x00, kStoredZero}, {0xD4, 0x00}, {0xFF, 0xCA}, {0x81, 0x55},
               {0x05, 0x74},        {0x10, 0x31}, {0x2F, 0xFE}};
  for (const auto& c : cases) {
    std::uint8_t buffer[1] = {c.plain};
    ScrambleBytes(buffer, 1);
    EXPECT_EQ(buffer[0], c.stored) << int(c.plain);
    UnscrambleBytes(buffer, 1);
    EXPECT_EQ(buffer[0], c.plain);
  }
}

TEST(Codec, GuardsChangeNothing) {
  std::uint8_t buffer[4] = {1, 2, 3, 4};
  for (std::int32_t length : {0, -1, INT32_MIN}) {
    ScrambleBytes(buffer, length);
    UnscrambleBytes(buffer, length);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + 4),
              (std::vector<std::uint8_t>{1, 2, 3, 4}));
  }
  ScrambleBytes(nullptr, 4);  // must not crash
  UnscrambleBytes(nullptr, 4);
}

TEST(Codec, QueryFileSize) {
  SaveFolder folder;
  EXPECT_EQ(QueryFileSize(folder.file("missing").string().c_str()), 0);
  WriteBytes(folder.file("empty"), {});
  EXPECT_EQ(QueryFileSize(folder.file("empty").string().c_str()), 0);
  WriteBytes(folder.file("five"), {1, 2, 3, 4, 5});
  EXPECT_EQ(QueryFileSize(folder.file("five").string().c_str()), 5);
}

TEST(SavePathRules, SeparatorIsAddedEvenAfterOne) {
  const std::string sep(1, kPathSeparator);
  EXPECT_EQ(SettingsFilePath("C:" + sep, "CFG.BIN"), "C:" + sep + sep + "CFG.BIN");
  EXPECT_EQ(SettingsFilePath("folder", "menu.dat"), "folder" + sep + "menu.dat");
}

TEST(SavePathRules, FolderFitsUpToTheLimit) {
  EXPECT_TRUE(FitsSavePath(""));
  EXPECT_TRUE(FitsSavePath(std::string(kSavePathMax, 'a')));
  EXPECT_FALSE(FitsSavePath(std::string(kSavePathMax + 1, 'a')));
}

TEST(SavePathRules, Utf16LengthCountsAsWindowsDoes) {
  const struct {
    const char* text;
    std::size_t units;
  } cases[] = {
      {"", 0},
      {"E:\\", 3},
      {"\xC3\x9C", 1},                  // Ü: two bytes, one unit
      {"\xE7\x9B\xB8\xE6\x9C\xBA", 2},  // 相机: three bytes each
      {"\xF0\x9F\x93\xB7", 2},          // a camera emoji: a surrogate pair
      {"a\xE7\x9B", 3},                 // cut sequence: each byte stands alone
      {"\xFF\x80z", 3},                 // stray bytes
  };
  for (const auto& c : cases) EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
}

// Here the limit counts bytes (the end-to-end tests cover Windows, where it
// counts UTF-16 units): 86 characters of three bytes fit, 87 do not.
TEST(SavePathRules, LimitCountsBytesOutsideWindows) {
  std::string chinese;
  for (int i = 0; i < 87; ++i) chinese += "\xE7\x9B\xB8";  // 相
  EXPECT_EQ(SavePathLength(chinese), chinese.size());
  EXPECT_TRUE(FitsSavePath(chinese.substr(0, 86 * 3)));
  EXPECT_FALSE(FitsSavePath(chinese));
}

}  // namespace

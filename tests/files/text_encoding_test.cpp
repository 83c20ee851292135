// Texts of the records: where a cut may fall, how code page 936 reads, and
// that a field keeps its GBK bytes until the owner changes its text.
#include "files/text_encoding.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <string_view>

#include "files/text_field.h"

namespace {

TEST(WholeCharacterPrefixTest, NeverEndsInsideACharacter) {
  struct Case {
    std::string_view text;
    std::size_t bytes;
    std::string_view expected;
  };
  for (const Case& c : {
           Case{"abc", 5, "abc"},
           Case{"abc", 2, "ab"},
           Case{"a中b", 3, "a"},  // 中 would end at byte 4
           Case{"a中b", 4, "a中"},
           Case{"中文", 5, "中"},
           Case{"é€😀", 5, "é€"},  // 2 + 3 bytes; the 4-byte emoji stays out
           Case{"é€😀", 8, "é€"},
           Case{"é€😀", 9, "é€😀"},
           Case{"\xD5\xD5x", 1, "\xD5"},  // stray bytes stand alone
           Case{"", 0, ""},
           Case{"x", 0, ""},
       }) {
    EXPECT_EQ(WholeCharacterPrefix(c.text, c.bytes), c.expected) << c.text << " / " << c.bytes;
  }
}

TEST(Utf8Test, ValidityFollowsTheStandard) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("/照片/红外相机"));
  EXPECT_FALSE(IsValidUtf8("\xD5\xD5\xC6\xAC"));  // 照片 in GBK
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong '/'
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // a surrogate
  EXPECT_FALSE(IsValidUtf8("\xE4\xB8"));          // cut short
}

TEST(Cp936Test, DecodesGbkIntoUtf8) {
  struct Case {
    std::string_view gbk;
    std::string_view utf8;
  };
  for (const Case& c : {
           Case{"/\xD5\xD5\xC6\xAC/\xBA\xEC\xCD\xE2", "/照片/红外"},
           Case{"\xA1\xA3", "。"},                     // the coordinate dump's full stop
           Case{"\x81\x40", "丂"},                     // first pair of the extension
           Case{"\xFE\x4F", "﨩"}, Case{"\x80", "€"},  // the single-byte euro sign
           Case{"\xAA\xA1", "\xEE\x80\x80"},           // user-defined: U+E000
           Case{"\xF8\xA1", "\xEE\x88\xB4"},           // U+E234
           Case{"\xA1\x40", "\xEE\x93\x86"},           // U+E4C6
           Case{"ab\xFF", "ab\xEF\xBF\xBD"},           // 0xFF is no lead byte
           Case{"\xD5", "\xEF\xBF\xBD"},               // a lead byte at the end
           Case{"\xD5/", "\xEF\xBF\xBD/"},             // a lead byte before ASCII keeps the ASCII
       }) {
    EXPECT_EQ(Cp936ToUtf8(c.gbk), c.utf8);
  }
}

TEST(RecordTextTest, UnchangedGbkIsStoredBackByteForByte) {
  char field[33];
  std::memset(field, 0x5A, sizeof field);
  CopyText(field, "/\xD5\xD5\xC6\xAC");  // a card from an earlier tool
  const std::string shown = ShownText(field);
  EXPECT_EQ(shown, "/照片");
  EXPECT_EQ(RecordTextEncoding(FieldText(field)), TextEncoding::Cp936);

  char before[33];
  std::memcpy(before, field, sizeof field);
  StoreShownText(field, shown);
  EXPECT_EQ(0, std::memcmp(before, field, sizeof field));

  // A change is stored as UTF-8; the bytes after the terminator stay.
  StoreShownText(field, "/照片2");
  EXPECT_EQ(FieldText(field), "/照片2");
  EXPECT_EQ(field[10], 0x5A);

  // A UTF-8 field is simply copied.
  StoreShownText(field, "/x");
  EXPECT_EQ(FieldText(field), "/x");
}

TEST(RecordTextTest, CopyTextNeverCutsACharacter) {
  char field[33];
  // 16 characters of three bytes: 48 bytes for a field of 32.
  CopyText(field, "二〇二六年冬季上传照片红外相机冬");
  EXPECT_EQ(FieldText(field), "二〇二六年冬季上传照");
  EXPECT_TRUE(IsValidUtf8(FieldText(field)));
}

}  // namespace

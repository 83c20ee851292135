// The one rule for the edits' byte limits that every binding applies.
#include "ui/edit_limits.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

// An entry of `typed` over [from, to) of `before`, as the edit made it.
EditText Enter(std::string_view before, std::size_t from, std::size_t to, std::string_view typed,
               std::size_t limit) {
  std::string after(before.substr(0, from));
  after += typed;
  after += before.substr(to);
  return LimitEntry(before, after, from + typed.size(), limit);
}

TEST(LimitEntryTest, ShortensOnlyWhatEnters) {
  struct Case {
    const char* what;
    std::string_view before;
    std::size_t from, to;
    std::string_view typed;
    std::size_t limit;
    EditText expected;
  };
  for (const Case& c : {
           Case{"under", "/照", 1, 1, "片", 32, {"/片照", 4}},
           Case{"exactly at",
                "1234567890123456789012345678",
                28,
                28,
                "红外",
                34,
                {"1234567890123456789012345678红外", 34}},
           Case{"past: whole characters only", "/照片/", 8, 8, "红外相机", 15, {"/照片/红外", 14}},
           Case{"into the middle of a full edit", "abcd", 2, 2, "中", 4, {"abcd", 2}},
           Case{"into the middle, room for one", "abcd", 2, 2, "中文", 7, {"ab中cd", 5}},
           Case{"over a selection", "abcdef", 1, 4, "中文x", 7, {"a中ef", 4}},
           Case{"a paste at the end",
                "/a",
                2,
                2,
                "/照片/红外相机/二〇二六年冬季上传",
                32,
                {"/a/照片/红外相机/二〇二", 32}},
           Case{"a letter equal to the one before it", "aa", 1, 1, "ab", 3, {"aaa", 2}},
           Case{"deleting from a text over the limit", "abcdef", 2, 3, "", 4, {"abdef", 2}},
           Case{"typing into a text over the limit", "abcdef", 6, 6, "g", 4, {"abcdef", 6}},
       }) {
    EXPECT_EQ(Enter(c.before, c.from, c.to, c.typed, c.limit), c.expected) << c.what;
  }
}

TEST(LimitWholeTextTest, CutsAtTheLastWholeCharacter) {
  EXPECT_EQ(LimitWholeText("/照片/红外相机/二〇二六年冬季上传", 32), "/照片/红外相机/二〇二");
  EXPECT_EQ(LimitWholeText("8080", 4), "8080");
  EXPECT_EQ(LimitWholeText("", 4), "");
}

TEST(CaretUnitsTest, BytesAndUtf16UnitsConvert) {
  const std::string_view text = "a中😀b";  // bytes 1+3+4+1, UTF-16 units 1+1+2+1
  EXPECT_EQ(Utf16Offset(text, 0), 0u);
  EXPECT_EQ(Utf16Offset(text, 4), 2u);
  EXPECT_EQ(Utf16Offset(text, 8), 4u);
  EXPECT_EQ(Utf16Offset(text, 99), 5u);
  EXPECT_EQ(Utf8Offset(text, 2), 4u);
  EXPECT_EQ(Utf8Offset(text, 4), 8u);
  EXPECT_EQ(Utf8Offset(text, 5), 9u);
  EXPECT_EQ(Utf8Offset(text, 99), 9u);
}

TEST(EditLimitsTest, TracksTheTextEachEntryStartsFrom) {
  EditLimits limits;
  limits.SetLimit(7, 4, "");
  EXPECT_TRUE(limits.Limited(7));
  EXPECT_FALSE(limits.Limited(8));
  EXPECT_EQ(limits.Entered(7, "ab", 2), std::nullopt);  // fits: accepted
  EXPECT_EQ(limits.Entered(7, "ab中", 5), (EditText{"ab", 2}));
  EXPECT_EQ(limits.Entered(7, "abc", 3), std::nullopt);  // from "ab", not "ab中"

  // Text set by code is shown whole and is what the next entry starts from.
  limits.Accept(7, "123456");
  EXPECT_EQ(limits.Entered(7, "1234567", 7), (EditText{"123456", 6}));

  EXPECT_EQ(limits.Settled(7, "/照片"), (std::optional<std::string>{"/照"}));
  EXPECT_EQ(limits.Settled(7, "8080"), std::nullopt);
  EXPECT_EQ(limits.Entered(7, "8080", 4), std::nullopt);

  limits.SetLimit(7, 0, "");
  EXPECT_FALSE(limits.Limited(7));
  EXPECT_EQ(limits.Entered(7, "longer than four", 3), std::nullopt);
}

}  // namespace

// A card from a second-hand camera may hold any bytes in its texts: show,
// show --json and check print them so that nothing reaches the terminal
// that it would act on, and so that every byte can still be told.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "files/send_set.h"
#include "files/text_encoding.h"
#include "support/test_support.h"
#include "tests/camcfg/camcfg_fixture.h"
#include "tools/camcfg/commands.h"
#include "tools/camcfg/field_values.h"
#include "tools/camcfg/fields.h"

namespace {

using namespace camcfg_test;

struct Hostile {
  const char* what;
  const char* entry;   // the field holding it
  std::string stored;  // its bytes; as many as the field holds means no terminator
  std::string shown;   // show's value column
  const char* hex;     // show --json's {"hex": ...}, or null for a string of the bytes
  std::string inJson;  // how the JSON text writes it
};

const std::vector<Hostile>& HostileTexts() {
  static const std::vector<Hostile> cases = {
      {"markup", "sSmtpSet.szServer", "<script>alert(1)</script>", "\"<script>alert(1)</script>\"",
       nullptr, "\"<script>alert(1)</script>\""},
      {"quotes and backslash", "sSmtpSet.szPassword", "'a\"b\\c'", "\"'a\\\"b\\\\c'\"", nullptr,
       "\"'a\\\"b\\\\c'\""},
      {"right-to-left override", "sMmsSet.szPort",
       "\xE2\x80\xAE"
       "0808",
       "\"\\u202e0808\"", nullptr, "\"\\u202e0808\""},
      {"isolates", "szFileFullName[0]", "\xE2\x81\xA6gpj.exe\xE2\x81\xA9",
       "\"\\u2066gpj.exe\\u2069\"", nullptr, "\"\\u2066gpj.exe\\u2069\""},
      {"screen-clearing escape", "sMmsSet.szPort", "\x1b[2J", "\"\\x1b[2J\"", nullptr,
       "\"\\u001b[2J\""},
      {"C1 control introducer", "sMmsSet.szPort",
       "\xC2\x9B"
       "2J",
       "\"\\u009b2J\"", nullptr, "\"\\u009b2J\""},
      {"C1 byte, not UTF-8", "sFtpSet.szServer",
       "\x9B"
       "31m",
       "\"\\x9b31m\" (code page 936)", "9b33316d", "\"9b33316d\""},
      {"line ends", "sMmsSet.szPort", "80\r\nOK", "\"80\\r\\nOK\"", nullptr, "\"80\\r\\nOK\""},
      {"title escape filling the field", "sMmsSet.szPort", "\x1b]0;pwn!\x07",
       "\"\\x1b]0;pwn!\\x07\"", nullptr, "\"\\u001b]0;pwn!\\u0007\""},
      {"zero width and byte order mark", "sSmtpSet.szAddr", "a\xE2\x80\x8B@b\xEF\xBB\xBF",
       "\"a\\u200b@b\\ufeff\"", nullptr, "\"a\\u200b@b\\ufeff\""},
      {"line separator", "sSmtpSet.szUserName", "a\xE2\x80\xA8z", "\"a\\u2028z\"", nullptr,
       "\"a\\u2028z\""},
      {"tag character", "DebugUrl", "x\xF3\xA0\x80\x81", "\"x\\U000e0001\"", nullptr,
       "\"x\\udb40\\udc01\""},
      {"UTF-8 cut short", "szRecp[2]", "ab\xC3", "\"ab\\xc3\" (code page 936)", "6162c3",
       "\"6162c3\""},
      // 你, a lead byte no pair starts with, a lead whose next byte (DEL)
      // cannot trail, a pair the code page leaves unassigned.
      {"invalid code page 936", "szCloudMail", "\xC4\xE3\xFF\x81\x7F\xA2\xAB",
       "\"你\\xff\\x81\\x7f\\xa2\\xab\" (code page 936)", "c4e3ff817fa2ab", "\"c4e3ff817fa2ab\""},
      {"Chinese stays", "szRemoteEmail", "相机@例子.中国", "\"相机@例子.中国\"", nullptr,
       "\"相机@例子.中国\""},
  };
  return cases;
}

// What a terminal must never get from a card: a byte that is not UTF-8, a
// control other than the line end, a direction or invisible character.
std::string FirstForbidden(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) return "byte " + HexOf(text.substr(i, 1)) + " at " + std::to_string(i);
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const bool control = (length == 1 && (b(0) < 0x20 || b(0) == 0x7F) && b(0) != '\n') ||
                         (length == 2 && b(0) == 0xC2 && b(1) < 0xA0);
    const std::string_view sequence = text.substr(i, length);
    const bool invisible = sequence == "\xEF\xBB\xBF" || sequence.starts_with("\xF3\xA0") ||
                           (sequence.starts_with("\xE2\x80") && b(2) >= 0x8B && b(2) <= 0x8F) ||
                           (sequence.starts_with("\xE2\x80") && b(2) >= 0xA8 && b(2) <= 0xAE) ||
                           (sequence.starts_with("\xE2\x81") && b(2) >= 0xA6 && b(2) <= 0xA9);
    if (control || invisible) return "character " + HexOf(sequence) + " at " + std::to_string(i);
    i += length;
  }
  return "";
}

// "sSmtpSet.szServer" and "szRecp[2]" as JSON pointers.
Json::json_pointer PointerTo(std::string_view entry) {
  std::string pointer = "/";
  for (char c : entry) {
    if (c == '.' || c == '[')
      pointer += '/';
    else if (c != ']')
      pointer += c;
  }
  return Json::json_pointer(pointer);
}

class HostileTextTest : public CamcfgTest {
 protected:
  // A fresh CFG.BIN with `stored` as the bytes of `entry`, through the
  // codec as the camera would find it.
  void WriteCardWith(const Hostile& c) {
    std::vector<std::uint8_t> plain = PlainBytes(FreshSendSet());
    const FieldRef ref = FindField(RecordKind::SendSet, c.entry);
    ASSERT_NE(ref.field, nullptr) << c.entry;
    ASSERT_LE(c.stored.size(), ref.field->size) << c.what;
    std::uint8_t* at = plain.data() + ElementOffset(*ref.field, ref.index);
    std::memcpy(at, c.stored.data(), c.stored.size());
    if (c.stored.size() < ref.field->size) at[c.stored.size()] = 0;
    WriteRecord("CFG.BIN", plain);
  }
};

TEST_F(HostileTextTest, ShowJsonAndCheckPrintNothingATerminalActsOn) {
  for (const Hostile& c : HostileTexts()) {
    SCOPED_TRACE(c.what);
    WriteCardWith(c);

    const RunResult shown = Run({"show", Path("CFG.BIN")});
    ASSERT_EQ(shown.code, 0) << shown.err;
    std::string name = c.entry;
    name.resize(26, ' ');
    EXPECT_NE(shown.out.find("\n" + name + " " + c.shown + " "), std::string::npos) << shown.out;
    EXPECT_EQ(FirstForbidden(shown.out), "");
    EXPECT_EQ(shown.err, "");

    const RunResult json = Run({"show", Path("CFG.BIN"), "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    EXPECT_EQ(FirstForbidden(json.out), "");
    EXPECT_NE(json.out.find(c.inJson), std::string::npos) << json.out;
    const Json value = ParsedJson(json.out);
    const Json expected =
        c.hex != nullptr ? Json::object({{"hex", c.hex}}) : Json(std::string(c.stored));
    EXPECT_EQ(value.at(PointerTo(c.entry)), expected);

    const RunResult checked = Run({"check", Path("CFG.BIN")});
    EXPECT_EQ(checked.code, kExitCheckFailed) << checked.err;
    EXPECT_EQ(FirstForbidden(checked.out), "");
    EXPECT_EQ(FirstForbidden(checked.err), "");
    if (std::string_view(c.entry) == "sMmsSet.szPort") {
      EXPECT_NE(checked.out.find("\nsMmsSet.szPort: " + c.shown + " is not a port (allowed: "),
                std::string::npos)
          << checked.out;
    }
  }
}

}  // namespace

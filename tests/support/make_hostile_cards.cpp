// Writes the hostile cards: CFG.BIN files from a second-hand camera whose
// text fields hold markup, quotes, direction marks, control characters,
// line breaks, fields without their terminator, and byte sequences that are
// neither UTF-8 nor GBK. Each card is an FTP record with hand-typed network
// parameters, so the parameter page shows every FTP and 3G field and the
// send page the first e-mail recipient; Generate accepts it as it stands.
//
//   make_hostile_cards DIR          writes DIR/<card>/CFG.BIN and
//                                   DIR/hostile-texts.json (what each edit
//                                   shows, as the screens decode it)
//   make_hostile_cards --check DIR  fails when DIR holds anything else
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "files/codec.h"
#include "files/send_set.h"
#include "files/text_encoding.h"
#include "files/text_field.h"

namespace {

// The texts of one card, as raw bytes; a text as long as its field has no
// terminator.
struct HostileCard {
  const char* name;
  std::string_view ftpServer, ftpUser, ftpPassword, ftpDir, apn, account, password, email;
};

using namespace std::string_view_literals;

// clang-format off
const HostileCard kCards[] = {
  {"hostile-markup",
   "<img src=x onerror=window.__hostile=1>",
   "<script>window.__hostile=2</script>",
   "<svg/onload=window.__hostile=3>",
   "<b>x</b>",
   "<iframe src=javascript:window.__hostile=4>",
   "</dialog><a href=//x>",
   "<style>*{color:red}</style>",
   "<img src=//127.0.0.1:1/x.png>"},
  {"hostile-quotes",
   "\"'`\"'`",
   "';window.__hostile=5;//",
   "\"><x onclick=\"",
   "`${window.__hostile=6}`",
   "\\\"\\'",
   "&quot;&lt;&#x3C;",
   "'\"",
   "a\"b'c`d@x"},
  {"hostile-bidi",
   "\u202Egpj.exe",
   "\u200F\u200Eab\u061C",
   "\u2066x\u2067y\u2068z\u2069",
   "\u202A\u202B\u202C\u202D",
   "\xEF\xBB\xBF" "apn\u2028\u2029",
   "\u202E\u202E\u202E",
   "pw\u202E",
   "\u202Emoc.x@y"},
  {"hostile-control",
   "a\x01\x02\x03\x04\x05\x06\x07\x08z",
   "\x1B[31mred\x1B[0m",
   "\t\x0B\x0C\x0E\x0F\x10\x1F",
   "\x7F/del",
   "c1\u0080\u0085\u009B\u009F",
   "\x1B]0;title\x07",
   "\x11\x12\x13\x14",
   "\x1B" "c@x"},
  {"hostile-newlines",
   "ftp.example.org\r\nHost: x",
   "user\nname",
   "pass\rword",
   "\r\n\r\n",
   "apn\n",
   "\nacct",
   "\r",
   "a@b\r\nc"},
  {"hostile-unterminated",
   "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"sv,
   "UUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUU"sv,
   "PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP"sv,
   // A character cut by the field's end.
   "/dddddddddddddddddddddddddddddd\xE4\xB8"sv,
   "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\xD6"sv,
   "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD"
   "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD"sv,
   "pppppppppppppppppppppppppppppppp\xC3"sv,
   "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee@"sv},
  {"hostile-bad-utf8",
   "\xC3\x28srv",
   "\xA0\xA1user",
   "\xE2\x28\xA1",
   "\xC0\xAF",
   "\xED\xA0\x80\xED\xBF\xBF",
   "\xF8\x88\x80\x80\x80",
   "\xFE\xFF",
   "\xF0\x90\x28\xBC@x"},
  {"hostile-bad-gbk",
   "\x81\x20srv",
   "user\x81",
   "\xFF\xFF",
   "\x80\xA1\x7F",
   "\xAA\xA1\xFE\xFE",
   "\x81\x30\x81\x30",
   "\xD6\xD0\x81",
   "\xA1@\xFF"},
};
// clang-format on

template <std::size_t N>
void Put(char (&field)[N], std::string_view bytes) {
  std::memset(field, 0, N);
  std::memcpy(field, bytes.data(), bytes.size() < N ? bytes.size() : N);
}

SendSet RecordOf(const HostileCard& card) {
  SendSet r = FreshSendSet();
  r.bySendBy = kSendByFtp | IF_SEND_BY_APP_SET_FLG;
  r.byOperatorCountry = 43;  // after the database: parameters typed by hand
  r.sTime = SendTimeAt(2025, 6, 1, 12, 0, 0);
  Put(r.sFtpSet.szServer, card.ftpServer);
  Put(r.sFtpSet.szUserName, card.ftpUser);
  Put(r.sFtpSet.szPassword, card.ftpPassword);
  Put(r.sFtpSet.szFtpDir, card.ftpDir);
  r.sFtpSet.iFtpDirType = 1;
  Put(r.sSmtpSet.sz3GSmtpApN, card.apn);
  Put(r.sSmtpSet.sz3GSmtpAccount, card.account);
  Put(r.sSmtpSet.sz3GSmtpPassword, card.password);
  Put(r.szRecp[2], card.email);
  r.uwRecpLen[2] = static_cast<std::uint16_t>(FieldText(r.szRecp[2]).size());
  return r;
}

std::string FileBytes(const SendSet& record) {
  std::string bytes(sizeof record, '\0');
  std::memcpy(bytes.data(), &record, sizeof record);
  ScrambleBytes(reinterpret_cast<std::uint8_t*>(bytes.data()),
                static_cast<std::int32_t>(bytes.size()));
  return bytes;
}

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

struct Shown {
  int screen;
  int id;
  std::string text;
};

// What each edit shows of the card, by screen template and control id.
std::vector<Shown> ShownTexts(const SendSet& r) {
  constexpr int kParameters = 107;
  constexpr int kSend = 106;
  return {
      {kParameters, 40007, ShownText(r.sFtpSet.szServer)},
      {kParameters, 40012, ShownText(r.sFtpSet.szUserName)},
      {kParameters, 40010, ShownText(r.sFtpSet.szPassword)},
      {kParameters, 40017, ShownText(r.sFtpSet.szFtpDir)},
      {kParameters, 40080, ShownText(r.sSmtpSet.sz3GSmtpApN)},
      {kParameters, 40075, ShownText(r.sSmtpSet.sz3GSmtpAccount)},
      {kParameters, 40077, ShownText(r.sSmtpSet.sz3GSmtpPassword)},
      {kSend, 40000, ShownText(r.szRecp[2])},
  };
}

std::string TextsJson() {
  std::string out = "{\"cards\": [\n";
  bool firstCard = true;
  for (const HostileCard& card : kCards) {
    out += firstCard ? "" : ",\n";
    firstCard = false;
    out += std::string("  {\"name\": \"") + card.name + "\", \"shown\": [";
    bool first = true;
    for (const Shown& shown : ShownTexts(RecordOf(card))) {
      out += first ? "\n" : ",\n";
      first = false;
      out += "    {\"screen\": " + std::to_string(shown.screen) +
             ", \"id\": " + std::to_string(shown.id) + ", \"text\": " + JsonString(shown.text) +
             "}";
    }
    out += "]}";
  }
  return out + "\n]}\n";
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes `bytes` to `path`, or with `check` only compares; false on a
// difference or a failed write.
bool Emit(const std::filesystem::path& path, const std::string& bytes, bool check) {
  if (check) {
    if (ReadAll(path) == bytes) return true;
    std::fprintf(stderr, "%s is not what make_hostile_cards writes\n", path.string().c_str());
    return false;
  }
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (out) return true;
  std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::string_view(argv[1]) == "--check";
  if (argc != 2 && !check) {
    std::fprintf(stderr, "usage: make_hostile_cards [--check] DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[argc - 1];
  bool ok = true;
  for (const HostileCard& card : kCards) {
    ok = Emit(dir / card.name / kSendSetFileName, FileBytes(RecordOf(card)), check) && ok;
  }
  ok = Emit(dir / "hostile-texts.json", TextsJson(), check) && ok;
  return ok ? 0 : 1;
}

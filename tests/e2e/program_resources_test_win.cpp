// The resources inside camsetup.exe as the program and the shell find them:
// dialog templates, logo, icon groups, version and manifest; and camcfg.exe's
// version.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "version.h"

namespace {

// One control of a dialog template as TemplateReader keeps it. The help id, extended style and
// text are read and then dropped. Position and size are in dialog units.
struct DialogControl {
  DWORD style;
  int x, y, cx, cy;
  int id;
  std::wstring className;  // or "#<ordinal>"
};

// The parts of a dialog template that the tests compare. pointSize and font stay zero and empty
// when the template lacks DS_SETFONT.
struct DialogTemplate {
  DWORD style = 0;
  int cx = 0, cy = 0;
  int pointSize = 0;
  std::wstring font;
  std::vector<DialogControl> controls;
};

// Reads a DLGTEMPLATEEX (the only form the resource compiler writes here).
class TemplateReader {
 public:
  // The reader does not own the bytes, so they must outlive it. Read walks them once from offset
  // zero, which means each reader serves a single Read call.
  TemplateReader(const BYTE* data, std::size_t size) : data_(data), size_(size) {}

  // Reading past the end clears ok_ and yields zeros, so Read keeps parsing without checks and
  // reports failure once at the end. A false result can leave dialog partly filled.
  bool Read(DialogTemplate& dialog) {
    // The template must open with version 1 and then 0xFFFF. Because || short-circuits, the second
    // word is only read when the first is 1. A template without this opening is rejected.
    if (Word() != 1 || Word() != 0xFFFF) return false;
    Dword();  // help id
    Dword();  // extended style
    dialog.style = Dword();
    const int count = Word();
    Word();  // x
    Word();  // y
    // Sizes are stored as signed 16-bit values, so the cast through short keeps negatives: 0xFFFF
    // becomes -1, not 65535.
    dialog.cx = static_cast<short>(Word());
    dialog.cy = static_cast<short>(Word());
    NameOrOrdinal();  // menu
    NameOrOrdinal();  // class
    String();         // caption
    // The font fields exist only when the style has DS_SETFONT. Reading them otherwise would shift
    // every later field.
    if (dialog.style & DS_SETFONT) {
      dialog.pointSize = Word();
      Word();  // weight
      Word();  // italic, charset
      dialog.font = String();
    }
    // Checking ok_ stops the loop after the control during which the bytes ran out. That last,
    // zero-padded control is still pushed.
    for (int i = 0; i < count && ok_; ++i) {
      // Each control item starts on a four-byte boundary, counted from the start of the resource.
      Align();
      DialogControl control{};
      Dword();  // help id
      Dword();  // extended style
      control.style = Dword();
      control.x = static_cast<short>(Word());
      control.y = static_cast<short>(Word());
      control.cx = static_cast<short>(Word());
      control.cy = static_cast<short>(Word());
      control.id = static_cast<int>(Dword());
      control.className = NameOrOrdinal();
      NameOrOrdinal();  // text
      // The word after the text counts extra creation bytes, which are skipped unread. at_ may
      // then pass size_, and the next Word catches that.
      const WORD extra = Word();
      at_ += extra;
      dialog.controls.push_back(control);
    }
    return ok_;
  }

 private:
  // Returns 0 and clears ok_ through the comma expression when two bytes don't remain, and at_
  // then stays put. memcpy avoids an unaligned read.
  WORD Word() {
    if (at_ + 2 > size_) return ok_ = false, 0;
    WORD value;
    std::memcpy(&value, data_ + at_, 2);
    at_ += 2;
    return value;
  }
  // The low word is read into its own variable so the two Word calls run in a fixed order. For
  // example, words 0x1234 then 0x5678 give 0x56781234.
  DWORD Dword() {
    const DWORD low = Word();
    return low | (static_cast<DWORD>(Word()) << 16);
  }
  // Reads UTF-16 units up to a zero terminator, which is consumed but not stored. Running out of
  // bytes ends the string with what was read so far.
  std::wstring String() {
    std::wstring text;
    for (WORD c = Word(); ok_ && c != 0; c = Word()) text.push_back(static_cast<wchar_t>(c));
    return text;
  }
  // A first word of 0 means no name and gives an empty string. 0xFFFF is followed by a number
  // returned as "#<n>", so FFFF 0081 gives "#129". Any other word is the first character of a
  // zero-terminated string.
  std::wstring NameOrOrdinal() {
    const WORD first = Word();
    if (first == 0) return {};
    if (first == 0xFFFF) return L"#" + std::to_wstring(Word());
    std::wstring text(1, static_cast<wchar_t>(first));
    return text + String();
  }
  // Rounds at_ up to a multiple of four: 13 becomes 16, and 16 stays 16.
  void Align() { at_ = (at_ + 3) & ~static_cast<std::size_t>(3); }

  const BYTE* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// Each test gets the program image loaded only as data and image resources, so none of its code
// runs. TearDown frees it even after a failed test.
class ProgramResources : public testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryExW(e2e::ProgramPath().c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module_, nullptr) << "cannot load " << e2e::Utf8Path(e2e::ProgramPath());
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }

  // Returns a copy of the resource bytes, or empty when the type has no such id. The copy stays
  // valid after FreeLibrary.
  std::vector<BYTE> Resource(LPCSTR type, int id) {
    HRSRC found = FindResourceA(module_, MAKEINTRESOURCEA(id), type);
    if (found == nullptr) return {};
    HGLOBAL loaded = LoadResource(module_, found);
    const auto* bytes = static_cast<const BYTE*>(LockResource(loaded));
    return {bytes, bytes + SizeofResource(module_, found)};
  }

  // Failures are non-fatal, so the calling test continues with whatever was parsed, possibly an
  // empty template.
  DialogTemplate Dialog(int id) {
    DialogTemplate dialog;
    const std::vector<BYTE> bytes = Resource(RT_DIALOG, id);
    EXPECT_FALSE(bytes.empty()) << "no dialog " << id;
    EXPECT_TRUE(TemplateReader(bytes.data(), bytes.size()).Read(dialog)) << "dialog " << id;
    return dialog;
  }

  // Stays null when loading fails; the ASSERT in SetUp then skips the test body.
  HMODULE module_ = nullptr;
};

struct TemplateCase {
  int id;
  int cx, cy;
  DWORD style;
};

// Style bits shared by every screen template. The first case adds WS_VISIBLE, DS_3DLOOK and
// DS_FIXEDSYS on top.
constexpr DWORD kScreen =
    DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// For each dialog, compares the size, the exact style, the font face and point size, and checks
// that control ids are pairwise distinct. An empty control list fails.
TEST_F(ProgramResources, EveryDialogTemplateHasItsSizeFontStyleAndUniqueIds) {
  const TemplateCase cases[] = {
      {111, 257, 135, kScreen | WS_VISIBLE | DS_3DLOOK | DS_FIXEDSYS},
      {113, 361, 425, kScreen},
      {107, 292, 386, kScreen},
      {106, 292, 386, kScreen},
  };
  for (const TemplateCase& c : cases) {
    SCOPED_TRACE(c.id);
    const DialogTemplate dialog = Dialog(c.id);
    EXPECT_EQ(dialog.cx, c.cx);
    EXPECT_EQ(dialog.cy, c.cy);
    EXPECT_EQ(dialog.style, c.style);
    EXPECT_EQ(dialog.font, L"Ms Shell Dlg");
    EXPECT_EQ(dialog.pointSize, 8);
    std::vector<int> ids;
    for (const DialogControl& control : dialog.controls) {
      // A pairwise comparison against every earlier id, so each repeat reports its own failure.
      for (int seen : ids) EXPECT_NE(seen, control.id);
      ids.push_back(control.id);
    }
    EXPECT_FALSE(ids.empty());
  }
}

// The expected list is in template order because Read returns controls in that order, and a dialog
// creates its controls in it.
TEST_F(ProgramResources, MainSetupControlsInTemplateOrder) {
  struct Expected {
    int id;
    int x, y, cx, cy;
    DWORD kind;  // the style bits that make the control what it is
  };
  const Expected expected[] = {
      {40006, 32, 57, 28, 9, SS_LEFT | WS_DISABLED},
      {40005, 22, 83, 107, 36, BS_GROUPBOX},
      {40002, 140, 97, 99, 22, BS_PUSHBUTTON | WS_TABSTOP},
      {40000, 140, 73, 99, 22, BS_DEFPUSHBUTTON | WS_TABSTOP},
      {40004, 30, 99, 88, 20, CBS_DROPDOWN | CBS_HASSTRINGS},
      {40003, 21, 44, 107, 30, BS_GROUPBOX},
      {40007, 140, 44, 99, 26, BS_GROUPBOX},
      {40001, 146, 53, 88, 20, CBS_DROPDOWN | CBS_HASSTRINGS},
  };
  const DialogTemplate dialog = Dialog(111);
  ASSERT_EQ(dialog.controls.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const DialogControl& control = dialog.controls[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(e.id);
    EXPECT_EQ(control.id, e.id);
    EXPECT_EQ(control.x, e.x);
    EXPECT_EQ(control.y, e.y);
    EXPECT_EQ(control.cx, e.cx);
    EXPECT_EQ(control.cy, e.cy);
    // Only the kind and WS_DISABLED/WS_TABSTOP: no sorted lists, nothing else.
    EXPECT_EQ(control.style & ~(WS_CHILD | WS_VISIBLE | WS_GROUP), e.kind);
    // WS_VISIBLE is masked out of the comparison above, so it is checked separately here. WS_CHILD
    // and WS_GROUP are left unchecked.
    EXPECT_TRUE(control.style & WS_VISIBLE);
  }
}

// Collects the ids of controls with WS_TABSTOP in template order, which is the order the Tab key
// follows.
TEST_F(ProgramResources, CameraSetupTabOrder) {
  std::vector<int> tabStops;
  for (const DialogControl& control : Dialog(113).controls) {
    if (control.style & WS_TABSTOP) tabStops.push_back(control.id);
  }
  // Year, month, day, hour, minute, second, Browse, path, Default, Generate.
  EXPECT_EQ(tabStops, (std::vector<int>{40039, 40040, 40042, 40043, 40044, 40045, 40073, 40094,
                                        40095, 40096}));
}

// LR_CREATEDIBSECTION keeps the bitmap's own bit depth, so biBitCount can be checked. GetObjectW
// fills a whole DIBSECTION only for a DIB section, hence the size check.
TEST_F(ProgramResources, LogoIs360By52In24Bits) {
  auto* logo = static_cast<HBITMAP>(LoadImageW(module_, MAKEINTRESOURCEW(114), IMAGE_BITMAP, 0, 0,
                                               LR_CREATEDIBSECTION | LR_DEFAULTSIZE));
  ASSERT_NE(logo, nullptr);
  DIBSECTION section{};
  ASSERT_EQ(GetObjectW(logo, sizeof section, &section), static_cast<int>(sizeof section));
  EXPECT_EQ(section.dsBm.bmWidth, 360);
  EXPECT_EQ(section.dsBm.bmHeight, 52);
  EXPECT_EQ(section.dsBmih.biBitCount, 24);
  DeleteObject(logo);
}

#pragma pack(push, 2)
// One entry of an icon group resource. pack(2) makes it 14 bytes, where natural alignment would
// make it 16.
struct GroupIconEntry {
  BYTE width, height, colors, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

// The group opens with a 6-byte header whose third word is the entry count, and the entries
// follow. A count larger than the bytes stops at the last whole entry. With 50 bytes and a count
// of 4, entry offsets end at 20, 34 and 48, so three entries are read. A width of 0 stands for 256
// pixels.
std::vector<std::pair<int, int>> IconSizes(const std::vector<BYTE>& group) {
  std::vector<std::pair<int, int>> sizes;  // (pixels, bits per pixel)
  if (group.size() < 6) return sizes;
  WORD count;
  std::memcpy(&count, group.data() + 4, 2);
  for (WORD i = 0; i < count && 6 + (i + 1) * sizeof(GroupIconEntry) <= group.size(); ++i) {
    GroupIconEntry entry;
    std::memcpy(&entry, group.data() + 6 + i * sizeof(GroupIconEntry), sizeof entry);
    sizes.emplace_back(entry.width == 0 ? 256 : entry.width, entry.bitCount);
  }
  return sizes;
}

// Stores the first name it is given and returns FALSE to stop the enumeration there. For integer
// ids, that name's pointer value is the id itself.
BOOL CALLBACK FirstName(HMODULE, LPCSTR, LPSTR name, LONG_PTR first) {
  *reinterpret_cast<ULONG_PTR*>(first) = reinterpret_cast<ULONG_PTR>(name);
  return FALSE;
}

// Each group's entries are compared as (pixels, bits per pixel) in their stored order.
TEST_F(ProgramResources, IconGroups) {
  using Sizes = std::vector<std::pair<int, int>>;
  EXPECT_EQ(IconSizes(Resource(RT_GROUP_ICON, 117)), (Sizes{{32, 32}, {24, 32}, {16, 32}}));
  EXPECT_EQ(IconSizes(Resource(RT_GROUP_ICON, 119)),
            (Sizes{{48, 8}, {32, 8}, {24, 8}, {16, 8}, {48, 32}, {32, 32}, {24, 32}, {16, 32}}));
  // The shell shows the first icon group.
  ULONG_PTR first = 0;
  // The result is not checked: stopping early from the callback makes the enumeration report
  // failure.
  EnumResourceNamesA(module_, RT_GROUP_ICON, FirstName, reinterpret_cast<LONG_PTR>(&first));
  EXPECT_EQ(first, 117u);
}

// The version resource of a program: the file version is the program's own,
// 1.2.2.33; the product version is the release (VERSION). camsetup.exe and
// camcfg.exe (its path in CAMCFG_EXE) carry the same.
void ExpectVersions(HMODULE module, const std::wstring& originalName) {
  // The version resource has id 1. An ASSERT here returns from this helper and ends its checks.
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), RT_VERSION);
  ASSERT_NE(found, nullptr);
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  const std::vector<BYTE> version(bytes, bytes + SizeofResource(module, found));
  const DWORD signature = 0xFEEF04BD;
  const VS_FIXEDFILEINFO* info = nullptr;
  // Scans four-byte steps for the fixed-info signature instead of walking the VS_VERSIONINFO
  // headers. The bound keeps the whole struct inside the bytes.
  for (std::size_t at = 0; at + sizeof(VS_FIXEDFILEINFO) <= version.size(); at += 4) {
    if (std::memcmp(version.data() + at, &signature, 4) == 0) {
      info = reinterpret_cast<const VS_FIXEDFILEINFO*>(version.data() + at);
      break;
    }
  }
  ASSERT_NE(info, nullptr);
  // Major sits in the high word and minor in the low word, so 1.2 is 0x00010002. On the next line,
  // 2.33 is 0x00020021.
  EXPECT_EQ(info->dwFileVersionMS, (1u << 16) | 2u);
  EXPECT_EQ(info->dwFileVersionLS, (2u << 16) | 33u);
  unsigned major = 0, minor = 0, patch = 0;
  // The release must be three dot-separated numbers, and the fourth product part is expected to be
  // zero. For example, "3.1.4" gives MS 0x00030001 and LS 0x00040000.
  ASSERT_EQ(std::sscanf(CAMSETUP_RELEASE_VERSION, "%u.%u.%u", &major, &minor, &patch), 3);
  EXPECT_EQ(info->dwProductVersionMS, (major << 16) | minor);
  EXPECT_EQ(info->dwProductVersionLS, patch << 16);
  // A string's value follows its key, padded to four bytes.
  const std::wstring text(reinterpret_cast<const wchar_t*>(version.data()),
                          version.size() / sizeof(wchar_t));
  // Appending the terminator makes the key match only a whole key. The lambda skips the padding
  // zeros after the key and returns the value up to its terminator. A missing key gives an empty
  // string. The resource is read as UTF-16 from offset zero.
  const auto value = [&text](std::wstring key) {
    key.push_back(L'\0');
    std::size_t at = text.find(key);
    if (at == std::wstring::npos) return std::wstring();
    at += key.size();
    while (at < text.size() && text[at] == L'\0') ++at;
    return std::wstring(text.c_str() + at);
  };
  std::wstring release;
  // Widens each char of the release string to a wchar_t.
  for (const char c : std::string(CAMSETUP_RELEASE_VERSION)) release.push_back(c);
  EXPECT_EQ(value(L"ProductVersion"), release);
  EXPECT_EQ(value(L"FileVersion"), L"1.2.2.33");
  EXPECT_EQ(value(L"OriginalFilename"), originalName);
}

TEST_F(ProgramResources, FileVersionIs1_2_2_33AndProductVersionTheRelease) {
  ExpectVersions(module_, L"camsetup.exe");
}

// Not a fixture test, because camcfg.exe comes from the CAMCFG_EXE path, converted by FromUnixPath
// before loading.
TEST(CamcfgResources, FileVersionIs1_2_2_33AndProductVersionTheRelease) {
  const char* configured = std::getenv("CAMCFG_EXE");
  ASSERT_NE(configured, nullptr) << "CAMCFG_EXE names camcfg.exe";
  const std::filesystem::path path = e2e::FromUnixPath(configured);
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr) << "cannot load " << e2e::Utf8Path(path);
  ExpectVersions(module, L"camcfg.exe");
  FreeLibrary(module);
}

// These are plain substring checks on the raw manifest bytes, so the quoting and spacing must
// match exactly as written.
TEST_F(ProgramResources, ManifestAsksForCommonControls6AsInvokerUtf8AndPerMonitorDpi) {
  const std::vector<BYTE> bytes = Resource(RT_MANIFEST, 1);
  const std::string manifest(bytes.begin(), bytes.end());
  for (const char* piece : {
           "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"", "level=\"asInvoker\"",
           ">UTF-8</activeCodePage>",
           // Windows 10 1607 on reads dpiAwareness, earlier ones dpiAware.
           ">PerMonitorV2, PerMonitor</dpiAwareness>", ">true/pm</dpiAware>",
           "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>",  // 7
           "<supportedOS Id=\"{4a2f28e3-53b9-4441-ba72-3ff8a1f74a2f}\"/>",  // 8
           "<supportedOS Id=\"{1f676c76-80e1-4239-95bb-83d0f6d0da78}\"/>",  // 8.1
           "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",  // 10, 11
       }) {
    EXPECT_NE(manifest.find(piece), std::string::npos) << piece;
  }
}

// Without LR_DEFAULTSIZE, a width and height of 0 load the bitmap at its own size: 720 by 104,
// twice 360 by 52.
TEST_F(ProgramResources, LogoMasterIsTwiceTheLogo) {
  auto* master = static_cast<HBITMAP>(
      LoadImageW(module_, MAKEINTRESOURCEW(1114), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  ASSERT_NE(master, nullptr);
  DIBSECTION section{};
  ASSERT_EQ(GetObjectW(master, sizeof section, &section), static_cast<int>(sizeof section));
  EXPECT_EQ(section.dsBm.bmWidth, 720);
  EXPECT_EQ(section.dsBm.bmHeight, 104);
  DeleteObject(master);
}

// The screen filters the port edits itself: ES_NUMBER would answer a typed
// letter with a balloon instead of letting it vanish.
TEST_F(ProgramResources, PortEditsOfTheParameterPageTakeAnyCharacter) {
  // Only the controls with ids 40040, 40053 and 40015 are checked. Each must use the ordinal class
  // 129 and lack ES_NUMBER.
  const DialogTemplate dialog = Dialog(107);
  int found = 0;
  for (const DialogControl& control : dialog.controls) {
    if (control.id != 40040 && control.id != 40053 && control.id != 40015) continue;
    SCOPED_TRACE(control.id);
    ++found;
    EXPECT_EQ(control.className, L"#129");  // an edit
    EXPECT_EQ(control.style & ES_NUMBER, 0u);
  }
  // Ensures all three controls exist; otherwise a missing one would pass unnoticed.
  EXPECT_EQ(found, 3);
}

// The functions camsetup.exe imports, by DLL (upper case), read from its
// import table.
std::map<std::string, std::set<std::string>> Imports(const std::filesystem::path& program) {
  // Parses the file bytes rather than a loaded module. Only 64-bit images are read; other images,
  // or a header that doesn't fit, give an empty map.
  std::map<std::string, std::set<std::string>> imports;
  const std::optional<std::string> file = e2e::ReadFile(program);
  if (!file) return imports;
  const std::string& image = *file;
  // Returns a pointer to size bytes at offset, or null when they run past the file. Every header
  // read goes through it.
  auto at = [&](std::size_t offset, std::size_t size) -> const char* {
    return offset + size <= image.size() ? image.data() + offset : nullptr;
  };
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(at(0, sizeof(IMAGE_DOS_HEADER)));
  if (dos == nullptr) return imports;
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(
      at(static_cast<std::size_t>(dos->e_lfanew), sizeof(IMAGE_NT_HEADERS64)));
  if (nt == nullptr || nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC) return imports;
  const IMAGE_SECTION_HEADER* sections = IMAGE_FIRST_SECTION(nt);
  // A relative virtual address as an offset into the file.
  auto offset = [&](DWORD rva) -> std::size_t {
    // A section spans the larger of its virtual and raw sizes. An address outside every section
    // maps to image.size(), which text and at treat as out of range.
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
      const IMAGE_SECTION_HEADER& section = sections[i];
      if (rva >= section.VirtualAddress &&
          rva < section.VirtualAddress + std::max(section.Misc.VirtualSize, section.SizeOfRawData))
        return rva - section.VirtualAddress + section.PointerToRawData;
    }
    return image.size();
  };
  // The zero-terminated string at a relative address, or empty when the address is out of range.
  auto text = [&](DWORD rva) {
    const std::size_t from = offset(rva);
    return from < image.size() ? std::string(image.c_str() + from) : std::string();
  };
  const DWORD table = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  // Descriptors are read until one has Name 0 or the bytes run out.
  for (std::size_t entry = offset(table);; entry += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    const auto* dll = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(
        at(entry, sizeof(IMAGE_IMPORT_DESCRIPTOR)));
    if (dll == nullptr || dll->Name == 0) break;
    std::string name = text(dll->Name);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::set<std::string>& functions = imports[name];
    // Prefers the lookup table, and falls back to the address table when OriginalFirstThunk is 0.
    const DWORD thunks = dll->OriginalFirstThunk != 0 ? dll->OriginalFirstThunk : dll->FirstThunk;
    for (std::size_t thunk = offset(thunks);; thunk += sizeof(ULONGLONG)) {
      const auto* value = reinterpret_cast<const ULONGLONG*>(at(thunk, sizeof(ULONGLONG)));
      if (value == nullptr || *value == 0) break;
      // Imports by ordinal have no name, so they are skipped.
      if (*value & IMAGE_ORDINAL_FLAG64) continue;
      functions.insert(text(static_cast<DWORD>(*value) + 2));  // after the hint
    }
  }
  return imports;
}

// Texts and paths reach Windows through the wide functions only, so that no
// ANSI code page can garble them; the DPI functions of Windows 10 are looked
// up at run time, so that the program starts on Windows 7.
TEST(ProgramImports, NoAnsiFunctionForTextsOrPaths) {
  // Requiring USER32 and SetWindowTextW keeps an unreadable import table from passing with empty
  // sets.
  const auto imports = Imports(e2e::ProgramPath());
  ASSERT_TRUE(imports.count("USER32.DLL"));
  ASSERT_TRUE(imports.at("USER32.DLL").count("SetWindowTextW"));  // the table was read
  for (const char* dll : {"USER32.DLL", "GDI32.DLL", "SHELL32.DLL", "COMCTL32.DLL"}) {
    if (!imports.count(dll)) continue;
    for (const std::string& function : imports.at(dll))
      EXPECT_NE(function.back(), 'A') << dll << " " << function;
  }
  // The C run-time's start-up takes these from KERNEL32; none handles a
  // window text or a path.
  const std::set<std::string> runTime = {"CreateEventA", "CreateSemaphoreA", "GetModuleHandleA",
                                         "GetStartupInfoA", "OutputDebugStringA"};
  // map::at throws when KERNEL32 is absent, and gtest reports that as a failure. The same holds
  // for MSVCRT below.
  for (const std::string& function : imports.at("KERNEL32.DLL")) {
    if (function.back() == 'A') {
      EXPECT_TRUE(runTime.count(function)) << function;
    }
  }
  // Only MSVCRT is searched for these C run-time path functions.
  for (const char* ansiPath : {"fopen", "remove", "rename", "_open", "_stat"})
    EXPECT_FALSE(imports.at("MSVCRT.DLL").count(ansiPath)) << ansiPath;
  for (const char* late : {"GetDpiForWindow", "GetSystemMetricsForDpi",
                           "SetProcessDpiAwarenessContext", "AdjustWindowRectExForDpi"})
    EXPECT_FALSE(imports.at("USER32.DLL").count(late)) << late;
}

}  // namespace

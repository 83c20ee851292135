// The Win32 binding keeps the behaviours the screens rely on (see
// ui/control_surface.h), checked over real dialogs built from the program's
// own templates.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/text_encoding.h"
#include "tests/e2e/driver.h"
#include "ui/win32/binding.h"

namespace {

constexpr int kMainSetup = 111;
constexpr int kParameterPage = 107;

// A screen whose behaviour each test supplies; it records what reaches it.
class ProbeScreen : public Screen {
 public:
  ProbeScreen(ControlSurface& surface, Platform& platform, int templateId)
      : Screen(surface, platform), templateId_(templateId) {}

  int TemplateId() const override { return templateId_; }
  void OnOpen() override {
    opened = true;
    // A caption of its own lets the test find the (still hidden) window.
    ui().SetCaption(kCaption);
    window = FindWindowW(L"#32770", L"contract probe");
    if (open) open(*this);
  }
  void OnCommand(int id, int notification) override {
    commands.emplace_back(id, notification);
    if (command) command(*this, id, notification);
  }
  void OnTimer(int timerId) override {
    ticks.push_back(timerId);
    if (timer) timer(*this, timerId);
  }
  void OnClose() override {
    ++closes;
    Finish();
  }

  void Finish() { Leave(ScreenExit::Closed); }
  ControlSurface& ui() { return ui_; }
  int CountCommands(int id, int notification) const {
    int count = 0;
    for (const auto& [i, n] : commands) count += (i == id && n == notification) ? 1 : 0;
    return count;
  }

  static constexpr const char* kCaption = "contract probe";
  std::function<void(ProbeScreen&)> open;
  std::function<void(ProbeScreen&, int, int)> command;
  std::function<void(ProbeScreen&, int)> timer;
  HWND window = nullptr;
  bool opened = false;
  int closes = 0;
  std::vector<std::pair<int, int>> commands;
  std::vector<int> ticks;

 private:
  int templateId_;
};

class SurfaceContract : public testing::Test {
 protected:
  int Run(ProbeScreen& screen) { return host_.RunModal(screen, *surface_); }
  ProbeScreen Probe(int templateId) { return ProbeScreen(*surface_, platform_, templateId); }

  DialogHost host_;
  WindowsPlatform platform_;
  std::unique_ptr<ControlSurface> surface_ = host_.NewSurface();
};

// Ends the probe on the first tick, once the dialog has shown.
void FinishSoon(ProbeScreen& probe) {
  probe.ui().StartTimer(99, 10);
  probe.timer = [](ProbeScreen& p, int id) {
    if (id == 99) p.Finish();
  };
}

TEST_F(SurfaceContract, EditChangeArrivesWhileTheTextIsBeingSet) {
  ProbeScreen probe(*surface_, platform_, kParameterPage);
  bool inside = false;
  std::string seen;
  probe.command = [&](ProbeScreen& p, int id, int notification) {
    if (id == 40035 && notification == kEnChange && inside) seen = p.ui().GetText(40035);
  };
  probe.open = [&](ProbeScreen& p) {
    inside = true;
    p.ui().SetText(40035, "mms.example/x");
    inside = false;
    FinishSoon(p);
  };
  EXPECT_EQ(Run(probe), 0);
  EXPECT_EQ(seen, "mms.example/x");
  EXPECT_EQ(probe.CountCommands(40035, kEnChange), 1);
}

TEST_F(SurfaceContract, Utf8TextsRoundTrip) {
  const std::vector<std::string> texts = {
      "中文", "English", "端口:", "上传到的FTP目录(必须已存在)", "Ñandú ümlaut", ""};
  ProbeScreen probe(*surface_, platform_, kParameterPage);
  probe.open = [&](ProbeScreen& p) {
    for (const std::string& text : texts) {
      SCOPED_TRACE(text);
      p.ui().SetText(40035, text);  // an edit
      EXPECT_EQ(p.ui().GetText(40035), text);
      p.ui().SetText(40072, text);  // a label
      EXPECT_EQ(p.ui().GetText(40072), text);
      p.ui().SetCaption(text);
      EXPECT_EQ(e2e::Caption(p.window), text);
      // What the user sees is the same text (read back in UTF-16).
      EXPECT_EQ(e2e::Text(p.window, 40035), text);
    }
    p.ui().ClearRows(40014);
    for (const std::string& text : texts) p.ui().AddRow(40014, text);
    for (int row = 0; row < static_cast<int>(texts.size()); ++row) {
      EXPECT_EQ(p.ui().RowText(40014, row), texts[row]);
      EXPECT_EQ(e2e::RowText(p.window, 40014, row), texts[row]);
    }
    EXPECT_EQ(p.ui().GetText(12345), "");  // no such control
    EXPECT_EQ(p.ui().RowText(40014, 99), "");
    FinishSoon(p);
  };
  EXPECT_EQ(Run(probe), 0);
  EXPECT_TRUE(probe.opened);
}

TEST_F(SurfaceContract, ListsSelectFromCodeWithoutNotifying) {
  ProbeScreen probe(*surface_, platform_, kParameterPage);
  probe.open = [&](ProbeScreen& p) {
    ControlSurface& ui = p.ui();
    EXPECT_EQ(ui.RowCount(40014), 0);
    EXPECT_EQ(ui.SelectedRow(40014), -1);
    for (const char* row : {"Close 3G", "MMS", "Email", "FTP"}) ui.AddRow(40014, row);
    EXPECT_EQ(ui.RowCount(40014), 4);
    ui.SelectRow(40014, 2);
    EXPECT_EQ(ui.SelectedRow(40014), 2);
    EXPECT_EQ(ui.GetText(40014), "Email");
    ui.SelectRow(40014, 4);  // out of range clears
    EXPECT_EQ(ui.SelectedRow(40014), -1);
    ui.SelectRow(40014, 3);
    ui.SelectRow(40014, -1);
    EXPECT_EQ(ui.SelectedRow(40014), -1);
    ui.SelectRow(40014, 1);
    ui.ClearRows(40014);
    EXPECT_EQ(ui.RowCount(40014), 0);
    EXPECT_EQ(ui.SelectedRow(40014), -1);
    EXPECT_EQ(ui.SelectedRow(12345), -1);  // no such control
    FinishSoon(p);
  };
  EXPECT_EQ(Run(probe), 0);
  EXPECT_EQ(probe.CountCommands(40014, kCbnSelChange), 0);
  EXPECT_EQ(probe.CountCommands(40014, kCbnSelEndOk), 0);
}

TEST_F(SurfaceContract, TextLimitBindsTypingNotCode) {
  ProbeScreen probe(*surface_, platform_, kParameterPage);
  probe.open = [&](ProbeScreen& p) {
    p.ui().SetTextLimit(40035, 4);
    p.ui().SetText(40035, "abcdefgh");
    EXPECT_EQ(p.ui().GetText(40035), "abcdefgh");
    p.ui().SetText(40035, "");
    p.ui().SetCaret(40035, 0);
    e2e::Type(p.window, 40035, "abcdefgh");
    EXPECT_EQ(p.ui().GetText(40035), "abcd");
    // The caret decides where typing goes.
    p.ui().SetTextLimit(40035, 10);
    p.ui().SetCaret(40035, 1);
    e2e::Type(p.window, 40035, "X");
    EXPECT_EQ(p.ui().GetText(40035), "aXbcd");
    // The limit counts UTF-8 bytes, as the record's fields do: a character
    // that would not fit whole is refused, and the caret stays put.
    p.ui().SetText(40035, "");
    p.ui().SetTextLimit(40035, 8);
    e2e::Type(p.window, 40035, "相机设置");
    EXPECT_EQ(p.ui().GetText(40035), "相机");
    e2e::Type(p.window, 40035, "ab");
    EXPECT_EQ(p.ui().GetText(40035), "相机ab");
    p.ui().SetCaret(40035, 1);
    e2e::Type(p.window, 40035, "设c");
    EXPECT_EQ(p.ui().GetText(40035), "相机ab");
    // Code is not bound, nor is typing after it undone to anything else.
    p.ui().SetText(40035, "相机设置");
    EXPECT_EQ(p.ui().GetText(40035), "相机设置");
    p.ui().SetCaret(40035, 4);
    e2e::Type(p.window, 40035, "x");
    EXPECT_EQ(p.ui().GetText(40035), "相机设置");
    FinishSoon(p);
  };
  EXPECT_EQ(Run(probe), 0);
}

// Another program's WM_SETTEXT is not bound by EM_LIMITTEXT: the screen's
// filter sees the whole text first, then what is still too long is cut at
// its last whole character. Entries (typing, a paste) are shortened as they
// enter, never cutting the text already there.
TEST_F(SurfaceContract, ByteLimitsFilterSetTextsAndShortenEntries) {
  ProbeScreen probe(*surface_, platform_, kParameterPage);
  probe.command = [](ProbeScreen& p, int id, int notification) {
    if (id != 40040 || notification != kEnChange) return;
    std::string text = p.ui().GetText(40040);
    std::erase_if(text, [](char c) { return c < '0' || c > '9'; });
    if (text != p.ui().GetText(40040)) p.ui().SetText(40040, text);
  };
  probe.open = [&](ProbeScreen& p) {
    p.ui().SetTextLimit(40040, 4);
    EXPECT_TRUE(e2e::SetText(p.window, 40040, "80x80"));
    EXPECT_EQ(p.ui().GetText(40040), "8080");

    p.ui().SetTextLimit(40017, 32);
    EXPECT_TRUE(e2e::SetText(p.window, 40017, "/照片/红外相机/二〇二六年冬季上传"));
    EXPECT_EQ(p.ui().GetText(40017), "/照片/红外相机/二〇二");
    // Typed into the middle of the nearly full edit: what fits goes in.
    EXPECT_TRUE(e2e::PlaceCaret(p.window, 40017, 1));
    EXPECT_TRUE(e2e::Type(p.window, 40017, "中x"));
    EXPECT_EQ(p.ui().GetText(40017), "/x照片/红外相机/二〇二");

    // A paste keeps the whole characters that fit beside the text there.
    p.ui().SetTextLimit(40035, 8);
    p.ui().SetText(40035, "ab");
    p.ui().SetCaret(40035, 2);
    EXPECT_TRUE(e2e::Paste(p.window, 40035, "中文字"));
    EXPECT_EQ(p.ui().GetText(40035), "ab中文");
    FinishSoon(p);
  };
  EXPECT_EQ(Run(probe), 0);
}

TEST_F(SurfaceContract, DisabledAndHiddenControlsKeepTheirContents) {
  ProbeScreen probe(*surface_, platform_, kParameterPage);
  probe.open = [&](ProbeScreen& p) {
    ControlSurface& ui = p.ui();
    ui.SetText(40007, "ftp.example.org");
    ui.AddRow(40016, "Root");
    ui.AddRow(40016, "Specify");
    ui.SelectRow(40016, 1);
    for (int id : {40007, 40016}) {
      EXPECT_TRUE(ui.IsEnabled(id));
      EXPECT_TRUE(ui.IsShown(id));
      ui.Enable(id, false);
      ui.Show(id, false);
      EXPECT_FALSE(ui.IsEnabled(id));
      EXPECT_FALSE(ui.IsShown(id));
    }
    EXPECT_EQ(ui.GetText(40007), "ftp.example.org");
    EXPECT_EQ(ui.RowCount(40016), 2);
    EXPECT_EQ(ui.SelectedRow(40016), 1);
    ui.Enable(40007, true);
    ui.Show(40007, true);
    EXPECT_TRUE(ui.IsEnabled(40007));
    EXPECT_TRUE(ui.IsShown(40007));
    // Created hidden by its template.
    EXPECT_FALSE(ui.IsShown(40020));
    FinishSoon(p);
  };
  EXPECT_EQ(Run(probe), 0);
}

TEST_F(SurfaceContract, PasswordMaskAndCheckBox) {
  ProbeScreen probe(*surface_, platform_, kParameterPage);
  probe.open = [&](ProbeScreen& p) {
    ControlSurface& ui = p.ui();
    ui.SetText(40044, "secret");
    EXPECT_FALSE(ui.IsMasked(40044));
    ui.SetPasswordMask(40044, true);
    EXPECT_TRUE(ui.IsMasked(40044));
    EXPECT_EQ(SendMessageW(GetDlgItem(p.window, 40044), EM_GETPASSWORDCHAR, 0, 0), '*');
    EXPECT_EQ(ui.GetText(40044), "secret");
    ui.SetPasswordMask(40044, false);
    EXPECT_FALSE(ui.IsMasked(40044));
    EXPECT_EQ(ui.GetText(40044), "secret");

    EXPECT_FALSE(ui.IsChecked(40021));
    ui.SetChecked(40021, true);
    EXPECT_TRUE(ui.IsChecked(40021));
    ui.SetChecked(40021, false);
    EXPECT_FALSE(ui.IsChecked(40021));
    FinishSoon(p);
  };
  EXPECT_EQ(Run(probe), 0);
}

TEST_F(SurfaceContract, TimerTicksUntilStopped) {
  ProbeScreen probe(*surface_, platform_, kMainSetup);
  probe.open = [](ProbeScreen& p) { p.ui().StartTimer(1, 20); };
  probe.timer = [](ProbeScreen& p, int) {
    if (p.ticks.size() == 3) {
      p.ui().StopTimer(1);
      p.ui().StartTimer(2, 150);  // would add ticks of 1 if 1 still ran
    } else if (p.ticks.back() == 2) {
      p.Finish();
    }
  };
  EXPECT_EQ(Run(probe), 0);
  EXPECT_EQ(probe.ticks, (std::vector<int>{1, 1, 1, 2}));
}

struct MessageCase {
  MessageKind kind;
  const char* text;
  const char* caption;
  LPCSTR icon;
};

class SurfaceMessages : public SurfaceContract, public testing::WithParamInterface<MessageCase> {};

// The box is modal to the screen: the screen's timer still ticks inside it,
// which is how this test finds the box, reads it and presses OK.
TEST_P(SurfaceMessages, BoxIsOwnedByTheScreenAndClosesWithOk) {
  const MessageCase& c = GetParam();
  ProbeScreen probe(*surface_, platform_, kMainSetup);
  std::string text, caption;
  HWND owner = nullptr;
  bool iconMatches = false;
  bool returned = false;
  probe.open = [](ProbeScreen& p) { p.ui().StartTimer(1, 20); };
  probe.timer = [&](ProbeScreen& p, int id) {
    if (id == 1) {
      p.ui().StopTimer(1);
      p.ui().StartTimer(2, 50);
      p.ui().ShowMessage(c.text, c.caption, c.kind);
      returned = true;
      p.ui().StopTimer(2);
      p.Finish();
      return;
    }
    if (!text.empty()) return;
    e2e::Window box = e2e::WaitMessageBox(e2e::OwnProcessId(), p.window, 0);
    if (box == nullptr) return;  // not shown yet: next tick
    text = e2e::MessageText(box);
    caption = e2e::Caption(box);
    owner = GetWindow(static_cast<HWND>(box), GW_OWNER);
    HICON shown = reinterpret_cast<HICON>(
        SendDlgItemMessageW(static_cast<HWND>(box), 1088, STM_GETICON, 0, 0));
    iconMatches = shown != nullptr && shown == LoadIconA(nullptr, c.icon);
    e2e::PressOk(box);
  };
  EXPECT_EQ(Run(probe), 0);
  EXPECT_TRUE(returned);
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(caption, c.caption);
  EXPECT_EQ(owner, probe.window);
  EXPECT_TRUE(iconMatches);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SurfaceMessages,
                         testing::Values(MessageCase{MessageKind::Warning,
                                                     "电话号码错误!\r\nWrong number", "警告",
                                                     IDI_WARNING},
                                         MessageCase{MessageKind::Information, "Generate Success!",
                                                     "Notice", IDI_INFORMATION}));

TEST_F(SurfaceContract, ColouredLabelOnTheButtonFace) {
  ProbeScreen probe(*surface_, platform_, kParameterPage);
  COLORREF coloured = 0, other = 0;
  int mode = 0;
  COLORREF brushColour = 0;
  probe.open = [&](ProbeScreen& p) {
    p.ui().SetLabelColor(40072, 34, 96, 217);
    HDC context = CreateCompatibleDC(nullptr);
    SetTextColor(context, RGB(1, 2, 3));
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(p.window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                     reinterpret_cast<LPARAM>(GetDlgItem(p.window, 40072))));
    coloured = GetTextColor(context);
    mode = GetBkMode(context);
    LOGBRUSH info{};
    if (brush != nullptr) GetObjectW(brush, sizeof info, &info);
    brushColour = info.lbColor;
    SetTextColor(context, RGB(1, 2, 3));
    SendMessageW(p.window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                 reinterpret_cast<LPARAM>(GetDlgItem(p.window, 40028)));
    other = GetTextColor(context);
    DeleteDC(context);
    FinishSoon(p);
  };
  EXPECT_EQ(Run(probe), 0);
  EXPECT_EQ(coloured, RGB(34, 96, 217));
  EXPECT_EQ(mode, TRANSPARENT);
  EXPECT_EQ(brushColour, GetSysColor(COLOR_BTNFACE));
  EXPECT_NE(other, RGB(34, 96, 217));
}

// The pixels of a bitmap (BGRX, top row first), here as `width` x `height`.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> bgrx;
  std::uint32_t At(int x, int y) const {
    return bgrx[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF;
  }
};

Pixels PixelsOf(HDC source, HBITMAP bitmap, int width, int height) {
  Pixels pixels{width, height,
                std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = -height;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  if (GetDIBits(source, bitmap, 0, static_cast<UINT>(height), pixels.bgrx.data(), &format,
                DIB_RGB_COLORS) != height)
    pixels.bgrx.clear();
  return pixels;
}

// A bitmap resource of this executable.
Pixels ResourcePixels(int id) {
  auto* bitmap = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                                 IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  BITMAP info{};
  GetObjectW(bitmap, sizeof info, &info);
  HDC screen = GetDC(nullptr);
  Pixels pixels = PixelsOf(screen, bitmap, info.bmWidth, info.bmHeight);
  ReleaseDC(nullptr, screen);
  DeleteObject(bitmap);
  return pixels;
}

// What a window's client area shows.
Pixels WindowPixels(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  HDC shown = GetDC(window);
  HDC memory = CreateCompatibleDC(shown);
  HBITMAP copy = CreateCompatibleBitmap(shown, client.right, client.bottom);
  HGDIOBJ previous = SelectObject(memory, copy);
  BitBlt(memory, 0, 0, client.right, client.bottom, shown, 0, 0, SRCCOPY);
  SelectObject(memory, previous);
  Pixels pixels = PixelsOf(memory, copy, client.right, client.bottom);
  DeleteObject(copy);
  DeleteDC(memory);
  ReleaseDC(window, shown);
  return pixels;
}

std::uint32_t Bgr(COLORREF colour) {
  return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// Main Setup's decoration, then a tick once the dialog shows.
void ShowLogoAndIcon(ProbeScreen& p) {
  p.ui().SetSmallIcon(119);
  p.ui().PaintBitmap(114, 24, 10, 340, 72);
  p.ui().StartTimer(1, 100);
}

int SmallIconWidth(HWND window) {
  auto* icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
  ICONINFO info{};
  if (icon == nullptr || !GetIconInfo(icon, &info)) return 0;
  BITMAP colour{};
  GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof colour, &colour);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
  return colour.bmWidth;
}

UINT DpiOf(HWND window) {
  using Function = UINT(WINAPI*)(HWND);
  const auto getDpiForWindow = reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  return getDpiForWindow != nullptr ? getDpiForWindow(window) : 96;
}

// The logo at the window's DPI: at 100 % bitmap 114 as it is, at 200 % its
// master drawn at twice the size (1114), pixel for pixel, so nothing is
// blurred by stretching; in both the 340 x 72 place (scaled) holds the
// logo and nothing of it shows beyond. The small icon is loaded at the
// DPI's size. Run at 96 DPI and again at 192 (e2e_surface_contract_200).
TEST_F(SurfaceContract, BitmapAndIconAreDrawnForTheWindowsDpi) {
  ProbeScreen probe(*surface_, platform_, kMainSetup);
  Pixels shown;
  UINT dpi = 0;
  int iconWidth = 0;
  probe.open = ShowLogoAndIcon;
  probe.timer = [&](ProbeScreen& p, int) {
    p.ui().StopTimer(1);
    RedrawWindow(p.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    dpi = DpiOf(p.window);
    shown = WindowPixels(p.window);
    iconWidth = SmallIconWidth(p.window);
    p.Finish();
  };
  EXPECT_EQ(Run(probe), 0);
  ASSERT_TRUE(dpi == 96 || dpi == 192) << dpi;
  const int scale = static_cast<int>(dpi) / 96;
  if (const char* wanted = std::getenv("CAMSETUP_E2E_DPI")) {
    EXPECT_EQ(dpi, static_cast<UINT>(std::atoi(wanted)));
  }
  EXPECT_EQ(iconWidth, 16 * scale);

  const Pixels logo = ResourcePixels(scale == 1 ? 114 : 1114);
  ASSERT_EQ(logo.width, 360 * scale);
  ASSERT_EQ(logo.height, 52 * scale);
  ASSERT_FALSE(shown.bgrx.empty());
  const int left = 24 * scale, top = 10 * scale;
  const int width = 340 * scale, height = 52 * scale;
  ASSERT_GE(shown.width, left + width + 8);
  ASSERT_GE(shown.height, top + height + 8);
  int differing = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) differing += shown.At(left + x, top + y) != logo.At(x, y);
  }
  EXPECT_EQ(differing, 0) << "of " << width * height << " pixels";
  const std::uint32_t face = Bgr(GetSysColor(COLOR_BTNFACE));
  EXPECT_NE(logo.At(width / 2, height / 2), face);
  // Not below the logo's rows nor right of the place.
  EXPECT_EQ(shown.At(left + width / 2, top + height + 4 * scale), face);
  EXPECT_EQ(shown.At(left + width + 2 * scale, top + height / 2), face);
}

// Moved to a monitor with another scaling: the icon is loaded again at the
// new size and the logo drawn at the new place.
TEST_F(SurfaceContract, DpiChangeRedrawsIconAndLogo) {
  ProbeScreen probe(*surface_, platform_, kMainSetup);
  int iconWidth = 0;
  Pixels shown;
  probe.open = ShowLogoAndIcon;
  probe.timer = [&](ProbeScreen& p, int) {
    p.ui().StopTimer(1);
    RECT suggested{};
    GetWindowRect(p.window, &suggested);
    SendMessageW(p.window, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    RedrawWindow(p.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    iconWidth = SmallIconWidth(p.window);
    shown = WindowPixels(p.window);
    p.Finish();
  };
  EXPECT_EQ(Run(probe), 0);
  EXPECT_EQ(iconWidth, 24);
  ASSERT_FALSE(shown.bgrx.empty());
  // At 150 % the logo starts at (36, 15) and reaches down to row 93; at
  // 100 % it started at (24, 10) and ended at row 62.
  const std::uint32_t face = Bgr(GetSysColor(COLOR_BTNFACE));
  ASSERT_GE(shown.width, 320);
  ASSERT_GE(shown.height, 110);
  EXPECT_EQ(shown.At(30, 50), face);
  EXPECT_NE(shown.At(40, 20), face);
  EXPECT_NE(shown.At(300, 88), face);
  EXPECT_EQ(shown.At(300, 98), face);
}

TEST_F(SurfaceContract, EscapeReachesTheScreenAndTheCloseBoxCloses) {
  ProbeScreen probe(*surface_, platform_, kMainSetup);
  HWND window = nullptr;
  probe.open = [&](ProbeScreen& p) {
    window = p.window;
    p.ui().StartTimer(1, 50);
  };
  probe.timer = [&](ProbeScreen& p, int) {
    p.ui().StopTimer(1);
    e2e::PressEscape(p.window);
  };
  probe.command = [](ProbeScreen& p, int id, int) {
    if (id == kIdCancel) e2e::Close(p.window);  // Escape alone ends nothing
  };
  EXPECT_EQ(Run(probe), 0);
  EXPECT_EQ(probe.CountCommands(kIdCancel, 0), 1);
  EXPECT_EQ(probe.closes, 1);
  EXPECT_FALSE(IsWindow(window));  // the dialog is gone once RunModal returns
}

TEST_F(SurfaceContract, MissingTemplateReturnsMinusOne) {
  ProbeScreen probe(*surface_, platform_, 4321);
  EXPECT_EQ(Run(probe), -1);
  EXPECT_FALSE(probe.opened);
}

TEST_F(SurfaceContract, OneSurfaceServesOneDialogAfterAnother) {
  for (int templateId : {kMainSetup, kParameterPage, kMainSetup}) {
    ProbeScreen probe(*surface_, platform_, templateId);
    probe.open = [](ProbeScreen& p) {
      p.ui().SetText(40002, "again");
      FinishSoon(p);
    };
    EXPECT_EQ(Run(probe), 0);
    EXPECT_TRUE(probe.opened);
  }
}

// The portable code page 936 decoder reads every byte pair as Windows'
// own code page 936 does (bytes it cannot read aside: Windows has its own
// stand-ins for those).
TEST(WindowsPlatformContract, Cp936DecoderAgreesWithTheSystems) {
  std::vector<std::string> inputs = {"\x80"};  // the single-byte euro sign
  for (int lead = 0x81; lead <= 0xFE; ++lead)
    for (int trail = 0x40; trail <= 0xFE; ++trail)
      inputs.push_back({static_cast<char>(lead), static_cast<char>(trail)});
  int compared = 0;
  for (const std::string& input : inputs) {
    wchar_t wide[4] = {};
    const int length = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, input.data(),
                                           static_cast<int>(input.size()), wide, 4);
    const std::string mine = Cp936ToUtf8(input);
    if (length <= 0 || mine.find("\xEF\xBF\xBD") != std::string::npos) continue;
    char utf8[16] = {};
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8, sizeof utf8, nullptr, nullptr);
    EXPECT_EQ(mine, std::string(utf8, bytes > 0 ? bytes : 0))
        << std::hex << static_cast<int>(static_cast<unsigned char>(input[0]));
    ++compared;
  }
  // Every pair code page 936 assigns was compared, not skipped.
  EXPECT_GT(compared, 21000);
}

TEST(WindowsPlatformContract, EpochLocalHourDropsTheMinutesOfTheOffset) {
  const struct {
    const char* zone;
    int hour;
  } cases[] = {
      {"UTC0", 0}, {"IST-5:30", 5}, {"NST3:30", 20}, {"AAA12", 12}, {"BBB-14", 14}, {"CCC5", 19},
  };
  WindowsPlatform platform;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    _putenv_s("TZ", c.zone);
    _tzset();
    EXPECT_EQ(platform.EpochLocalHour(), c.hour);
  }
  _putenv_s("TZ", "");
  _tzset();
}

// The run without the manifest's UTF-8 code page stands for Windows before
// 10 1903 on a Chinese (PRC) or western system: it must really run on that
// system's ANSI code page for the text tests to mean anything.
TEST(WindowsPlatformContract, RunsOnTheCodePageItIsMeantFor) {
  const char* wanted = std::getenv("CAMSETUP_E2E_ACP");
  EXPECT_EQ(GetACP(), wanted != nullptr ? static_cast<UINT>(std::atoi(wanted)) : CP_UTF8);
}

TEST(WindowsPlatformContract, CurrentDirectoryInUtf8) {
  const std::filesystem::path folder = e2e::NewFolder("当前 目录");
  wchar_t previous[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
  const std::optional<std::string> directory = WindowsPlatform().CurrentDirectory();
  SetCurrentDirectoryW(previous);
  ASSERT_TRUE(directory.has_value());
  EXPECT_EQ(*directory, e2e::Utf8Path(folder));
}

TEST(WindowsPlatformContract, NowIsTheLocalTime) {
  SYSTEMTIME before;
  GetLocalTime(&before);
  const LocalTime now = WindowsPlatform().Now();
  EXPECT_EQ(now.year, before.wYear);
  EXPECT_EQ(now.month, before.wMonth);
  EXPECT_EQ(now.day, before.wDay);
  EXPECT_EQ(now.hour, before.wHour);
  EXPECT_NEAR(now.minute * 60 + now.second, before.wMinute * 60 + before.wSecond, 2);
}

// The folder picker, answered from the screen's timer while it is open: the
// test selects a folder in it (or not) and presses OK or Cancel.
class FolderPicker : public SurfaceContract, public testing::WithParamInterface<bool> {};

TEST_P(FolderPicker, GivesThePickedFolderOrNothing) {
  const bool choose = GetParam();
  const std::filesystem::path folder = e2e::NewFolder("选择的 folder");
  ProbeScreen probe(*surface_, platform_, kMainSetup);
  std::optional<std::string> picked = std::string("untouched");
  HWND owner = nullptr;
  bool answered = false;
  int waited = 0;
  probe.open = [](ProbeScreen& p) { p.ui().StartTimer(1, 50); };
  probe.timer = [&](ProbeScreen& p, int id) {
    if (id == 1) {
      p.ui().StopTimer(1);
      p.ui().StartTimer(2, 100);
      picked = platform_.PickFolder();
      p.ui().StopTimer(2);
      p.Finish();
      return;
    }
    if (answered) return;
    for (e2e::Window window : e2e::ProcessDialogs(e2e::OwnProcessId())) {
      HWND browse = static_cast<HWND>(window);
      if (browse == p.window) continue;
      owner = GetWindow(browse, GW_OWNER);
      if (!choose) {
        PostMessageW(browse, WM_COMMAND, IDCANCEL, 0);
        answered = true;
        return;
      }
      // The picker fills its tree after it opens; a selection sent before
      // that is lost, so select, then press OK only once the tree shows it.
      HWND tree = FindWindowExW(browse, nullptr, L"SysTreeView32", nullptr);
      if (tree == nullptr || SendMessageW(tree, TVM_GETCOUNT, 0, 0) == 0) return;
      SendMessageW(browse, BFFM_SETSELECTIONW, TRUE,
                   reinterpret_cast<LPARAM>(folder.wstring().c_str()));
      wchar_t text[MAX_PATH] = {};
      TVITEMW item{};
      item.mask = TVIF_TEXT;
      item.hItem = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
      item.pszText = text;
      item.cchTextMax = MAX_PATH;
      const bool shown = item.hItem != nullptr &&
                         SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
      if (shown && folder.filename().wstring() == text) {
        PostMessageW(browse, WM_COMMAND, IDOK, 0);
        answered = true;
      } else if (++waited > 100) {  // ten seconds: give up, the test fails below
        PostMessageW(browse, WM_COMMAND, IDCANCEL, 0);
        answered = true;
      }
      return;
    }
  };
  EXPECT_EQ(Run(probe), 0);
  EXPECT_TRUE(answered);
  EXPECT_EQ(owner, probe.window);  // owned by the foreground window: the screen
  if (choose) {
    EXPECT_EQ(picked, std::optional<std::string>(e2e::Utf8Path(folder)));
  } else {
    EXPECT_EQ(picked, std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(OkAndCancel, FolderPicker, testing::Bool());

}  // namespace

// ControlSurface over the page's DOM, and the entry points the page calls:
// the screen flow runs one screen at a time, driven by the page's events.
// The page delivers one event at a time and queues the rest, so a screen
// that waits inside a handler (a message box, the folder picker, a file
// write) sees nothing else until that handler has returned.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/trace.h"
#include "ui/app_state.h"
#include "ui/control_ids.h"
#include "ui/edit_limits.h"
#include "ui/run_state.h"
#include "ui/screen_loop.h"
#include "ui/web/binding.h"

namespace {

EM_JS(int, js_open_dialog, (int serial, int templateId),
      { return CamPage.openDialog(serial, templateId) ? 1 : 0; });
EM_JS(void, js_present_dialog, (int serial), { CamPage.presentDialog(serial); });
EM_JS(void, js_close_dialog, (int serial), { CamPage.closeDialog(serial); });
EM_JS(void, js_set_caption, (int serial, const char* text, int size),
      { CamPage.setCaption(serial, UTF8ToString(text, size)); });
EM_JS(void, js_set_icon, (int serial, int iconId), { CamPage.setIcon(serial, iconId); });
// Returns 1 when the control is an edit (which notifies its change).
EM_JS(int, js_set_text, (int serial, int id, const char* text, int size),
      { return CamPage.setText(serial, id, UTF8ToString(text, size)) ? 1 : 0; });
EM_JS(char*, js_get_text, (int serial, int id), {
  const text = CamPage.getText(serial, id);
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});
EM_JS(char*, js_row_text, (int serial, int id, int row), {
  const text = CamPage.rowText(serial, id, row);
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});
// One call for the many small questions and orders: `what` names it.
EM_JS(int, js_control, (int serial, int what, int id, int value),
      { return CamPage.control(serial, what, id, value); });
EM_JS(void, js_add_row, (int serial, int id, const char* text, int size),
      { CamPage.addRow(serial, id, UTF8ToString(text, size)); });
EM_JS(void, js_label_color, (int serial, int id, int red, int green, int blue),
      { CamPage.labelColor(serial, id, red, green, blue); });
EM_JS(void, js_paint_bitmap, (int serial, int bitmapId, int x, int y, int width, int height),
      { CamPage.paintBitmap(serial, bitmapId, x, y, width, height); });
EM_JS(void, js_timer, (int serial, int timerId, int periodMs),
      { CamPage.timer(serial, timerId, periodMs); });
EM_ASYNC_JS(void, js_message, (const char* text, const char* caption, int warning), {
  await CamPage.message(UTF8ToString(text), UTF8ToString(caption), warning ? true : false);
});
EM_JS(void, js_trace_line, (const char* text, int size),
      { CamPage.traceLine(HEAPU8.slice(text, text + size)); });
EM_JS(void, js_language, (int language), { CamPage.language(language); });
EM_JS(void, js_run_ended, (int code, int language), { CamPage.runEnded(code, language); });

// The small operations of js_control; page.js numbers them alike (OP).
enum Op {
  kEnable = 1,
  kIsEnabled,
  kShow,
  kIsShown,
  kMask,
  kIsMasked,
  kLimit,
  kCaret,
  kClearRows,
  kRowCount,
  kSelectRow,
  kSelectedRow,
  kCheck,
  kIsChecked,
  kIsComposing,  // an input method is still composing in the edit
  kCaretAt,      // where the caret is, in UTF-16 units
};

std::string TakeText(char* text) {
  std::string copy(text == nullptr ? "" : text);
  std::free(text);
  return copy;
}

class WebSurface final : public ControlSurface {
 public:
  explicit WebSurface(int serial) : serial_(serial) {}
  ~WebSurface() override { js_close_dialog(serial_); }

  int serial() const { return serial_; }
  void Attach(Screen* screen) { screen_ = screen; }
  // Commands and ticks for a screen that has ended are not its any more.
  bool Live() const { return screen_ != nullptr && !screen_->ended(); }

  void SetCaption(std::string_view text) override {
    js_set_caption(serial_, text.data(), static_cast<int>(text.size()));
  }
  void SetSmallIcon(int iconId) override { js_set_icon(serial_, iconId); }

  // As SetWindowTextW: an edit notifies its change before this returns.
  void SetText(int id, std::string_view text) override {
    limits_.Accept(id, text);
    const bool edit = js_set_text(serial_, id, text.data(), static_cast<int>(text.size())) != 0;
    if (edit && Live()) screen_->OnCommand(id, kEnChange);
  }
  std::string GetText(int id) override { return TakeText(js_get_text(serial_, id)); }

  void Enable(int id, bool enabled) override { Do(kEnable, id, enabled ? 1 : 0); }
  bool IsEnabled(int id) override { return Do(kIsEnabled, id) != 0; }
  void Show(int id, bool shown) override { Do(kShow, id, shown ? 1 : 0); }
  bool IsShown(int id) override { return Do(kIsShown, id) != 0; }

  void SetPasswordMask(int id, bool masked) override { Do(kMask, id, masked ? 1 : 0); }
  bool IsMasked(int id) override { return Do(kIsMasked, id) != 0; }
  // The rule of ui/edit_limits.h, in bytes; the edit's maxLength, in UTF-16
  // units, stops typing at once and is never the tighter one.
  void SetTextLimit(int id, int bytes) override {
    Do(kLimit, id, bytes);
    limits_.SetLimit(id, bytes, GetText(id));
  }
  void SetCaret(int id, int index) override {
    Do(kCaret, id, static_cast<int>(Utf16Offset(GetText(id), index > 0 ? index : 0)));
  }

  // The page's EN_CHANGE after an entry, before the screen sees it: the
  // entry is shortened to what fits. True when the text was put right (the
  // screen has then seen the EN_CHANGE of that text). The rule runs here, as
  // the page delivers the event, rather than in the page's input handler:
  // the module may be suspended in a message box then, and must not be
  // entered; the page delivers events one at a time, so this one still
  // finds the text as the entry left it. Nothing is cut while an input
  // method composes: its committed text arrives with an EN_CHANGE of its own.
  bool ShortenedEntry(int id) {
    if (!limits_.Limited(id) || Do(kIsComposing, id) != 0) return false;
    const std::string text = GetText(id);
    const std::size_t caret = Utf8Offset(text, static_cast<std::size_t>(Do(kCaretAt, id)));
    const std::optional<EditText> kept = limits_.Entered(id, text, caret);
    if (!kept) return false;
    js_set_text(serial_, id, kept->text.data(), static_cast<int>(kept->text.size()));
    if (Live()) screen_->OnCommand(id, kEnChange);
    Do(kCaret, id, static_cast<int>(Utf16Offset(kept->text, kept->caret)));
    return true;
  }

  // A text set at once from outside the page's own code (a script, an
  // assistive technology): the screen's filter sees it whole first; what is
  // still too long is then cut at its last whole character.
  void SetFromOutside(int id) {
    if (Live()) screen_->OnCommand(id, kEnChange);
    if (const std::optional<std::string> cut = limits_.Settled(id, GetText(id))) {
      js_set_text(serial_, id, cut->data(), static_cast<int>(cut->size()));
      if (Live()) screen_->OnCommand(id, kEnChange);
    }
  }

  void ClearRows(int id) override { Do(kClearRows, id); }
  void AddRow(int id, std::string_view text) override {
    js_add_row(serial_, id, text.data(), static_cast<int>(text.size()));
  }
  int RowCount(int id) override { return Do(kRowCount, id); }
  std::string RowText(int id, int row) override { return TakeText(js_row_text(serial_, id, row)); }
  void SelectRow(int id, int row) override { Do(kSelectRow, id, row); }
  int SelectedRow(int id) override { return Do(kSelectedRow, id); }

  void SetChecked(int id, bool checked) override { Do(kCheck, id, checked ? 1 : 0); }
  bool IsChecked(int id) override { return Do(kIsChecked, id) != 0; }

  void SetLabelColor(int id, std::uint8_t red, std::uint8_t green, std::uint8_t blue) override {
    js_label_color(serial_, id, red, green, blue);
  }
  void PaintBitmap(int bitmapId, int x, int y, int width, int height) override {
    js_paint_bitmap(serial_, bitmapId, x, y, width, height);
  }

  // Modal: the page delivers nothing else until OK is pressed.
  void ShowMessage(std::string_view text, std::string_view caption, MessageKind kind) override {
    js_message(std::string(text).c_str(), std::string(caption).c_str(),
               kind == MessageKind::Warning ? 1 : 0);
  }

  void StartTimer(int timerId, int periodMs) override { js_timer(serial_, timerId, periodMs); }
  void StopTimer(int timerId) override { js_timer(serial_, timerId, 0); }

  // As EndDialog: the dialog goes away once the event's handling is over.
  void EndDialog() override {}

 private:
  int Do(Op what, int id, int value = 0) { return js_control(serial_, what, id, value); }

  int serial_;
  Screen* screen_ = nullptr;
  EditLimits limits_;
};

// Trace text arrives in pieces; the console gets one call per whole line,
// without its line end.
std::string g_traceLine;

void TraceToConsole(const char* text, std::size_t length, void*) {
  for (std::size_t i = 0; i < length; ++i) {
    if (text[i] != '\n') {
      g_traceLine += text[i];
      continue;
    }
    if (!g_traceLine.empty() && g_traceLine.back() == '\r') g_traceLine.pop_back();
    js_trace_line(g_traceLine.data(), static_cast<int>(g_traceLine.size()));
    g_traceLine.clear();
  }
}

WebPlatform g_platform;
std::unique_ptr<ScreenFlow> g_flow;
int g_serial = 0;

WebSurface* LiveSurface() {
  if (g_flow == nullptr || g_flow->screen() == nullptr) return nullptr;
  return static_cast<WebSurface*>(g_flow->surface());
}

// Opens the screen due next, and the one after it should a screen end while
// it opens, until one stays open or the run is over.
void OpenDueScreens() {
  while (g_flow->screen() == nullptr || g_flow->screen()->ended()) {
    g_flow->Close();
    if (g_flow->done()) {
      js_run_ended(0, LanguageIndex);
      return;
    }
    const int serial = ++g_serial;
    auto made = std::make_unique<WebSurface>(serial);
    WebSurface* surface = made.get();
    Screen* screen = g_flow->Open(std::move(made));
    if (screen == nullptr || js_open_dialog(serial, screen->TemplateId()) == 0) {
      // A screen without its template cannot run: the run ends, as a dialog
      // that cannot be created ends camsetup.exe.
      g_flow->Close();
      js_run_ended(-1, LanguageIndex);
      return;
    }
    // A screen reads the save folder's files as they are when it opens.
    if (screen->TemplateId() != main_setup_ids::kTemplate) BringInSettingsFiles();
    surface->Attach(screen);
    screen->OnOpen();
    if (!screen->ended()) {
      js_language(LanguageIndex);
      js_present_dialog(serial);
    }
  }
}

}  // namespace

// What the page delivers, numbered as in page.js.
enum EventKind {
  kCommand = 0,  // WM_COMMAND: control id and notification code
  kTimer = 1,    // WM_TIMER: timer id
  kClose = 2,    // WM_CLOSE: the close box
  kSetText = 3,  // an edit's whole text was set from outside: id, EN_CHANGE
};

// One event for the dialog `serial`; an event for a dialog that has gone
// (or whose screen has ended) is dropped.
extern "C" EMSCRIPTEN_KEEPALIVE void web_event(int serial, int kind, int id, int code) {
  WebSurface* surface = LiveSurface();
  if (surface == nullptr || surface->serial() != serial || !surface->Live()) return;
  Screen* screen = g_flow->screen();
  switch (kind) {
    case kCommand:
      if (code != kEnChange || !surface->ShortenedEntry(id)) screen->OnCommand(id, code);
      break;
    case kSetText:
      surface->SetFromOutside(id);
      break;
    case kTimer:
      screen->OnTimer(id);
      break;
    case kClose:
      screen->OnClose();
      break;
    default:
      break;
  }
  // Main Setup switches the language in place.
  js_language(LanguageIndex);
  if (screen->ended()) OpenDueScreens();
}

// 1 when the run holds settings typed but not generated, on any screen.
extern "C" EMSCRIPTEN_KEEPALIVE int web_unsaved() {
  return RunHoldsUnsavedSettings(g_flow != nullptr ? g_flow->screen() : nullptr) ? 1 : 0;
}

// A new run, as a new process: the open screen goes without its way out
// (nothing it shows is stored), everything the run held starts afresh, and
// Main Setup opens in the folder the page now works on.
extern "C" EMSCRIPTEN_KEEPALIVE void web_new_run() {
  g_flow.reset();
  ResetRun();
  g_flow = std::make_unique<ScreenFlow>(g_platform);
  OpenDueScreens();
}

int main() {
  SetTraceSink(TraceToConsole, nullptr);
  g_flow = std::make_unique<ScreenFlow>(g_platform);
  OpenDueScreens();
  return 0;
}

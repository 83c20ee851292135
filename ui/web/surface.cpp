// ControlSurface over one of the page's dialogs: every call goes to page.js
// (CamPage), which keeps the dialog's DOM.
#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "ui/web/binding.h"

namespace {

// Only the first screen's template comes with the page: another waits,
// the module asleep, until the page has what comes after it (later.js).
// Waking, the module calls here again for the answer it slept on.
EM_JS(int, js_open_dialog, (int serial, int templateId), {
  if (Asyncify.state == Asyncify.State.Normal && CamPage.hasTemplate(templateId)) {
    return CamPage.openDialog(serial, templateId) ? 1 : 0;
  }
  return Asyncify.handleAsync(async function() {
    await CamPage.later();
    return CamPage.openDialog(serial, templateId) ? 1 : 0;
  });
});
EM_JS(void, js_present_dialog, (int serial), { CamPage.presentDialog(serial); });
EM_JS(void, js_close_dialog, (int serial), { CamPage.closeDialog(serial); });
EM_JS(void, js_set_caption, (int serial, const char* text, int size),
      { CamPage.setCaption(serial, UTF8ToString(text, size)); });
EM_JS(void, js_set_icon, (int serial, int iconId), { CamPage.setIcon(serial, iconId); });
// Returns 1 when the control is an edit (which notifies its change). Not
// UTF8ToString: its decoder drops a leading U+FEFF, which a card's field may
// hold and Generate must keep.
EM_JS(int, js_set_text, (int serial, int id, const char* text, int size), {
  const decoder = new TextDecoder("utf-8", {ignoreBOM : true});
  return CamPage.setText(serial, id, decoder.decode(HEAPU8.subarray(text, text + size))) ? 1 : 0;
});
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
// One call for the many small questions and orders: `what` names it (kOp*).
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
// The notes' view as JSON (NotesJson); the page keeps it until the dialog
// shows, and draws only what changed.
EM_JS(void, js_show_notes, (int serial, const char* json, int size),
      { CamPage.showNotes(serial, UTF8ToString(json, size)); });
EM_ASYNC_JS(void, js_message, (const char* text, const char* caption, int warning), {
  await CamPage.message(UTF8ToString(text), UTF8ToString(caption), warning ? true : false);
});

// A JSON string: the texts come from the facts and from what a card holds,
// so quotes, backslashes and control characters are escaped; other bytes go
// as they are (the page reads them as UTF-8).
void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
}

std::string TakeText(char* text) {
  std::string copy(text == nullptr ? "" : text);
  std::free(text);
  return copy;
}

}  // namespace

WebSurface::~WebSurface() { js_close_dialog(serial_); }

bool WebSurface::OpenDialog(int templateId) { return js_open_dialog(serial_, templateId) != 0; }

void WebSurface::Present() { js_present_dialog(serial_); }

void WebSurface::Deliver(int kind, int id, int code) {
  if (!Live()) return;
  switch (kind) {
    case kEventCommand:
      if (code != kEnChange || !ShortenedEntry(id)) screen_->OnCommand(id, code);
      break;
    case kEventSetText:
      SetFromOutside(id);
      break;
    case kEventTimer:
      screen_->OnTimer(id);
      break;
    case kEventClose:
      screen_->OnClose();
      break;
    default:
      break;
  }
}

void WebSurface::SetCaption(std::string_view text) {
  js_set_caption(serial_, text.data(), static_cast<int>(text.size()));
}
void WebSurface::SetSmallIcon(int iconId) { js_set_icon(serial_, iconId); }

void WebSurface::SetText(int id, std::string_view text) {
  limits_.Accept(id, text);
  const bool edit = js_set_text(serial_, id, text.data(), static_cast<int>(text.size())) != 0;
  if (edit && Live()) screen_->OnCommand(id, kEnChange);
}
std::string WebSurface::GetText(int id) { return TakeText(js_get_text(serial_, id)); }

void WebSurface::Enable(int id, bool enabled) { Do(kOpEnable, id, enabled ? 1 : 0); }
bool WebSurface::IsEnabled(int id) { return Do(kOpIsEnabled, id) != 0; }
void WebSurface::Show(int id, bool shown) { Do(kOpShow, id, shown ? 1 : 0); }
bool WebSurface::IsShown(int id) { return Do(kOpIsShown, id) != 0; }

void WebSurface::SetPasswordMask(int id, bool masked) { Do(kOpMask, id, masked ? 1 : 0); }
bool WebSurface::IsMasked(int id) { return Do(kOpIsMasked, id) != 0; }
// The rule of ui/edit_limits.h, in bytes; the edit's maxLength, in UTF-16
// units, stops typing at once and is never the tighter one.
void WebSurface::SetTextLimit(int id, int bytes) {
  Do(kOpLimit, id, bytes);
  limits_.SetLimit(id, bytes, GetText(id));
}
void WebSurface::SetCaret(int id, int index) {
  Do(kOpCaret, id, static_cast<int>(Utf16Offset(GetText(id), index > 0 ? index : 0)));
}

// The rule runs here, as the page delivers the event, rather than in the
// page's input handler: the module may be suspended in a message box then,
// and must not be entered; the page delivers events one at a time, so this
// one still finds the text as the entry left it. Nothing is cut while an
// input method composes: its committed text arrives with an EN_CHANGE of
// its own.
bool WebSurface::ShortenedEntry(int id) {
  if (!limits_.Limited(id) || Do(kOpIsComposing, id) != 0) return false;
  const std::string text = GetText(id);
  const std::size_t caret = Utf8Offset(text, static_cast<std::size_t>(Do(kOpCaretAt, id)));
  const std::optional<EditText> kept = limits_.Entered(id, text, caret);
  if (!kept) return false;
  js_set_text(serial_, id, kept->text.data(), static_cast<int>(kept->text.size()));
  if (Live()) screen_->OnCommand(id, kEnChange);
  Do(kOpCaret, id, static_cast<int>(Utf16Offset(kept->text, kept->caret)));
  return true;
}

void WebSurface::SetFromOutside(int id) {
  if (Live()) screen_->OnCommand(id, kEnChange);
  if (const std::optional<std::string> cut = limits_.Settled(id, GetText(id))) {
    js_set_text(serial_, id, cut->data(), static_cast<int>(cut->size()));
    if (Live()) screen_->OnCommand(id, kEnChange);
  }
}

void WebSurface::ClearRows(int id) { Do(kOpClearRows, id); }
void WebSurface::AddRow(int id, std::string_view text) {
  js_add_row(serial_, id, text.data(), static_cast<int>(text.size()));
}
int WebSurface::RowCount(int id) { return Do(kOpRowCount, id); }
std::string WebSurface::RowText(int id, int row) { return TakeText(js_row_text(serial_, id, row)); }
void WebSurface::SelectRow(int id, int row) { Do(kOpSelectRow, id, row); }
int WebSurface::SelectedRow(int id) { return Do(kOpSelectedRow, id); }

void WebSurface::SetChecked(int id, bool checked) { Do(kOpCheck, id, checked ? 1 : 0); }
bool WebSurface::IsChecked(int id) { return Do(kOpIsChecked, id) != 0; }

void WebSurface::SetLabelColor(int id, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  js_label_color(serial_, id, red, green, blue);
}
void WebSurface::PaintBitmap(int bitmapId, int x, int y, int width, int height) {
  js_paint_bitmap(serial_, bitmapId, x, y, width, height);
}

void WebSurface::ShowMessage(std::string_view text, std::string_view caption, MessageKind kind) {
  js_message(std::string(text).c_str(), std::string(caption).c_str(),
             kind == MessageKind::Warning ? 1 : 0);
}

void WebSurface::ShowNotes(const NotesView& notes) {
  const std::string json = NotesJson(notes);
  js_show_notes(serial_, json.data(), static_cast<int>(json.size()));
}

void WebSurface::StartTimer(int timerId, int periodMs) { js_timer(serial_, timerId, periodMs); }
void WebSurface::StopTimer(int timerId) { js_timer(serial_, timerId, 0); }

std::string NotesJson(const NotesView& notes) {
  std::string out = "{\"title\":";
  AppendJsonString(out, notes.title);
  out += ",\"opener\":";
  AppendJsonString(out, notes.opener);
  out += ",\"notes\":[";
  for (std::size_t i = 0; i < notes.notes.size(); ++i) {
    const FactNote& note = notes.notes[i];
    if (i > 0) out += ',';
    out += "{\"warning\":";
    out += note.kind == FactNote::Kind::Warning ? "true" : "false";
    out += ",\"text\":";
    AppendJsonString(out, note.text);
    out += ",\"source\":";
    AppendJsonString(out, note.source);
    out += ",\"checked\":";
    AppendJsonString(out, note.checked);
    out += '}';
  }
  out += "],\"footer\":";
  AppendJsonString(out, notes.footer);
  out += ",\"offer\":";
  out += notes.offerPublicOperators ? "true" : "false";
  out += '}';
  return out;
}

int WebSurface::Do(int what, int id, int value) { return js_control(serial_, what, id, value); }

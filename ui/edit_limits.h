// The rule that keeps an edit's text within its record field, counted in
// bytes of UTF-8 as the field counts them. Every binding, and the tests'
// double, applies it through these functions:
// - an entry (typing, pasting, an input method's committed text) is
//   shortened as it enters, to its longest whole-character start that fits
//   beside the text that stays; the text already there is never cut, as
//   Windows applies EM_LIMITTEXT;
// - a whole text set at once from outside (WM_SETTEXT, UI Automation,
//   another program) goes to the screen first, whose filter may shorten it;
//   what is still too long is then cut at its last whole character;
// - texts the screens set themselves are shown whole.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The limit of an edit that holds a record's text field of `fieldBytes`:
// all of it but the terminator.
constexpr int FieldTextLimit(std::size_t fieldBytes) { return static_cast<int>(fieldBytes) - 1; }

struct EditText {
  std::string text;
  std::size_t caret = 0;  // bytes
  bool operator==(const EditText&) const = default;
};

// An entry turned `before` into `after`, the caret just behind what
// entered. Returns what the edit keeps: `after` with the entry shortened so
// that the whole fits `limit` bytes, or with nothing entered when the text
// that stays fills the limit already.
EditText LimitEntry(std::string_view before, std::string_view after, std::size_t caret,
                    std::size_t limit);

// A text set at once, after the screen's filter had it: cut at its last
// whole character within `limit` bytes.
std::string_view LimitWholeText(std::string_view text, std::size_t limit);

// Carets cross the bindings in the window system's UTF-16 units.
std::size_t Utf16Offset(std::string_view utf8, std::size_t bytes);
std::size_t Utf8Offset(std::string_view utf8, std::size_t utf16Units);

// What a binding keeps per limited edit: the limit and the text the next
// entry starts from (the last accepted text, or one set by code).
class EditLimits {
 public:
  // 0 or less lifts the limit.
  void SetLimit(int id, int bytes, std::string_view current);
  bool Limited(int id) const { return edits_.count(id) != 0; }
  // A text the screen (or the rule) set: the base of the next entry.
  void Accept(int id, std::string_view text);
  // After an entry: the text the edit must hold instead, or nothing when it
  // may keep `after` (now accepted).
  std::optional<EditText> Entered(int id, std::string_view after, std::size_t caret);
  // After a whole text set from outside has been through the screen: the
  // cut text, or nothing when it fits (now accepted).
  std::optional<std::string> Settled(int id, std::string_view text);
  void Clear() { edits_.clear(); }

 private:
  struct Edit {
    std::size_t bytes;
    std::string accepted;
  };
  std::map<int, Edit> edits_;
};

#include "ui/edit_limits.h"

#include <algorithm>
#include <cstdint>

#include "files/text_encoding.h"

namespace {

// Bytes of the character at `at`; a stray byte stands alone.
std::size_t CharacterBytes(std::string_view text, std::size_t at) {
  const std::size_t length = Utf8SequenceLength(text, at);
  return length == 0 ? 1 : length;
}

// The largest character boundary at or before `at`.
std::size_t BoundaryAtOrBefore(std::string_view text, std::size_t at) {
  return WholeCharacterPrefix(text, at).size();
}

struct Offset {
  std::size_t bytes = 0;
  std::size_t units = 0;  // UTF-16
};

// Whole characters from the start until either count is reached; a
// character that only begins before it is passed whole.
Offset Walk(std::string_view utf8, std::size_t bytes, std::size_t units) {
  Offset at;
  while (at.bytes < utf8.size() && at.bytes < bytes && at.units < units) {
    const std::size_t length = CharacterBytes(utf8, at.bytes);
    at.units += length == 4 ? 2 : 1;
    at.bytes += length;
  }
  return at;
}

}  // namespace

EditText LimitEntry(std::string_view before, std::string_view after, std::size_t caret,
                    std::size_t limit) {
  caret = std::min(caret, after.size());
  if (after.size() <= limit) return {std::string(after), caret};
  // What follows the caret stayed; what precedes the entry is the part both
  // texts start with. Equal characters at the seam are taken as kept, which
  // gives the same result as taking them as entered.
  const std::size_t tail = after.size() - caret;
  if (tail > before.size()) return {std::string(before), std::min(caret, before.size())};
  const std::size_t keptEnd = before.size() - tail;
  std::size_t start = 0;
  const std::size_t most = std::min(caret, keptEnd);
  while (start < most && before[start] == after[start]) ++start;
  start = BoundaryAtOrBefore(after, start);
  const std::size_t staying = start + tail;
  const std::size_t room = limit > staying ? limit - staying : 0;
  const std::string_view entered = after.substr(start, caret - start);
  const std::string_view fits = WholeCharacterPrefix(entered, room);
  std::string text(after.substr(0, start));
  text += fits;
  text += after.substr(caret);
  return {text, start + fits.size()};
}

std::string_view LimitWholeText(std::string_view text, std::size_t limit) {
  return WholeCharacterPrefix(text, limit);
}

std::size_t Utf16Offset(std::string_view utf8, std::size_t bytes) {
  return Walk(utf8, bytes, SIZE_MAX).units;
}

std::size_t Utf8Offset(std::string_view utf8, std::size_t utf16Units) {
  return Walk(utf8, SIZE_MAX, utf16Units).bytes;
}

void EditLimits::SetLimit(int id, int bytes, std::string_view current) {
  if (bytes <= 0) {
    edits_.erase(id);
    return;
  }
  edits_[id] = Edit{static_cast<std::size_t>(bytes), std::string(current)};
}

void EditLimits::Accept(int id, std::string_view text) {
  if (const auto found = edits_.find(id); found != edits_.end()) found->second.accepted = text;
}

std::optional<EditText> EditLimits::Entered(int id, std::string_view after, std::size_t caret) {
  const auto found = edits_.find(id);
  if (found == edits_.end()) return std::nullopt;
  EditText kept = LimitEntry(found->second.accepted, after, caret, found->second.bytes);
  found->second.accepted = kept.text;
  if (kept.text == after) return std::nullopt;
  return kept;
}

std::optional<std::string> EditLimits::Settled(int id, std::string_view text) {
  const auto found = edits_.find(id);
  if (found == edits_.end()) return std::nullopt;
  const std::string_view cut = LimitWholeText(text, found->second.bytes);
  found->second.accepted = cut;
  if (cut.size() == text.size()) return std::nullopt;
  return std::string(cut);
}

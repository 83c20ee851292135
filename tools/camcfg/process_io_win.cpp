#include <windows.h>
// After windows.h.
#include <shellapi.h>

#include <iostream>
#include <streambuf>

#include "tools/camcfg/process_io.h"
#include "ui/win32/wide_text.h"

namespace {

// Writes through WriteConsoleW: the console shows every character whatever
// its code page. A character split across two writes waits for its end.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return Write(&byte, 1) ? c : traits_type::eof();
  }

  std::streamsize xsputn(const char* text, std::streamsize count) override {
    return Write(text, static_cast<std::size_t>(count)) ? count : 0;
  }

 private:
  bool Write(const char* text, std::size_t count) {
    pending_.append(text, count);
    const std::size_t whole = WholeUtf8Length(pending_);
    const std::wstring wide = WideText(std::string_view(pending_).substr(0, whole));
    pending_.erase(0, whole);
    DWORD written = 0;
    return wide.empty() || WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()),
                                         &written, nullptr) != 0;
  }

  HANDLE console_;
  std::string pending_;
};

void ShowInConsole(DWORD handleId, std::ostream& stream) {
  const HANDLE handle = GetStdHandle(handleId);
  DWORD mode = 0;
  // Only a console has a console mode; files and pipes keep the bytes.
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return;
  stream.flush();
  // Lives until the process ends: the streams are flushed after main().
  stream.rdbuf(new ConsoleBuffer(handle));
}

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8Text(wide[i]));
  LocalFree(wide);
  return arguments;
}

void ShowUtf8InConsole() {
  ShowInConsole(STD_OUTPUT_HANDLE, std::cout);
  ShowInConsole(STD_ERROR_HANDLE, std::cerr);
}
